// Clips, the sound manager and the small object builders the scenes share.
#include "scenes/scene_assets.h"

#include <memory>
#include <utility>

#include "runtime/canvas_size.h"
#include "runtime/language.h"
#include "runtime/runtime.h"
#include "scenes/sound_clips.h"
#include "sound/sound_switch.h"

namespace ludo::assets {

// Each builder creates a scene object, places it at `at` relative to its parent (null for none)
// and returns a reference, so the caller can hang text, handlers or behaviours on it. Pictures,
// covers and buttons all go through addShape, which sets the look; addLabel creates its object
// directly because it has text and no look. Sound takes its own path: addSoundManager reads one
// flag from the runtime's context and passes it to this function for each of its six clips.
rt::Clip clip(std::string_view id, bool withSamples) {
  rt::Clip c;
  c.id = std::string(id);
  c.seconds = clipSeconds(id);
  // Made when a clip first plays, not while a screen is built: the first screen never waits for
  // them. The cache lives as long as the process, so the clip only borrows it.
  if (withSamples) c.makeSamples = &clipSamples;
  c.sampleRate = clipSampleRate;
  return c;
}

rt::SceneObject& addSoundSwitch(rt::Scene& scene, rt::Vec3 at, float w, float h) {
  rt::SceneObject& button =
      addButton(scene, "Sound Switch", nullptr, at, w, h, palette::kGrey, tr(scene, SoundSwitch::kOnLabel), 22);
  // The handler keeps a reference to this behaviour, which sits on the same object as the button
  // that calls it.
  auto& sound = button.attach<SoundSwitch>();
  sound.label = button.text();
  button.button()->addHandler([&sound] { sound.toggle(); });
  return button;
}

SoundManagerScript& addSoundManager(rt::Scene& scene) {
  // Without given samples the clips still carry their id, length and rate, but no function to make
  // the sound.
  const bool samples = scene.runtime().context<ClipSamples>().given;
  rt::SceneObject& object = scene.create("Sound Manager");
  auto& manager = object.attach<SoundManagerScript>();
  manager.buttonAudioClip = clip("button", samples);
  manager.dismissalAudioClip = clip("dismissal", samples);
  manager.diceAudioClip = clip("dice", samples);
  manager.winAudioClip = clip("win", samples);
  manager.safeHouseAudioClip = clip("safe-house", samples);
  manager.playerAudioClip = clip("player", samples);
  return manager;
}

rt::SceneObject& addFocusRing(rt::Scene& scene) {
  // A light line inside a wider dark one shows on every background the game has.
  rt::Look edge;
  edge.shape = rt::Look::Shape::RoundRect;
  // A fully transparent fill leaves only the stroke, so what the ring surrounds stays visible.
  edge.fill = {0, 0, 0, 0};
  edge.stroke = 14;
  edge.strokeColor = {10, 16, 28, 255};
  rt::SceneObject& ring = addShape(scene, std::string(kFocusRing), nullptr, {}, edge);
  // Copying the edge keeps the shape and clear fill the same; the 6 wide light stroke over the 14
  // wide dark one leaves 8 units of dark.
  rt::Look line = edge;
  line.stroke = 6;
  line.strokeColor = {255, 255, 255, 255};
  addShape(scene, std::string(kFocusRing) + " Line", &ring, {}, line);
  // Inactive from the start, so building a screen shows no ring until something activates it.
  ring.setActive(false);
  return ring;
}

// Returns a string of its own, which callers can pass straight to the builders that take their
// text by value.
std::string tr(rt::Scene& scene, std::string_view message) {
  return std::string(rt::tr(scene.runtime(), message));
}

rt::SceneObject& addShape(rt::Scene& scene, std::string name, rt::SceneObject* parent, rt::Vec3 at, rt::Look look) {
  rt::SceneObject& object = scene.create(std::move(name), parent);
  object.setLocalPosition(at);
  object.look = look;
  return object;
}

rt::SceneObject& addCover(rt::Scene& scene, std::string name, rt::Color fill) {
  rt::Look cover;
  cover.shape = rt::Look::Shape::Rect;
  cover.w = rt::kCanvasWidth;
  cover.h = rt::kCanvasHeight;
  cover.fill = fill;
  // An object's position is its centre, so a canvas-sized shape must stand at half the width and
  // height to cover the screen.
  return addShape(scene, std::move(name), nullptr, {rt::kCanvasWidth / 2, rt::kCanvasHeight / 2, 0}, cover);
}

rt::SceneObject& addBackground(rt::Scene& scene) { return addCover(scene, "Background", palette::kBackground); }

rt::SceneObject& addPicture(rt::Scene& scene, std::string name, rt::SceneObject* parent, rt::Vec3 at,
                            rt::Picture picture, float w, float h) {
  rt::Look look;
  look.w = w;
  look.h = h;
  rt::SceneObject& object = addShape(scene, std::move(name), parent, at, look);
  object.addImage(picture);
  return object;
}

rt::SceneObject& addLabel(rt::Scene& scene, std::string name, rt::SceneObject* parent, rt::Vec3 at, std::string text,
                          float size, rt::Color color, bool bold) {
  rt::SceneObject& object = scene.create(std::move(name), parent);
  object.setLocalPosition(at);
  rt::Text& t = object.addText(std::move(text));
  t.size = size;
  t.color = color;
  t.bold = bold;
  return object;
}

rt::SceneObject& addButton(rt::Scene& scene, std::string name, rt::SceneObject* parent, rt::Vec3 at, float w, float h,
                           rt::Color fill, std::string label, float textSize) {
  rt::Look look;
  look.shape = rt::Look::Shape::RoundRect;
  look.w = w;
  look.h = h;
  look.fill = fill;
  // The corner grows with the height: a button 100 tall gets a radius of 40, a little short of the
  // 50 that would make its ends half circles.
  look.corner = h / 2.5f;
  rt::SceneObject& object = addShape(scene, std::move(name), parent, at, look);
  object.addButton();
  // The label is text on the button's own object, not a child, which is why addSoundSwitch can
  // reach it through `button.text()`.
  rt::Text& t = object.addText(std::move(label));
  t.size = textSize;
  t.color = palette::kWhite;
  t.bold = true;
  return object;
}

}  // namespace ludo::assets
