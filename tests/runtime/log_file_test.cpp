// The log: the game's lines and the runtime's reports reach the sinks that asked for them, and
// the log file keeps the last two runs, each cut off at its size limit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/log_file.h"
#include "runtime/platform.h"

namespace ludo::runtime_test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogSinks, AProblemsOnlySinkHearsNoGameLineWhileTheLogKeepsThemAll) {
  rt::Log log;
  std::vector<std::string> all, problems;
  log.addSink([&](std::string_view line) { all.emplace_back(line); });
  log.addSink([&](std::string_view line) { problems.emplace_back(line); }, false);
  log.write("Game Start", rt::Log::From::Game);
  log.write("No audio device (none): the game plays silently.");
  EXPECT_EQ(all, (std::vector<std::string>{"Game Start", "No audio device (none): the game plays silently."}));
  EXPECT_EQ(problems, (std::vector<std::string>{"No audio device (none): the game plays silently."}));
  EXPECT_EQ(log.lines(), all);
}

class LogFileTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() / ("ludo-log-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  void run(const std::string& line) {
    rt::LogFile file(folder_, "game.log");
    ASSERT_TRUE(file.open());
    file.write(line);
  }
  fs::path folder_;
};

TEST_F(LogFileTest, KeepsThisRunAndTheOneBeforeOnly) {
  run("first run");
  run("second run");
  run("third run");
  EXPECT_EQ(readAll(folder_ / "game.log"), "third run\n");
  EXPECT_EQ(readAll(folder_ / "game.log.1"), "second run\n");
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder_)) files.push_back(entry.path().filename());
  EXPECT_EQ(files.size(), 2u);
}

TEST_F(LogFileTest, StopsAtItsSizeLimitWithOneLineSayingSo) {
  {
    rt::LogFile file(folder_, "game.log");
    const std::string line(99, 'x');
    for (std::size_t i = 0; i < 2 * rt::LogFile::kMostBytes / 100; ++i) file.write(line);
  }
  const std::string text = readAll(folder_ / "game.log");
  EXPECT_LE(text.size(), rt::LogFile::kMostBytes + 100);
  EXPECT_TRUE(text.ends_with("The log file is full; later lines are not kept.\n"));
}

// Something other than a file planted under the log's name: the log is not kept, nothing is
// written through it, and opening it never waits (a pipe without a reader would hold the game
// before its window opens).
struct Planted {
  const char* name;
  std::function<void(const fs::path& log, const fs::path& target)> plant;
};

TEST_F(LogFileTest, WritesIntoNothingButAPlainFile) {
  const Planted cases[] = {
      {"a link", [](const fs::path& log, const fs::path& target) { fs::create_symlink(target, log); }},
      {"a named pipe", [](const fs::path& log, const fs::path&) { ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0); }},
      {"a folder", [](const fs::path& log, const fs::path&) { fs::create_directories(log / "inside"); }},
  };
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const fs::path target = folder_ / "elsewhere";
    { std::ofstream(target) << "keep me"; }
    c.plant(folder_ / "game.log", target);
    rt::LogFile file(folder_, "game.log");
    file.write("a line");
    EXPECT_FALSE(file.open());
    EXPECT_FALSE(file.problem().empty());
    EXPECT_EQ(readAll(target), "keep me");
    EXPECT_FALSE(fs::exists(folder_ / "game.log.1")) << "nothing but a file is moved aside";
  }
}

// When the last run's log cannot be moved aside, it is never emptied: this run's lines follow it
// there, as far as the size limit allows.
TEST_F(LogFileTest, ALogThatCannotMoveAsideIsAddedToNotEmptied) {
  fs::create_directories(folder_ / "game.log.1" / "in the way");
  { std::ofstream(folder_ / "game.log") << "last run\n"; }
  run("this run");
  EXPECT_EQ(readAll(folder_ / "game.log"), "last run\nthis run\n");

  const std::string full(rt::LogFile::kMostBytes, 'x');
  { std::ofstream(folder_ / "game.log", std::ios::binary) << full; }
  {
    rt::LogFile file(folder_, "game.log");
    EXPECT_TRUE(file.open());
    file.write("one more");
  }
  EXPECT_EQ(readAll(folder_ / "game.log"), full);
}

TEST_F(LogFileTest, AFolderThatCannotBeChangedKeepsItsLogAndAddsToIt) {
  if (::geteuid() == 0) GTEST_SKIP() << "a folder's permissions do not hold for root";
  { std::ofstream(folder_ / "game.log") << "last run\n"; }
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  run("this run");
  fs::permissions(folder_, fs::perms::owner_all);
  EXPECT_EQ(readAll(folder_ / "game.log"), "last run\nthis run\n");
}

}  // namespace
}  // namespace ludo::runtime_test
