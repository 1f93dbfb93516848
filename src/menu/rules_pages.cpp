// Turning the rules' pages.
#include "menu/rules_pages.h"

#include <cassert>
#include <string>

#include "runtime/runtime.h"
#include "sound/sound_manager_script.h"

namespace ludo {

// Keeps one page active at a time: start, the buttons and the swipe all change pages through show,
// which sets page_ and what is visible together.
void RulesPages::start() {
  assert(!pages.empty() && previousButton && nextButton && "the rules scene fills every reference");
  setFrameCalls(FrameCalls::Off);
  show(0);
}

void RulesPages::next() {
  // Adding to page_ instead of subtracting from size() keeps the unsigned arithmetic from wrapping
  // when pages is empty.
  if (page_ + 1 >= pages.size()) return;
  SoundManagerScript::play(SoundManagerScript::sources(runtime()).buttonAudioSource);
  show(page_ + 1);
}

void RulesPages::previous() {
  if (page_ == 0) return;
  SoundManagerScript::play(SoundManagerScript::sources(runtime()).buttonAudioSource);
  show(page_ - 1);
}

void RulesPages::swiped(rt::Swipe swipe) {
  // With fromRight set, a swipe other than Left gives false != true, so it turns to the next page.
  if ((swipe == rt::Swipe::Left) != fromRight)
    next();
  else
    previous();
}

void RulesPages::show(std::size_t page) {
  page_ = page;
  for (std::size_t i = 0; i < pages.size(); ++i) pages[i]->setActive(i == page);
  // Neither end offers a way past it.
  previousButton->setActive(page > 0);
  nextButton->setActive(page + 1 < pages.size());
  if (pageNumber) pageNumber->setText(std::to_string(page + 1) + " / " + std::to_string(pages.size()));
}

}  // namespace ludo
