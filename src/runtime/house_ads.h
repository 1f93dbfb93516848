// The game's own advertisements, served from the device: no network and no outside service.
// The SDL runtime draws what this reports (the banner, and an interstitial as a full-screen card
// with a close button); nothing here knows about windows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ads.h"
#include "runtime/language.h"

namespace rt {

class HouseAds final : public AdService {
 public:
  // How long after a load request an advertisement is ready, on the runtime's clock.
  static constexpr double kLoadSeconds = 1.0;

  struct Creative {
    std::string_view title;
    std::string_view line;
  };
  // Served in turn, one per load.
  static constexpr std::array<Creative, 3> kCreatives{{
      // TRANSLATORS: the game's own advertisements: a title (one line) and its line (wrapped).
      {marked("Play with friends"), marked("Two to four players on one phone: pass it round and roll.")},
      {marked("Beat the computer"), marked("Three levels, from easy to hard. Can you win at hard?")},
      {marked("More board games"), marked("Find our other classic games in the store.")},
  }};

  void initialize(std::string_view appId) override { (void)appId; }
  int createBanner(std::string_view adUnitId, int width, int height, AdPosition position) override;
  int createInterstitial(std::string_view adUnitId) override;
  // Restarts loading; ready kLoadSeconds after the latest poll's time.
  void load(int handle, const AdRequest& request) override;
  // An interstitial is loaded from ready until it is shown: one show per load.
  [[nodiscard]] bool isLoaded(int handle) const override;
  // Shows a loaded interstitial; anything else is ignored (banners show themselves).
  void show(int handle) override;
  void poll(double now) override;

  // --- What the SDL runtime draws. ---
  struct BannerView {
    int width;
    int height;
    AdPosition position;
    Creative creative;
  };
  // The newest banner that has loaded; the service displays it without being asked.
  [[nodiscard]] std::optional<BannerView> banner() const;
  // The interstitial on screen, if any; it covers everything until closed.
  [[nodiscard]] std::optional<Creative> interstitial() const;
  [[nodiscard]] bool interstitialShowing() const { return showing_ != 0; }
  // The close button of the full-screen card.
  void close() { showing_ = 0; }

 private:
  enum class Kind { Banner, Interstitial };
  enum class State { Created, Loading, Ready, Shown };
  struct Ad {
    Kind kind;
    std::string unit;
    int width = 0;
    int height = 0;
    AdPosition position = AdPosition::Top;
    State state = State::Created;
    double readyAt = 0;
    std::size_t creative = 0;
  };

  [[nodiscard]] const Ad* find(int handle) const;
  [[nodiscard]] Ad* find(int handle);

  std::vector<Ad> ads_;  // handle h is ads_[h - 1]
  double now_ = 0;
  int showing_ = 0;
  std::size_t loads_ = 0;
};

}  // namespace rt
