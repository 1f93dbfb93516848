// The more-apps button's behaviour: opens the developer's page in the app store.
#pragma once

#include <string_view>

#include "runtime/scene.h"

namespace ludo {

class MoreApps : public rt::Behaviour {
 public:
  static constexpr std::string_view kStorePage = "https://play.google.com/store/apps/developer?id=Ludo+Classic+Games";

  // Button handler. The address goes to the device's browser or store, never to a shell.
  void MoreStoreApps();
};

}  // namespace ludo
