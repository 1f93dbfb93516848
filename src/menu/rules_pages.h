// The rules told in a few pages, one shown at a time, turned with NEXT and PREVIOUS or a swipe.
#pragma once

#include <cstddef>
#include <vector>

#include "runtime/scene.h"

namespace ludo {

class RulesPages : public rt::Behaviour {
 public:
  // --- References filled by the scene. ---
  std::vector<rt::SceneObject*> pages;
  rt::SceneObject* previousButton = nullptr;
  rt::SceneObject* nextButton = nullptr;
  rt::Text* pageNumber = nullptr;  // "2 / 6"
  // Pages of a language read from the right follow one another leftwards.
  bool fromRight = false;

  // The runtime calls this when the screen starts: the first page.
  void start() override;

  // The buttons' handlers: the page after or before this one; nothing past either end.
  void next();
  void previous();
  // A swipe turns as a finger pushes the page: to the left the next, to the right the previous;
  // the other way round where pages read from the right.
  void swiped(rt::Swipe swipe);

  [[nodiscard]] std::size_t page() const { return page_; }

 private:
  void show(std::size_t page);

  std::size_t page_ = 0;
};

}  // namespace ludo
