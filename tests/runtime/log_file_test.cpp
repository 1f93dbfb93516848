// The log: the game's lines and the runtime's reports reach the sinks that asked for them, and
// the log file keeps the last two runs, each cut off at its size limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

TEST_F(LogFileTest, LeavesALinkUnderItsNameAloneAndKeepsNoLog) {
  const fs::path target = folder_ / "elsewhere";
  { std::ofstream(target) << "keep me"; }
  fs::create_symlink(target, folder_ / "game.log");
  rt::LogFile file(folder_, "game.log");
  file.write("a line");
  EXPECT_FALSE(file.open());
  EXPECT_EQ(readAll(target), "keep me");
}

}  // namespace
}  // namespace ludo::runtime_test
