// The focus over the buttons a press would reach, and the board's dice and token keys.
#include "scenes/keyboard_control.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "match/game_script.h"
#include "menu/main_menu_script.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "scenes/scene_assets.h"

namespace ludo {
namespace {

// Where the focus starts when it appears: the answer that keeps what the player has, never a
// way out, unless nothing else is there.
constexpr std::array<std::string_view, 2> kStartOn{"No", "Play Again"};
constexpr std::array<std::string_view, 5> kWaysOut{"Back Button", "Quit Button", "More Apps Button", "Yes", "Exit"};

// Buttons whose centres lie this close in height read as one row.
constexpr float kRowTolerance = 24;
// The focus ring stands this far outside the button it is on.
constexpr float kRingGap = 10;

template <std::size_t N>
bool named(const rt::SceneObject& o, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), o.name()) != names.end();
}

bool readsBefore(const rt::SceneObject* a, const rt::SceneObject* b) {
  const rt::Vec3 p = a->position(), q = b->position();
  if (std::abs(p.y - q.y) > kRowTolerance) return p.y < q.y;
  return p.x < q.x;
}

bool anyScreenShown(const rt::Scene& scene) {
  bool shown = false;
  scene.forEach([&](rt::SceneObject& o) {
    if (!shown && o.blocksInput() && o.activeInHierarchy()) shown = true;
  });
  return shown;
}

rt::SceneObject* startingButton(const std::vector<rt::SceneObject*>& buttons) {
  for (rt::SceneObject* b : buttons)
    if (named(*b, kStartOn)) return b;
  for (rt::SceneObject* b : buttons)
    if (!named(*b, kWaysOut)) return b;
  return buttons.empty() ? nullptr : buttons.front();
}

void fitAround(rt::SceneObject& ring, const rt::SceneObject& button) {
  ring.look.w = button.look.w + 2 * kRingGap;
  ring.look.h = button.look.h + 2 * kRingGap;
  ring.look.corner = button.look.corner + kRingGap;
}

}  // namespace

void KeyboardControl::attach(rt::Runtime& runtime) {
  runtime_ = &runtime;
  if (runtime.scene()) bind(*runtime.scene());
  runtime.onSceneStarted([this](rt::Scene& scene) { bind(scene); });
  runtime.onFrameEnd([this] { afterFrame(); });
}

void KeyboardControl::bind(rt::Scene& scene) {
  scene_ = &scene;
  game_ = scene.findBehaviour<GameScript>();
  ring_ = scene.find(assets::kFocusRing);
  focused_ = nullptr;
  if (ring_) ring_->setActive(false);
}

bool KeyboardControl::focusable(const rt::SceneObject& o) const {
  const rt::Button* b = o.button();
  // Tokens are chosen with the number keys, through their highlight.
  return b && !b->pressThrough() && b->interactable() && b->componentOn() && o.activeInHierarchy() &&
         !scene_->coveredByScreen(o);
}

std::vector<rt::SceneObject*> KeyboardControl::focusable() const {
  std::vector<rt::SceneObject*> out;
  if (!scene_) return out;
  // On the board the keys play the match; buttons are chosen only on a screen over it.
  if (game_ && !anyScreenShown(*scene_)) return out;
  scene_->forEach([&](rt::SceneObject& o) {
    if (focusable(o)) out.push_back(&o);
  });
  std::stable_sort(out.begin(), out.end(), readsBefore);
  return out;
}

void KeyboardControl::focus(rt::SceneObject* button) {
  focused_ = button;
  if (!ring_) return;
  if (!button) {
    ring_->setActive(false);
    return;
  }
  fitAround(*ring_, *button);
  for (auto& part : ring_->children()) fitAround(*part, *button);
  ring_->setPosition(button->position());
  ring_->setActive(true);
  scene_->noteChange();
}

void KeyboardControl::afterFrame() {
  // A press may have changed the screen (a panel opened, a screen closed): the focus goes to
  // the new choice, or away when there is none.
  if (focused_ && !focusable(*focused_)) focus(startingButton(focusable()));
}

bool KeyboardControl::moveFocus(Key key) {
  const std::vector<rt::SceneObject*> buttons = focusable();
  if (buttons.empty()) return false;
  if (!focused_ || std::find(buttons.begin(), buttons.end(), focused_) == buttons.end()) {
    // The first key only shows where the focus is; it presses nothing.
    focus(startingButton(buttons));
    return true;
  }
  if (key == Key::Press) {
    runtime_->queuePress(*focused_);
    return true;
  }
  const auto at = static_cast<std::size_t>(std::find(buttons.begin(), buttons.end(), focused_) - buttons.begin());
  if (key == Key::Next || key == Key::Previous) {
    const std::size_t n = buttons.size();
    focus(buttons[key == Key::Next ? (at + 1) % n : (at + n - 1) % n]);
    return true;
  }
  // An arrow goes to the nearest button within a quarter turn of its way, counting a step
  // aside twice a step ahead.
  const float dx = key == Key::Left ? -1.0f : key == Key::Right ? 1.0f : 0.0f;
  const float dy = key == Key::Up ? -1.0f : key == Key::Down ? 1.0f : 0.0f;
  const rt::Vec3 from = focused_->position();
  rt::SceneObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (rt::SceneObject* b : buttons) {
    const rt::Vec3 to = b->position();
    const float ahead = (to.x - from.x) * dx + (to.y - from.y) * dy;
    const float aside = std::abs((to.x - from.x) * dy - (to.y - from.y) * dx);
    if (ahead <= 1.0f || aside > ahead) continue;
    if (const float score = ahead + 2 * aside; score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) focus(best);
  return best != nullptr;
}

bool KeyboardControl::boardKey(Key key) {
  if (key == Key::Press) {
    rt::SceneObject* dice = game_->DiceRollButton ? game_->DiceRollButton->owner() : nullptr;
    if (!dice || !game_->DiceRollButton->interactable() || !dice->activeInHierarchy()) return false;
    runtime_->queuePress(*dice);
    return true;
  }
  if (key < Key::Token1) return false;
  const auto colour = game_->turn();
  if (!colour || game_->seats()[*colour] != Seat::Person) return false;
  const TokenSlot& slot = game_->token(*colour, static_cast<int>(key) - static_cast<int>(Key::Token1));
  // A press goes to the object that carries the token's button.
  rt::SceneObject* target = slot.button ? slot.button->owner() : nullptr;
  if (!target || !slot.border || !slot.border->activeInHierarchy()) return false;
  runtime_->queuePress(*target);
  return true;
}

bool KeyboardControl::key(Key key) {
  if (!runtime_ || !scene_) return false;
  if (game_ && !anyScreenShown(*scene_)) return boardKey(key);
  if (key >= Key::Token1) return false;
  return moveFocus(key);
}

}  // namespace ludo
