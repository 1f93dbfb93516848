// The banner, the interstitial and the store link over the advertising service: what each asks
// of the service and when, offline and with the house service, and the house service itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_banner.h"
#include "ads/ad_interstitial.h"
#include "ads/more_apps.h"
#include "runtime/headless/headless_runtime.h"
#include "runtime/house_ads.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_assets.h"
#include "support/menu_fixture.h"

namespace ludo::menu_test {
namespace {

// Passes every call on to a real service and notes it.
class RecordingAds final : public rt::AdService {
 public:
  // Holds a bare pointer, so the inner service has to outlive the recorder; the tests declare it
  // first.
  explicit RecordingAds(rt::AdService& inner) : inner_(&inner) {}
  void initialize(std::string_view appId) override {
    calls.push_back("initialize " + std::string(appId));
    inner_->initialize(appId);
  }
  int createBanner(std::string_view unit, int w, int h, rt::AdPosition position) override {
    calls.push_back("createBanner " + std::string(unit) + " " + std::to_string(w) + "x" + std::to_string(h) +
                    (position == rt::AdPosition::Top ? " top" : " bottom"));
    return inner_->createBanner(unit, w, h, position);
  }
  int createInterstitial(std::string_view unit) override {
    calls.push_back("createInterstitial " + std::string(unit));
    return inner_->createInterstitial(unit);
  }
  void load(int handle, const rt::AdRequest& request) override {
    calls.push_back("load " + std::to_string(handle));
    inner_->load(handle, request);
  }
  // Neither this query nor poll adds an entry, so the exact lists the tests compare don't depend
  // on how often the two are called.
  [[nodiscard]] bool isLoaded(int handle) const override { return inner_->isLoaded(handle); }
  void show(int handle) override {
    calls.push_back("show " + std::to_string(handle));
    // Counts requests to show, whether or not the inner service then puts anything up.
    ++shows;
    inner_->show(handle);
  }
  void poll(double now) override { inner_->poll(now); }

  std::vector<std::string> calls;
  int shows = 0;

 private:
  rt::AdService* inner_;
};

// A behaviour that notes how many calls the service had seen when the scene's start calls ran.
struct StartProbe : rt::Behaviour {
  explicit StartProbe(const RecordingAds& seen) : ads(&seen) {}
  // The service's entries up to this moment are those made before this start call; later ones
  // leave the number unchanged.
  void start() override { callsAtStart = ads->calls.size(); }
  const RecordingAds* ads;
  std::size_t callsAtStart = 0;
};

// A scene with the interstitial and a button that shows it.
rt::SceneRegistry interstitialScene(const RecordingAds& ads) {
  rt::SceneRegistry registry;
  // The builder keeps a reference to the recorder and uses it when the scene is loaded, so the
  // recorder must still exist then.
  registry.add("Ads", [&ads](rt::Scene& scene) {
    rt::SceneObject& holder = scene.create("Interstitial");
    holder.attach<StartProbe>(ads);
    auto& interstitial = holder.attach<AdInterstitial>();
    // The ids are assigned after attach has returned, and the tests expect them in the recorded
    // calls, so the request has to go out later than the attaching itself.
    interstitial.AppID = std::string(assets::kAdAppId);
    interstitial.InterstitialAdUnitID = std::string(assets::kInterstitialUnitId);
    rt::SceneObject& button = scene.create("Show Ad Button");
    // Capturing the local reference binds to the behaviour it names, so the handler stays usable
    // after this builder returns, as long as that behaviour exists.
    button.addButton().addHandler([&interstitial] { interstitial.ShowAds(); });
  });
  return registry;
}

rt::HeadlessRuntime::Options withAds(rt::AdService& ads) {
  rt::HeadlessRuntime::Options options;
  // Only the address is stored: the service must live as long as the game that gets these options.
  options.ads = &ads;
  return options;
}

class Ads : public MenuFixture {};

TEST_F(Ads, InterstitialIsRequestedWhenItsObjectIsCreated) {
  rt::HouseAds house;
  RecordingAds ads(house);
  rt::HeadlessRuntime game(interstitialScene(ads), withAds(ads));
  ASSERT_TRUE(game.load("Ads"));
  const std::vector<std::string> expected{"initialize ludo-classic", "createInterstitial ludo-classic-interstitial",
                                          "load 1"};
  EXPECT_EQ(ads.calls, expected);
  // The three are initialize, createInterstitial and load.
  EXPECT_EQ(game.scene().find("Interstitial")->behaviour<StartProbe>()->callsAtStart, 3u)
      << "the request goes out before any start call of the scene";
}

TEST_F(Ads, ShowAdsShowsOnlyWhatHasLoaded) {
  struct Case {
    const char* name;
    bool house;
    std::vector<double> pressesAt;  // seconds after the scene starts
    int shows;
  };
  // In the last case the press at 1.5 uses up the one load, and ShowAds asks for no new one, so
  // those at 2.5 and 4.0 show nothing.
  const std::vector<Case> cases{
      {"offline, any time", false, {0.1, 1.5, 5.0}, 0},
      {"house, before it has loaded", true, {0.5}, 0},
      {"house, as soon as it has loaded", true, {rt::HouseAds::kLoadSeconds}, 1},
      {"house, early then late", true, {0.5, 2.0}, 1},
      {"house, one show per load", true, {1.5, 2.5, 4.0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::HouseAds house;
    rt::OfflineAds offline;
    // The two services are different classes, so one side is cast to the base to give the
    // conditional a common type.
    RecordingAds ads(c.house ? static_cast<rt::AdService&>(house) : offline);
    rt::HeadlessRuntime game(interstitialScene(ads), withAds(ads));
    ASSERT_TRUE(game.load("Ads"));
    for (double at : c.pressesAt) {
      // Stops one frame short of the wanted time, so that the step after the press ends on it.
      // With a frame of 1/30 s and a press at 1.5, the run ends near 1.467 and the step reaches
      // 1.5.
      game.runFor(at - game.time() - game.framePeriod());
      game.press(*game.scene().find("Show Ad Button"));
      game.step();
    }
    // Leaves time for a late show to be counted, and checks that a card already up stays until it
    // is closed.
    game.runFor(6.0);
    EXPECT_EQ(ads.shows, c.shows);
    // Offline, the house service is not connected to the game, so it must report no card.
    EXPECT_EQ(house.interstitialShowing(), c.shows > 0);
    if (c.shows > 0) {
      EXPECT_TRUE(house.interstitial().has_value());
      house.close();
      EXPECT_FALSE(house.interstitialShowing());
    }
  }
}

TEST_F(Ads, MenuBannerIsRequestedAtTheTopAndShownOnceLoaded) {
  rt::HouseAds house;
  RecordingAds ads(house);
  launch(withAds(ads));
  const std::vector<std::string> expected{"initialize ludo-classic", "createBanner ludo-classic-banner-top 320x50 top",
                                          "load 1"};
  EXPECT_EQ(ads.calls, expected);
  EXPECT_FALSE(house.banner().has_value());
  game().runFor(rt::HouseAds::kLoadSeconds);
  ASSERT_TRUE(house.banner().has_value());
  EXPECT_EQ(house.banner()->width, 320);
  EXPECT_EQ(house.banner()->height, 50);
  EXPECT_EQ(house.banner()->position, rt::AdPosition::Top);
  // The banner appeared above without a show call: the service puts it up when its load completes.
  EXPECT_EQ(ads.shows, 0) << "the game never shows the banner itself";

  // Each menu start asks again.
  reopenMenu();
  // Three calls from the launch and the same three from the reopened menu.
  EXPECT_EQ(ads.calls.size(), 6u);
}

TEST_F(Ads, OfflineMenuPlaysOn) {
  launch();
  game().runFor(3.0);
  press("VS Computer Button");
  press("Computer 2 Players Button");
  EXPECT_EQ(game().scene().name(), kBoardScene);
}

TEST_F(Ads, MoreAppsOpensTheStorePageAndNothingElse) {
  launch();
  press("More Apps Button");
  // Comparing the whole list also rules out a second page or a repeated opening.
  EXPECT_EQ(game().platform().opened, std::vector<std::string>{std::string(MoreApps::kStorePage)});
  EXPECT_TRUE(std::string(MoreApps::kStorePage).starts_with("https://play.google.com/store/apps/developer?id="));
  EXPECT_FALSE(game().platform().quitRequested);
  EXPECT_EQ(game().scene().name(), kMainMenuScene);
  EXPECT_TRUE(game().log().lines().empty());
}

TEST(HouseAds, HandlesItDoesNotKnowChangeNothing) {
  rt::HouseAds house;
  const int banner = house.createBanner("b", 320, 50, rt::AdPosition::Top);
  // The first handle given out is 1, the banner's here, so these lie just below it, negative and
  // far above.
  for (int handle : {0, -1, 99}) {
    house.load(handle, {});
    house.show(handle);
    EXPECT_FALSE(house.isLoaded(handle));
  }
  // Time alone loads nothing; a load must have been asked for.
  house.poll(5.0);
  EXPECT_FALSE(house.isLoaded(banner)) << "never loaded";
  house.load(banner, {});
  // The wait runs from the time of the last poll before the load, here 5.0.
  house.poll(5.0 + rt::HouseAds::kLoadSeconds);
  house.show(banner);
  EXPECT_FALSE(house.interstitialShowing()) << "a banner is not a full-screen card";
  EXPECT_TRUE(house.banner().has_value());
}

TEST(HouseAds, LoadingAgainRestartsTheWaitAndAllowsAnotherShow) {
  rt::HouseAds house;
  const int ad = house.createInterstitial("i");
  house.load(ad, {});
  house.poll(0.9);
  house.load(ad, {});
  // Counted from the first load at 0 the ad would be ready by now; counted from 0.9 only 0.6 s
  // have passed, and at 1.9 a full second has.
  house.poll(1.5);
  EXPECT_FALSE(house.isLoaded(ad)) << "the second load started at 0.9";
  house.poll(1.9);
  ASSERT_TRUE(house.isLoaded(ad));
  house.show(ad);
  // Showing uses up the load, so another show needs a new one.
  EXPECT_FALSE(house.isLoaded(ad));
  house.close();
  house.load(ad, {});
  // The third load counts from the poll at 1.9, so 1.1 s have passed, enough for it to be ready.
  house.poll(3.0);
  house.show(ad);
  EXPECT_TRUE(house.interstitialShowing());
}

}  // namespace
}  // namespace ludo::menu_test
