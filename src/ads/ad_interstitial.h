// The full-screen advertisement: requested as soon as its object is created, shown on request
// only if it has loaded by then.
#pragma once

#include <string>

#include "runtime/scene.h"

namespace ludo {

class AdInterstitial : public rt::Behaviour {
 public:
  // Filled by the scene.
  std::string AppID;
  std::string InterstitialAdUnitID;
  // The service's handle of the interstitial made at creation; 0 before.
  int interstitialAd = 0;

  // The runtime calls this when the object is created, before the scene's start calls:
  // initialise, create the interstitial, load it.
  void awake() override;

  // Button handler: shows the interstitial if the service reports it loaded, else nothing;
  // there is no retry and no later show.
  void ShowAds();
};

}  // namespace ludo
