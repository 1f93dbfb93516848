// Scene objects, their components and the scene that owns them.
#include "runtime/scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "runtime/runtime.h"

namespace rt {

void Button::changeInteractable(bool on) {
  interactable_ = on;
  if (owner_) owner_->scene().noteChange();
}

bool Button::wouldTake(const SceneObject& owner) const {
  if (!componentOn_ || !owner.activeInHierarchy()) return false;
  return pressThrough_ ? pressThrough_->activeInHierarchy() : interactable_;
}

std::optional<float> Button::reachDistance(const SceneObject& owner, Vec3 point) const {
  if (reach_ <= 0) return std::nullopt;
  const Vec3 at = owner.position();
  if (reachZone_ && reachZone_->contains(at) && reachZone_->contains(point)) return 0.0f;
  const float d = std::hypot(point.x - at.x, point.y - at.y);
  if (d > reach_) return std::nullopt;
  return d;
}

bool Button::press(const SceneObject& owner) {
  if (!wouldTake(owner)) return false;
  // A handler may load a scene, which is deferred, or bind more handlers, which wait in
  // bound_ until the outermost press is over.
  ++delivering_;
  const std::size_t count = handlers_.size();
  for (std::size_t i = 0; i < count; ++i) handlers_[i]();
  if (--delivering_ == 0 && !bound_.empty()) {
    for (auto& handler : bound_) handlers_.push_back(std::move(handler));
    bound_.clear();
  }
  return true;
}

void Button::addHandler(std::function<void()> handler) {
  (delivering_ > 0 ? bound_ : handlers_).push_back(std::move(handler));
}

void Image::setPicture(Picture picture) {
  if (picture_ == picture) return;
  picture_ = picture;
  if (owner_) owner_->scene().noteChange();
}

void Text::setText(std::string_view text) {
  if (text_ == text) return;
  text_.assign(text);
  if (owner_) owner_->scene().noteChange();
}

void Behaviour::setFrameCalls(FrameCalls calls) {
  if (frameCalls_ == calls) return;
  frameCalls_ = calls;
  if (object_) object_->scene().calledNoneAt_ = Scene::kNotQuiet;
}

void Behaviour::startRoutine(Routine routine) { scene().routines().start(std::move(routine)); }

Method SceneObject::method(std::string_view name) const {
  for (const auto& behaviour : behaviours_)
    if (auto it = behaviour->methods_.find(name); it != behaviour->methods_.end()) return {it->first, it->second};
  throw UnknownName("nothing on \"" + name_ + "\" answers to the name \"" + std::string(name) + "\"");
}

SceneObject::SceneObject(Scene& scene, std::string name, SceneObject* parent)
    : scene_(&scene), parent_(parent), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // A scene going lets go of all its areas at once, before its objects go.
  if (area_ && area_->held()) scene_->contacts().remove(*area_);
}

void SceneObject::changeActive(bool shown) {
  active_ = shown;
  ++scene_->shownVersion_;
  scene_->noteChange();
}

bool SceneObject::recheckShown() const {
  bool shown = true;
  for (const SceneObject* o = this; o && shown; o = o->parent_) shown = o->active_;
  shownCheckedAt_ = scene_->shownVersion_;
  shownInScene_ = shown;
  return shown;
}

void SceneObject::setLocalPosition(Vec3 p) {
  local_ = p;
  noteMoved();
  scene_->contacts().noteJump(*this);
}

Vec3 SceneObject::position() const {
  Vec3 p = local_;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = p + o->local_;
  return p;
}

void SceneObject::setPosition(Vec3 world) {
  const Vec3 base = parent_ ? parent_->position() : Vec3{};
  setLocalPosition(world - base);
}

void SceneObject::moveAlongTween(Vec3 world) {
  const Vec3 base = parent_ ? parent_->position() : Vec3{};
  local_ = world - base;
  noteMoved();
}

void SceneObject::noteMoved() { scene_->noteChange(); }

void SceneObject::setBlocksInput(bool blocks) {
  if (blocks && std::find(scene_->screens_.begin(), scene_->screens_.end(), this) == scene_->screens_.end())
    scene_->screens_.push_back(this);
  blocksInput_ = blocks;
}

void SceneObject::setAlpha(float alpha) {
  if (alpha_ == alpha) return;
  alpha_ = alpha;
  scene_->noteChange();
}

float SceneObject::effectiveAlpha() const {
  float a = 1.0f;
  for (const SceneObject* o = this; o; o = o->parent_) a *= o->alpha_;
  return a;
}

Button& SceneObject::addButton() {
  assert(!button_ && "one button per object");
  button_ = std::make_unique<Button>();
  button_->owner_ = this;
  return *button_;
}

Image& SceneObject::addImage(Picture picture) {
  assert(!image_ && "one image per object");
  image_ = std::make_unique<Image>();
  image_->owner_ = this;
  image_->picture_ = picture;
  return *image_;
}

Text& SceneObject::addText(std::string text) {
  assert(!text_ && "one text per object");
  text_ = std::make_unique<Text>();
  text_->owner_ = this;
  text_->text_ = std::move(text);
  return *text_;
}

ContactArea& SceneObject::addContactArea(ContactShape shape) {
  assert(!area_ && "one contact area per object");
  area_ = std::make_unique<ContactArea>(*this, shape);
  scene_->contacts().add(*area_);
  return *area_;
}

SoundSource& SceneObject::addSoundSource() {
  sources_.push_back(std::make_unique<SoundSource>(scene_->runtime().audio()));
  return *sources_.back();
}

void SceneObject::attachBehaviour(std::unique_ptr<Behaviour> behaviour, bool updates) {
  behaviour->object_ = this;
  scene_->attachOrder_.push_back(behaviour.get());
  if (updates) {
    scene_->updating_.push_back(behaviour.get());
    scene_->calledNoneAt_ = Scene::kNotQuiet;
  }
  behaviours_.push_back(std::move(behaviour));
}

Scene::Scene(std::string name, Runtime& runtime)
    : name_(std::move(name)),
      runtime_(&runtime),
      tweens_(runtime.moves()),
      contacts_(runtime.moves()),
      root_(std::make_unique<SceneObject>(*this, "", nullptr)) {
  startTime_ = runtime.time();
  routines_.setNow(startTime_);
}

Scene::~Scene() {
  // Routines go first: none may resume, or even be destroyed, after the objects they use.
  routines_.clear();
  attachOrder_.clear();
  updating_.clear();
  // Every contact area goes with the objects: the system lets go of them all at once.
  contacts_.clear();
  root_.reset();
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
  SceneObject* p = parent ? parent : root_.get();
  p->children_.push_back(std::make_unique<SceneObject>(*this, std::move(name), p));
  noteChange();
  return *p->children_.back();
}

namespace {
SceneObject* findIn(const SceneObject& o, std::string_view name) {
  for (auto& c : o.children()) {
    if (c->name() == name) return c.get();
    if (auto* found = findIn(*c, name)) return found;
  }
  return nullptr;
}
void visitIn(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
  for (auto& c : o.children()) {
    visit(*c);
    visitIn(*c, visit);
  }
}
}  // namespace

SceneObject* Scene::find(std::string_view name) const { return findIn(*root_, name); }

void Scene::forEach(const std::function<void(SceneObject&)>& visit) const { visitIn(*root_, visit); }

void Scene::start() {
  routines_.setNow(runtime_->time());
  // A behaviour's awake() may attach more; indices keep the walk valid.
  for (std::size_t i = 0; i < attachOrder_.size(); ++i) attachOrder_[i]->awake();
  for (std::size_t i = 0; i < attachOrder_.size(); ++i) attachOrder_[i]->start();
  forEach([](SceneObject& o) {
    for (auto& s : o.soundSources())
      if (s->playOnAwake && !s->clip.empty()) s->play();
  });
  contacts_.captureBaseline();
}

void Scene::callBehaviours(bool backKeyHeld) {
  bool called = false;
  // Indices: a per-frame call may attach more behaviours.
  for (std::size_t i = 0; i < updating_.size(); ++i) {
    Behaviour* b = updating_[i];
    const Behaviour::FrameCalls calls = b->frameCalls();
    if (calls == Behaviour::FrameCalls::Off || (calls == Behaviour::FrameCalls::WhileBackKeyHeld && !backKeyHeld))
      continue;
    if (!b->object().activeInHierarchy()) continue;
    called = true;
    b->update();
  }
  // When nothing ran, nothing changed: the frames after call none until something does.
  calledNoneAt_ = called ? kNotQuiet : shownVersion_;
}

namespace {
int depthOf(const SceneObject* o) {
  int depth = 0;
  for (; o->parent(); o = o->parent()) ++depth;
  return depth;
}

// Whether `s` is drawn after `t`: parents before children, earlier siblings first. False when
// `s` is `t` or holds it.
bool drawnAfter(const SceneObject& s, const SceneObject& t) {
  const SceneObject* a = &s;
  const SceneObject* b = &t;
  int da = depthOf(a), db = depthOf(b);
  for (; da > db; --da) a = a->parent();
  if (a == b) return &s != &t;  // `s` lies under `t`
  for (; db > da; --db) b = b->parent();
  if (a == b) return false;  // `t` lies under `s`
  while (a->parent() != b->parent()) {
    a = a->parent();
    b = b->parent();
  }
  for (auto& c : a->parent()->children()) {
    if (c.get() == a) return false;
    if (c.get() == b) return true;
  }
  return false;
}
}  // namespace

bool Scene::coveredByScreen(const SceneObject& target) const {
  // Screens that take presses are drawn after what they cover; any shown one drawn after the
  // target whose rectangle holds the target's position covers it, unless the target is part of it.
  const Vec3 p = target.position();
  for (const SceneObject* o : screens_) {
    if (!o->blocksInput() || !o->activeInHierarchy() || !drawnAfter(*o, target)) continue;
    const Vec3 c = o->position();
    if (p.x >= c.x - o->look.w / 2 && p.x <= c.x + o->look.w / 2 && p.y >= c.y - o->look.h / 2 &&
        p.y <= c.y + o->look.h / 2)
      return true;
  }
  return false;
}

bool Scene::press(SceneObject& target) {
  if (!target.button() || coveredByScreen(target)) return false;
  return target.button()->press(target);
}

bool Scene::swipe(Swipe swipe) {
  if (!swiped_) return false;
  for (const SceneObject* o : screens_)
    if (o->blocksInput() && o->activeInHierarchy()) return false;
  swiped_(swipe);
  return true;
}

bool Scene::pressAt(Vec3 point) {
  std::vector<SceneObject*> hits;
  forEach([&](SceneObject& o) {
    if (!o.activeInHierarchy() || (!o.button() && !o.blocksInput())) return;
    if (o.button() && o.button()->hasReach()) {
      if (o.button()->reachDistance(o, point)) hits.push_back(&o);
      return;
    }
    const Vec3 c = o.position();
    float hw = o.look.w / 2, hh = o.look.h / 2;
    if (o.button() && o.button()->pressThrough()) {
      // A token is pressed through its highlight, which is larger than the token.
      hw = std::max(hw, o.button()->pressThrough()->look.w / 2);
      hh = std::max(hh, o.button()->pressThrough()->look.h / 2);
    }
    if (point.x >= c.x - hw && point.x <= c.x + hw && point.y >= c.y - hh && point.y <= c.y + hh) hits.push_back(&o);
  });
  // Topmost first. A button that refuses lets the press through to what lies beneath (tokens
  // sharing a square); a screen that takes presses stops it. The buttons reached from around
  // them are weighed all at once, where the topmost of them lies: the nearest that would take
  // the press gets it.
  bool reachWeighed = false;
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    SceneObject& o = **it;
    if (o.button() && o.button()->hasReach()) {
      if (reachWeighed) continue;
      reachWeighed = true;
      SceneObject* nearest = nullptr;
      float best = 0;
      for (auto r = it; r != hits.rend(); ++r) {
        SceneObject& candidate = **r;
        Button* b = candidate.button();
        if (!b || !b->hasReach() || !b->wouldTake(candidate) || coveredByScreen(candidate)) continue;
        const float d = *b->reachDistance(candidate, point);
        if (!nearest || d < best) {
          nearest = &candidate;
          best = d;
        }
      }
      if (nearest && nearest->button()->press(*nearest)) return true;
      continue;
    }
    if (o.button() && o.button()->press(o)) return true;
    if (o.blocksInput()) return false;
  }
  return false;
}

}  // namespace rt
