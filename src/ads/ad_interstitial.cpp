// Requesting and showing the interstitial.
#include "ads/ad_interstitial.h"

#include "runtime/runtime.h"

namespace ludo {

void AdInterstitial::awake() {
  rt::AdService& ads = runtime().ads();
  ads.initialize(AppID);
  // Kept in the member because ShowAds later refers to the ad by this handle.
  interstitialAd = ads.createInterstitial(InterstitialAdUnitID);
  const rt::AdRequest request{};
  ads.load(interstitialAd, request);
}

void AdInterstitial::ShowAds() {
  rt::AdService& ads = runtime().ads();
  // Asked on each call, since awake requests the load without checking its outcome.
  if (ads.isLoaded(interstitialAd)) ads.show(interstitialAd);
}

}  // namespace ludo
