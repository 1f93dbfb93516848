// The banner advertisement: requested from the advertising service when its scene starts and
// displayed by the service itself, at the top of the screen.
#pragma once

#include <string>

#include "runtime/scene.h"

namespace ludo {

class AdBanner : public rt::Behaviour {
 public:
  static constexpr int kWidth = 320;  // the service's standard banner
  static constexpr int kHeight = 50;

  // Filled by the scene.
  std::string AppID;
  std::string BannerAdUnitID;
  // The service's handle of the banner made at scene start; 0 before.
  int bannerView = 0;

  // The runtime calls this when the scene starts: initialise, create the banner, load it.
  void start() override;
};

}  // namespace ludo
