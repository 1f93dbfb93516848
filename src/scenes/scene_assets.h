// Helpers shared by the content of both scenes: the six clips and the sound manager, the
// advertising identifiers, the palette, and objects with a look (shapes, labels, buttons).
#pragma once

#include <string>
#include <string_view>

#include "match/colours.h"
#include "runtime/scene.h"
#include "runtime/sound.h"
#include "sound/sound_manager_script.h"

namespace ludo::assets {

// Our house advertising service accepts any identifiers; these name the game and its slots.
inline constexpr std::string_view kAdAppId = "ludo-classic";

// Every character beyond printable ASCII that the game's own code draws in its Latin font: the
// turn label's arrows, the dot between the parts of a line and the letters of the languages'
// names in the menu. The page's fonts are cut down to ASCII, these and the characters of the
// chosen language's catalogue, so a text drawing one missing here would show a blank on a phone.
inline constexpr std::string_view kDrawnCharacters = "\u25C0\u25B6\u00B7\u00EA\u00F1\u00E7\u00FC";
inline constexpr std::string_view kBannerUnitId = "ludo-classic-banner-top";
inline constexpr std::string_view kInterstitialUnitId = "ludo-classic-interstitial";

// Flat colours of the game: light text on dark cards over a dark ground, so that the board's
// colours are the brightest things on screen.
namespace palette {
inline constexpr rt::Color kBackground{24, 36, 56, 255};
inline constexpr rt::Color kPanel{40, 56, 88, 255};
inline constexpr rt::Color kPanelEdge{86, 104, 140, 255};
inline constexpr rt::Color kInk{16, 20, 32, 255};
inline constexpr rt::Color kWhite{255, 255, 255, 255};
inline constexpr rt::Color kSoftText{206, 214, 230, 255};
// The four colours are the board's, so a red button and the red yard are one red. Buttons take
// each colour's dark shade, which carries their white labels.
inline constexpr rt::Color kRed = colourFacts(Colour::Red).base;
inline constexpr rt::Color kGreen = colourFacts(Colour::Green).base;
inline constexpr rt::Color kBlue = colourFacts(Colour::Blue).base;
inline constexpr rt::Color kYellow = colourFacts(Colour::Yellow).base;
inline constexpr rt::Color kRedButton = colourFacts(Colour::Red).dark;
inline constexpr rt::Color kGreenButton = colourFacts(Colour::Green).dark;
inline constexpr rt::Color kBlueButton = colourFacts(Colour::Blue).dark;
inline constexpr rt::Color kGrey{96, 108, 130, 255};
}  // namespace palette

// One of the six synthesised clips ("button", "dismissal", "dice", "win", "safe-house",
// "player"); the samples are shared process-wide, not copied. Without samples the clip has its
// name and length only, and nothing is synthesised for it.
[[nodiscard]] rt::Clip clip(std::string_view id, bool withSamples = true);

// Whether the scenes of one runtime give their clips samples (see playClipsWithoutSamples).
struct ClipSamples {
  bool given = true;
};

// The scene's sound manager, on an object named "Sound Manager" with the six clips. Create it
// before any other behaviour so the sources exist before anything plays.
SoundManagerScript& addSoundManager(rt::Scene& scene);

// The sound switch, a button named "Sound Switch" whose label says whether the sound is on.
rt::SceneObject& addSoundSwitch(rt::Scene& scene, rt::Vec3 at, float w, float h);

// The keyboard's focus ring, hidden until a key shows it; it is sized to the focused button.
// Create it last, so it is drawn over everything, screens included.
inline constexpr std::string_view kFocusRing = "Keyboard Focus";
rt::SceneObject& addFocusRing(rt::Scene& scene);

// `message` in the language of the runtime that builds `scene`.
[[nodiscard]] std::string tr(rt::Scene& scene, std::string_view message);

// An object that is only a picture, drawn in a `w` x `h` box.
rt::SceneObject& addPicture(rt::Scene& scene, std::string name, rt::SceneObject* parent, rt::Vec3 at,
                            rt::Picture picture, float w, float h);

// An object drawn as `look`, at `at` relative to `parent` (the root when null).
rt::SceneObject& addShape(rt::Scene& scene, std::string name, rt::SceneObject* parent, rt::Vec3 at, rt::Look look);
// A rectangle of `fill` over the whole canvas.
rt::SceneObject& addCover(rt::Scene& scene, std::string name, rt::Color fill);
// A screen's "Background": the backdrop colour over the whole canvas.
rt::SceneObject& addBackground(rt::Scene& scene);

// A text label with no shape behind it.
rt::SceneObject& addLabel(rt::Scene& scene, std::string name, rt::SceneObject* parent, rt::Vec3 at, std::string text,
                          float size, rt::Color color, bool bold = false);

// A rounded button with a centred white label; its look's size is the area a tap hits.
rt::SceneObject& addButton(rt::Scene& scene, std::string name, rt::SceneObject* parent, rt::Vec3 at, float w, float h,
                           rt::Color fill, std::string label, float textSize = 44);

}  // namespace ludo::assets
