// The file settings store: values kept across launches, whole-file writes, and bad files or
// folders reported once while the game goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>

#include "runtime/platform.h"
#include "runtime/settings_store.h"

namespace ludo::runtime_test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

class FileStore : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ =
        fs::temp_directory_path() / ("ludo-settings-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    folder_ = root_ / "data";
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(root_); }

  [[nodiscard]] fs::path file() const { return folder_ / std::string(rt::FileSettingsStore::kFileName); }

  fs::path root_;
  fs::path folder_;
  rt::Log log_;
};

TEST_F(FileStore, KeepsValuesForTheNextLaunch) {
  {
    rt::FileSettingsStore first(folder_, log_);
    EXPECT_FALSE(first.hasKey("AILevel"));
    first.setString("AILevel", "medium");
    first.setString("AILevel", "hard");
    first.setString("Other", "a=b");
  }
  rt::FileSettingsStore second(folder_, log_);
  EXPECT_TRUE(second.hasKey("AILevel"));
  EXPECT_EQ(second.getString("AILevel"), "hard");
  EXPECT_EQ(second.getString("Other"), "a=b");
  EXPECT_EQ(second.getString("Missing"), std::nullopt);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(FileStore, WritesWholeLinesAndLeavesNoTemporaryFile) {
  rt::FileSettingsStore store(folder_, log_);
  store.setString("AILevel", "easy");
  store.setString("Sound", "on");
  const std::string text = readAll(file());
  EXPECT_EQ(text, "AILevel=easy\nSound=on\n");
  int entries = 0;
  for (const auto& e : fs::directory_iterator(folder_)) {
    ++entries;
    EXPECT_EQ(e.path().filename(), rt::FileSettingsStore::kFileName) << "left behind: " << e.path();
  }
  EXPECT_EQ(entries, 1);
}

struct DamagedCase {
  const char* name;
  std::string content;
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedFile : public FileStore, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, CountsAsEmptyIsReportedOnceAndIsKeptAsideOnTheNextSave) {
  const std::string damaged = GetParam().content;
  writeAll(file(), damaged);
  rt::FileSettingsStore store(folder_, log_);
  EXPECT_FALSE(store.hasKey("AILevel"));
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].find(file().string()), std::string::npos) << log_.lines()[0];

  store.setString("AILevel", "medium");
  store.setString("AILevel", "hard");
  EXPECT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(readAll(folder_ / "settings.txt.broken"), damaged);
  EXPECT_EQ(readAll(file()), "AILevel=hard\n");
}

// The start of a picture file, as if another file had been saved over the settings.
constexpr char kJunk[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\x02=\xff";

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile,
                         testing::Values(DamagedCase{"binary_junk", std::string(kJunk, sizeof kJunk - 1)},
                                         DamagedCase{"line_without_equals",
                                                     "AILevel=hard\nthis line has no separator\nSound=on\n"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(FileStore, AnUnreadableFileIsReportedOnceAndTheGameGoesOn) {
  fs::create_directories(file());  // a folder where the file should be
  rt::FileSettingsStore store(folder_, log_);
  EXPECT_FALSE(store.hasKey("AILevel"));
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].find(file().string()), std::string::npos) << log_.lines()[0];
  store.setString("AILevel", "easy");
  EXPECT_EQ(store.getString("AILevel"), "easy");
}

TEST_F(FileStore, AFolderThatCannotBeWrittenIsReportedOnceAndValuesStayInMemory) {
  // Tests may run as root, where permissions stop nothing: a folder under a plain file is
  // one that nobody can create.
  writeAll(root_ / "plain-file", "x");
  const fs::path folder = root_ / "plain-file" / "data";
  rt::FileSettingsStore store(folder, log_);
  EXPECT_TRUE(log_.lines().empty());
  for (const char* level : {"easy", "medium", "hard", "easy", "hard"}) store.setString("AILevel", level);
  EXPECT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(store.getString("AILevel"), "hard");
  EXPECT_TRUE(store.hasKey("AILevel"));
}

}  // namespace
}  // namespace ludo::runtime_test
