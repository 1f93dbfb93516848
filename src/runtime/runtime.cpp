// The frame, scene loading and the runtime's services.
#include "runtime/runtime.h"

#include <utility>

namespace rt {

Runtime::Runtime(Services services, SceneRegistry registry, std::optional<std::uint64_t> seed)
    : services_(services),
      registry_(std::move(registry)),
      seed_(seed),
      shared_(seed ? Generator(mixSeed(*seed, 0)) : Generator::timeSeeded()),
      ownMoves_(services.moves ? nullptr : std::make_unique<MoveMemory>()),
      moves_(services.moves ? services.moves : ownMoves_.get()) {
  // Presses come a few at a time; their lists keep their room from frame to frame.
  presses_.reserve(16);
  pressing_.reserve(16);
}

Runtime::~Runtime() { scene_.reset(); }

bool Runtime::loadSceneNow(const std::string& name) {
  const SceneBuilder* builder = registry_.find(name);
  if (!builder) {
    log("Scene \"" + name + "\" does not exist; staying in the current scene.");
    return false;
  }
  presses_.clear();
  swipes_.clear();
  // The old scene goes first, whole: its routines never resume and its sources close.
  scene_.reset();
  scene_ = std::make_unique<Scene>(name, *this);
  (*builder)(*scene_);
  scene_->start();
  for (auto& listener : sceneStarted_) listener(*scene_);
  return true;
}

namespace {
// A refused address is shown escaped: a newline in it would otherwise forge a log line.
std::string escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char c : text) {
    if (c == '\\' || c == '"' || c < 0x20 || c == 0x7f) {
      out += '\\';
      if (c == '\\' || c == '"') {
        out += static_cast<char>(c);
      } else {
        out += 'x';
        out += kHex[c >> 4];
        out += kHex[c & 0xf];
      }
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}
}  // namespace

bool Runtime::openUrl(std::string_view url) {
  if (!isWebAddress(url)) {
    log("Refused to open \"" + escaped(url) + "\": only http and https addresses are opened.");
    return false;
  }
  return services_.platform->openUrl(url);
}

Generator Runtime::makeGenerator() {
  ++generatorsMade_;
  return seed_ ? Generator(mixSeed(*seed_, generatorsMade_)) : Generator::timeSeeded();
}

void Runtime::frame(double now) {
  time_ = now;
  services_.ads->poll(now);
  if (!scene_) return;
  Scene& scene = *scene_;
  scene.routines().setNow(now);

  // Presses queued by the handlers wait for the next frame; both lists keep their storage.
  if (!presses_.empty()) {
    pressing_.swap(presses_);
    for (const Press& p : pressing_) {
      if (p.target)
        scene.press(*p.target);
      else
        scene.pressAt(p.point);
    }
    pressing_.clear();
  }
  if (!swipes_.empty()) {
    // Taken whole first: a swipe queued by a handler waits for the next frame, as presses do.
    const std::vector<Swipe> swiping = std::exchange(swipes_, {});
    for (const Swipe s : swiping) scene.swipe(s);
  }
  scene.updateBehaviours(backHeld_);
  scene.routines().resumeDue(now);
  // Most frames of a match move nothing: their steps with nothing to do are not called.
  if (scene.tweens().active()) scene.tweens().advance(now);
  if (scene.contacts().pending()) scene.contacts().deliver();
  if (scene.tweens().anyFinished()) scene.tweens().complete();

  if (pendingLoad_) {
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    loadSceneNow(name);
  }
  for (auto& listener : frameEnded_) listener();
}

}  // namespace rt
