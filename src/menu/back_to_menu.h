// The way back from a screen the menu opened (the record, the rules): its BACK button and the
// back key both return to "Main Menu".
#pragma once

#include "runtime/scene.h"

namespace ludo {

class BackToMenu : public rt::Behaviour {
 public:
  // The runtime calls this when the screen starts.
  void start() override;
  // The runtime calls this in every frame while the back key is held.
  void update() override;
  // The BACK button's handler.
  void back();

 private:
  bool leaving_ = false;
};

}  // namespace ludo
