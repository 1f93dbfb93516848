// The scene: a tree of objects with their components, and the behaviours the game attaches.
// Error policy: a programming error (a missing reference) asserts; nothing here logs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "runtime/contacts.h"
#include "runtime/method.h"
#include "runtime/picture.h"
#include "runtime/routines.h"
#include "runtime/sound.h"
#include "runtime/tween.h"
#include "runtime/vec.h"

namespace rt {

class Runtime;
class Scene;
class SceneObject;

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// How the SDL runtime draws an object; the headless runtime keeps it for tests only.
struct Look {
  enum class Shape { None, Rect, RoundRect, Circle, Ring };
  Shape shape = Shape::None;
  float w = 0, h = 0;  // size, centred on the object's position
  Color fill;
  float corner = 0;  // corner radius of a RoundRect
  float stroke = 0;  // line width of a Ring, or an outline of the others when > 0
  Color strokeColor{0, 0, 0, 255};
  // Objects flagged so that stand on the same spot (tokens sharing a square) are drawn side by
  // side and smaller, so each can be seen; drawing only.
  bool spreadWhenStacked = false;
  // Drawn on its way to where it stands: from `from` (when `moves`), over `seconds` from the
  // scene's time `start`, easing out (cubic), growing from `grow` times its size to its size; with
  // `fades` it fades out on the way and is not drawn once there. Drawing only: for everything
  // else the object stands where it stands throughout.
  struct Transit {
    double start = 0;
    float seconds = 0;
    Vec3 from{};
    bool moves = false;
    float grow = 1;
    bool fades = false;
  };
  Transit transit;
};

// A pressable element. A press reaches the handlers only when the object is shown in the
// scene, the button is enabled and its component is on. With `pressThrough` set (a token's
// highlight), a press reaches the handlers whenever that object is shown in the scene, enabled
// or not, and reaches nothing when it is hidden.
class Button {
 public:
  void setInteractable(bool on) {
    if (interactable_ != on) changeInteractable(on);
  }
  [[nodiscard]] bool interactable() const { return interactable_; }
  // Turning the component off stops the button for good; nothing in the game turns it on.
  void setComponentOn(bool on) { componentOn_ = on; }
  [[nodiscard]] bool componentOn() const { return componentOn_; }
  // A handler bound while a press is delivered hears the presses after it.
  void addHandler(std::function<void()> handler);
  void setPressThrough(SceneObject* highlight) { pressThrough_ = highlight; }
  [[nodiscard]] SceneObject* pressThrough() const { return pressThrough_; }
  // A press near the object reaches the button too, not only one on it: within `radius` of the
  // object's position, or anywhere in `zone` while the object stands in it. Of the buttons that
  // a press reaches so and that would take it, the nearest gets it (one whose zone holds the
  // press counts as nearest; a tie goes to the one drawn on top), and the others hear nothing.
  void setReach(float radius, std::optional<Box> zone = std::nullopt) {
    reach_ = radius;
    reachZone_ = zone;
  }
  [[nodiscard]] bool hasReach() const { return reach_ > 0; }
  // How far `point` is from the owner for the reach above; none when it is out of reach.
  [[nodiscard]] std::optional<float> reachDistance(const SceneObject& owner, Vec3 point) const;
  // Whether a press would reach the handlers now, by the rules above.
  [[nodiscard]] bool wouldTake(const SceneObject& owner) const;
  // The object that carries the button: what a press is aimed at.
  [[nodiscard]] SceneObject* owner() const { return owner_; }

  // Delivers a press to the handlers if the rules above allow it; true if it was delivered.
  bool press(const SceneObject& owner);

 private:
  friend class SceneObject;
  void changeInteractable(bool on);
  SceneObject* owner_ = nullptr;
  bool interactable_ = true;
  bool componentOn_ = true;
  SceneObject* pressThrough_ = nullptr;
  float reach_ = 0;
  std::optional<Box> reachZone_;
  std::vector<std::function<void()>> handlers_;
  // Handlers bound during a press wait here, so the list being called never moves.
  std::vector<std::function<void()>> bound_;
  int delivering_ = 0;
};

// A picture that the game's artist draws.
class Image {
 public:
  void setPicture(Picture picture);
  [[nodiscard]] Picture picture() const { return picture_; }

 private:
  friend class SceneObject;
  SceneObject* owner_ = nullptr;
  Picture picture_;
};

class Text {
 public:
  enum class Align { Left, Centre, Right };
  void setText(std::string_view text);
  [[nodiscard]] const std::string& text() const { return text_; }
  // Makes room for texts up to `bytes` long, so setting them later allocates nothing.
  void reserve(std::size_t bytes) { text_.reserve(bytes); }
  float size = 32;
  Color color{255, 255, 255, 255};
  Align align = Align::Centre;
  bool bold = false;

 private:
  friend class SceneObject;
  SceneObject* owner_ = nullptr;
  std::string text_;
};

// Base of every game class attached to a scene object.
class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  // The runtime calls this when the scene is built, in attach order, before any start().
  virtual void awake() {}
  // The runtime calls this once before the first frame, in attach order, after every awake().
  virtual void start() {}
  // The runtime calls this every frame while the object is shown in the scene, as far as the
  // behaviour's frame calls (below) let it.
  virtual void update() {}
  // The runtime calls this when this object's contact area begins to overlap `other`'s.
  virtual void onContact(SceneObject& other) { (void)other; }

  // The frames the per-frame call is made in: every frame, only while the back key is held (a
  // call that acts on nothing else), or none. A behaviour switches its own call off while it has
  // nothing to do and on again when it has: a frame in which nothing would be called then runs
  // no call at all.
  enum class FrameCalls : std::uint8_t { Every, WhileBackKeyHeld, Off };
  void setFrameCalls(FrameCalls calls);
  [[nodiscard]] FrameCalls frameCalls() const { return frameCalls_; }

  [[nodiscard]] SceneObject& object() const { return *object_; }
  [[nodiscard]] Scene& scene() const;
  [[nodiscard]] Runtime& runtime() const;  // inline, below

  // Starts a delayed routine of the scene; it runs at once up to its first wait.
  void startRoutine(Routine routine);

 protected:
  // Offers `method` under `name`, for a tween's completion to name (see SceneObject::method).
  void exposeMethod(std::string name, std::function<void()> method) { methods_[std::move(name)] = std::move(method); }

 private:
  friend class SceneObject;
  // Looked up by any string, so that a name asked for builds no string of its own.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
  };
  template <class F>
  using ByName = std::unordered_map<std::string, F, NameHash, std::equal_to<>>;
  SceneObject* object_ = nullptr;
  FrameCalls frameCalls_ = FrameCalls::Every;
  ByName<std::function<void()>> methods_;
};

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name, SceneObject* parent);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] Scene& scene() const { return *scene_; }
  [[nodiscard]] SceneObject* parent() const { return parent_; }
  using Children = std::vector<std::unique_ptr<SceneObject>>;
  [[nodiscard]] const Children& children() const { return children_; }

  // Shown itself: the object's own flag. Shown in the scene: it and every object above it.
  void setActive(bool shown) {
    if (active_ != shown) changeActive(shown);
  }
  [[nodiscard]] bool activeSelf() const { return active_; }
  [[nodiscard]] bool activeInHierarchy() const;  // inline, below

  // Setting a position directly is a jump: contacts count only where the object lands.
  [[nodiscard]] Vec3 localPosition() const { return local_; }
  void setLocalPosition(Vec3 p);
  [[nodiscard]] Vec3 position() const;
  void setPosition(Vec3 world);

  // Transparency of the object and all drawn under it: 0 invisible, 1 opaque.
  void setAlpha(float alpha);
  [[nodiscard]] float alpha() const { return alpha_; }
  [[nodiscard]] float effectiveAlpha() const;

  // Takes the presses that land on it, so nothing drawn beneath is pressed (full-screen screens).
  void setBlocksInput(bool blocks);
  [[nodiscard]] bool blocksInput() const { return blocksInput_; }

  Look look;

  Button& addButton();
  [[nodiscard]] Button* button() const { return button_.get(); }
  Image& addImage(Picture picture = {});
  [[nodiscard]] Image* image() const { return image_.get(); }
  Text& addText(std::string text = {});
  [[nodiscard]] Text* text() const { return text_.get(); }
  ContactArea& addContactArea(ContactShape shape);
  [[nodiscard]] ContactArea* contactArea() const { return area_.get(); }
  SoundSource& addSoundSource();
  [[nodiscard]] const std::vector<std::unique_ptr<SoundSource>>& soundSources() const { return sources_; }

  template <class B, class... Args>
  B& attach(Args&&... args);
  template <class B>
  [[nodiscard]] B* behaviour() const {
    for (auto& b : behaviours_)
      if (auto* found = dynamic_cast<B*>(b.get())) return found;
    return nullptr;
  }
  using Behaviours = std::vector<std::unique_ptr<Behaviour>>;
  [[nodiscard]] const Behaviours& behaviours() const { return behaviours_; }
  // The method exposed under `name` by the first of this object's behaviours that exposes one;
  // throws UnknownName when none does.
  [[nodiscard]] Method method(std::string_view name) const;

  // Moves the object without counting as a jump; the tween facility reports its sweep.
  void moveAlongTween(Vec3 world);

 private:
  friend class Scene;
  void attachBehaviour(std::unique_ptr<Behaviour> behaviour, bool updates);
  void noteMoved();
  void changeActive(bool shown);
  [[nodiscard]] bool recheckShown() const;

  // What the frames ask most (whether shown, where), together at the start.
  Scene* scene_;
  SceneObject* parent_;
  // Whether shown in the scene, as of the scene's shown-version it was worked out at: the
  // behaviours' per-frame calls and the contacts ask it many times between changes.
  mutable std::uint64_t shownCheckedAt_ = ~std::uint64_t{0};
  mutable bool shownInScene_ = false;
  bool active_ = true;
  bool blocksInput_ = false;
  float alpha_ = 1.0f;
  Vec3 local_{};
  std::string name_;
  std::string tag_ = "Untagged";
  Children children_;
  std::unique_ptr<Button> button_;
  std::unique_ptr<Image> image_;
  std::unique_ptr<Text> text_;
  std::unique_ptr<ContactArea> area_;
  std::vector<std::unique_ptr<SoundSource>> sources_;
  Behaviours behaviours_;
};

// A quick, mostly horizontal drag across the screen, named by the way it went: a page pushed to
// the left brings the next one.
enum class Swipe : std::uint8_t { Left, Right };

// One loaded scene: its objects, behaviours, routines, tweens and contacts. Built by a scene
// builder, started once, destroyed whole when another scene is loaded.
class Scene {
 public:
  Scene(std::string name, Runtime& runtime);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] Runtime& runtime() const { return *runtime_; }
  [[nodiscard]] SceneObject& root() { return *root_; }

  // Creates an object under `parent` (the root when null); drawn after its earlier siblings.
  SceneObject& create(std::string name, SceneObject* parent = nullptr);
  // The first object of that name, depth first; null when there is none.
  [[nodiscard]] SceneObject* find(std::string_view name) const;
  // Every object, in drawing order (parents before children, earlier siblings first).
  void forEach(const std::function<void(SceneObject&)>& visit) const;
  // The first behaviour of that type, in drawing order; null when there is none.
  template <class B>
  [[nodiscard]] B* findBehaviour() const {
    B* found = nullptr;
    forEach([&](SceneObject& o) {
      if (!found) found = o.behaviour<B>();
    });
    return found;
  }

  [[nodiscard]] RoutineScheduler& routines() { return routines_; }
  [[nodiscard]] TweenSystem& tweens() { return tweens_; }
  [[nodiscard]] ContactSystem& contacts() { return contacts_; }

  // Runs awake() then start() of every behaviour in attach order, plays the sources that play
  // on start, and takes the contacts already overlapping as the starting state.
  void start();
  // The per-frame calls of the behaviours whose objects are shown in the scene and whose frame
  // calls take this frame. When a frame called none, the next calls none either unless an object
  // was shown or hidden, a behaviour attached or its frame calls switched, or the back key is
  // held: until then a frame looks no further.
  void updateBehaviours(bool backKeyHeld) {
    if (calledNoneAt_ != shownVersion_ || backKeyHeld) callBehaviours(backKeyHeld);
  }
  // Whether the next frame calls no behaviour while the back key stays up.
  [[nodiscard]] bool behavioursQuiet() const { return calledNoneAt_ == shownVersion_; }

  // A press on an object: refused when a shown screen that takes presses covers it.
  bool press(SceneObject& target);
  // Whether a shown screen that takes presses, drawn after `target`, covers its position.
  [[nodiscard]] bool coveredByScreen(const SceneObject& target) const;
  // A press at a point of the canvas: the topmost pressable object there receives it.
  bool pressAt(Vec3 point);
  // What a swipe does here, bound by the scene's content; a scene that binds none ignores swipes.
  void onSwipe(std::function<void(Swipe)> handler) { swiped_ = std::move(handler); }
  // A swipe: refused while a shown screen that takes presses covers the scene.
  bool swipe(Swipe swipe);

  // Counts every change that alters what is drawn; the SDL runtime redraws when it moves on.
  [[nodiscard]] std::uint64_t changes() const { return changes_; }
  void noteChange() { ++changes_; }
  // Moves on whenever any object is shown or hidden.
  [[nodiscard]] std::uint64_t shownVersion() const { return shownVersion_; }
  [[nodiscard]] double startTime() const { return startTime_; }

 private:
  friend class SceneObject;
  friend class Behaviour;
  static constexpr std::uint64_t kNotQuiet = ~std::uint64_t{0};
  void callBehaviours(bool backKeyHeld);

  std::string name_;
  Runtime* runtime_;
  RoutineScheduler routines_;
  TweenSystem tweens_;
  ContactSystem contacts_;
  std::unique_ptr<SceneObject> root_;
  std::vector<Behaviour*> attachOrder_;
  // Those with a per-frame call of their own, in attach order.
  std::vector<Behaviour*> updating_;
  std::vector<SceneObject*> screens_;  // every object that has taken presses, in the order it first did
  std::function<void(Swipe)> swiped_;
  std::uint64_t changes_ = 0;
  std::uint64_t shownVersion_ = 0;  // moves on whenever any object is shown or hidden
  // The shown-version at which the last frame's pass called no behaviour; kNotQuiet once one
  // is attached or switches its frame calls.
  std::uint64_t calledNoneAt_ = kNotQuiet;
  double startTime_ = 0;
};

// Asked many times a frame by the per-frame calls, the contacts and the rules: the answer kept
// since the last show or hide is read here without a call.
inline bool SceneObject::activeInHierarchy() const {
  if (shownCheckedAt_ == scene_->shownVersion_) return shownInScene_;
  return recheckShown();
}

inline Scene& Behaviour::scene() const { return object_->scene(); }
inline Runtime& Behaviour::runtime() const { return object_->scene().runtime(); }

template <class B, class... Args>
B& SceneObject::attach(Args&&... args) {
  auto behaviour = std::make_unique<B>(std::forward<Args>(args)...);
  B& ref = *behaviour;
  // A class that keeps the base's empty per-frame call is never called for it.
  constexpr bool updates = !std::is_same_v<decltype(&B::update), void (Behaviour::*)()>;
  attachBehaviour(std::move(behaviour), updates);
  return ref;
}

}  // namespace rt
