// The language chosen in the menu: kept in settings.txt beside the level, spoken at the next
// launch, and harmless to a copy of the game that reads only the level; the back key closes the
// language screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "menu/language_files.h"
#include "menu/languages.h"
#include "menu/main_menu_script.h"
#include "runtime/language.h"
#include "runtime/settings_store.h"
#include "support/menu_fixture.h"

namespace ludo::menu_test {
namespace {

class LanguageMenuTest : public MenuFixture {
 protected:
  // A launch as the program makes it: the language set up before the menu is built.
  void launchSpeaking(std::string_view asked = {}) {
    launch();
    setUpLanguage(game().runtime(), asked, {}, LUDO_LOCALE_DIR);
    reopenMenu();
  }
  std::string label(std::string_view name) { return object(name).text()->text(); }
};

TEST_F(LanguageMenuTest, AChosenLanguageIsKeptBesideTheLevelAndSpokenAtTheNextLaunch) {
  writeStoredFile("AILevel=hard\nSound=off\n");
  launchSpeaking();
  EXPECT_EQ(label("VS Friends Button"), "VS FRIENDS");
  EXPECT_EQ(label("Language Button"), "English");
  press("Language Button");
  ASSERT_TRUE(shown("LanguageScreen"));
  press("Language hi");
  game().step();
  EXPECT_EQ(rt::language(game().runtime()).code, "hi");
  EXPECT_FALSE(shown("LanguageScreen"));
  EXPECT_EQ(label("VS Friends Button"), "\u0926\u094B\u0938\u094D\u0924\u094B\u0902 \u0915\u0947 \u0938\u093E\u0925");
  EXPECT_EQ(label("Language Button"), "\u0939\u093F\u0928\u094D\u0926\u0940");
  const std::string stored = storedFile().value_or("");
  EXPECT_NE(stored.find("AILevel=hard"), std::string::npos) << stored;
  EXPECT_NE(stored.find("Sound=off"), std::string::npos) << stored;
  EXPECT_NE(stored.find("Language=hi"), std::string::npos) << stored;

  // A copy that knows only the level reads it beside the language and finds nothing damaged.
  rt::Log log;
  rt::FileSettingsStore older(dataDir, log, [](std::string_view key, std::string_view value) {
    return key != MainMenuScript::kLevelKey || MainMenuScript::levelValue(value).has_value();
  });
  EXPECT_EQ(older.getString("AILevel"), "hard");
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();

  // The next launch speaks it, right to left where the language is written so; the command line
  // chooses for one run only.
  launchSpeaking();
  EXPECT_EQ(rt::language(game().runtime()).code, "hi");
  launchSpeaking("ar");
  EXPECT_TRUE(rt::language(game().runtime()).rightToLeft);
  EXPECT_NE(storedFile().value_or("").find("Language=hi"), std::string::npos);
}

TEST_F(LanguageMenuTest, AnUnreadableCatalogueLeavesTheTextsInEnglishAndSaysSo) {
  const TempDir folder;
  std::ofstream(folder.path() / "fr.mo") << "not a catalogue";
  launch();
  rt::Runtime& runtime = game().runtime();
  EXPECT_FALSE(speak(runtime, *findLanguage("fr"), folder.path()));
  EXPECT_FALSE(speak(runtime, *findLanguage("tr"), folder.path()));
  EXPECT_EQ(rt::language(runtime).code, "en");
  int said = 0;
  for (const std::string& line : game().log().lines())
    said += line.starts_with("The fr catalogue") || line.starts_with("The tr catalogue");
  EXPECT_EQ(said, 2);
  reopenMenu();
  EXPECT_EQ(label("VS Friends Button"), "VS FRIENDS");
}

TEST_F(LanguageMenuTest, TheBackKeyClosesTheLanguageScreenAndLeavesTheMenuAsItWas) {
  launchSpeaking();
  press("Language Button");
  ASSERT_TRUE(shown("LanguageScreen"));
  game().holdBack(true);
  game().step();
  game().holdBack(false);
  game().step();
  EXPECT_FALSE(shown("LanguageScreen"));
  EXPECT_TRUE(shown("VS Friends Button"));
  EXPECT_EQ(rt::language(game().runtime()).code, "en");
}

}  // namespace
}  // namespace ludo::menu_test
