// Requesting the banner; nothing waits for it and a banner that never fills is simply absent.
#include "ads/ad_banner.h"

#include "runtime/runtime.h"

namespace ludo {

void AdBanner::start() {
  rt::AdService& ads = runtime().ads();
  ads.initialize(AppID);
  bannerView = ads.createBanner(BannerAdUnitID, kWidth, kHeight, rt::AdPosition::Top);
  const rt::AdRequest request{};
  ads.load(bannerView, request);
}

}  // namespace ludo
