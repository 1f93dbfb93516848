// The advertising service the game asks for a banner and an interstitial. The offline service
// never fills, so the game plays on with neither.
#pragma once

#include <string>
#include <string_view>

namespace rt {

struct AdRequest {};

enum class AdPosition { Top, Bottom };

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialize(std::string_view appId) = 0;
  // Handles are small numbers the service hands out; 0 is never one.
  virtual int createBanner(std::string_view adUnitId, int width, int height, AdPosition position) = 0;
  virtual int createInterstitial(std::string_view adUnitId) = 0;
  virtual void load(int handle, const AdRequest& request) = 0;
  [[nodiscard]] virtual bool isLoaded(int handle) const = 0;
  virtual void show(int handle) = 0;
  // Called once a frame by the runtime; loading happens here, never blocking the game.
  virtual void poll(double now) { (void)now; }
};

class OfflineAds final : public AdService {
 public:
  void initialize(std::string_view) override {}
  int createBanner(std::string_view, int, int, AdPosition) override { return ++next_; }
  int createInterstitial(std::string_view) override { return ++next_; }
  void load(int, const AdRequest&) override {}
  [[nodiscard]] bool isLoaded(int) const override { return false; }
  void show(int) override {}

 private:
  int next_ = 0;
};

}  // namespace rt
