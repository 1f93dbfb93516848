// Serving the house advertisements: loading takes a moment of game time, as a real service's
// would, so the game never relies on an advertisement being ready at once.
#include "runtime/house_ads.h"

#include "runtime/routines.h"

namespace rt {

// Advertisements stay in a growing list under handles that are the position plus one, so 0 means
// none. A load stamps its entry with a ready time, and a later poll turns it ready once that time
// has come. A ready banner is then reported as it stands, while an interstitial must also be
// shown, which uses up its load.
const HouseAds::Ad* HouseAds::find(int handle) const {
  if (handle <= 0 || static_cast<std::size_t>(handle) > ads_.size()) return nullptr;
  return &ads_[static_cast<std::size_t>(handle) - 1];
}

HouseAds::Ad* HouseAds::find(int handle) { return const_cast<Ad*>(static_cast<const HouseAds&>(*this).find(handle)); }

int HouseAds::createBanner(std::string_view adUnitId, int width, int height, AdPosition position) {
  ads_.push_back(Ad{Kind::Banner, std::string(adUnitId), width, height, position});
  return static_cast<int>(ads_.size());
}

int HouseAds::createInterstitial(std::string_view adUnitId) {
  ads_.push_back(Ad{Kind::Interstitial, std::string(adUnitId)});
  return static_cast<int>(ads_.size());
}

void HouseAds::load(int handle, const AdRequest&) {
  Ad* ad = find(handle);
  if (!ad) return;
  ad->state = State::Loading;
  ad->readyAt = now_ + kLoadSeconds;
  // Banners and interstitials share one counter, so four loads in a row get creatives 0, 1, 2 and
  // 0.
  ad->creative = loads_++ % kCreatives.size();
}

bool HouseAds::isLoaded(int handle) const {
  const Ad* ad = find(handle);
  return ad && ad->state == State::Ready;
}

void HouseAds::show(int handle) {
  Ad* ad = find(handle);
  if (!ad || ad->kind != Kind::Interstitial || ad->state != State::Ready) return;
  ad->state = State::Shown;
  showing_ = handle;
}

void HouseAds::poll(double now) {
  now_ = now;
  for (Ad& ad : ads_)
    if (ad.state == State::Loading && now + kTimeEpsilon >= ad.readyAt) ad.state = State::Ready;
}

std::optional<HouseAds::BannerView> HouseAds::banner() const {
  // Searched from the back: while a newer banner is still loading, an older ready one stays on
  // view.
  for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
    if (it->kind == Kind::Banner && it->state == State::Ready)
      return BannerView{it->width, it->height, it->position, kCreatives[it->creative]};
  return std::nullopt;
}

std::optional<HouseAds::Creative> HouseAds::interstitial() const {
  // With nothing showing the handle is 0, which find turns into null.
  const Ad* ad = find(showing_);
  if (!ad) return std::nullopt;
  return kCreatives[ad->creative];
}

}  // namespace rt
