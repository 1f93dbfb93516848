// The file settings store: values kept across launches, whole-file writes, and bad files or
// folders reported once while the game goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "runtime/platform.h"
#include "runtime/settings_store.h"

namespace ludo::runtime_test {
namespace {

namespace fs = std::filesystem;

// Runs the file settings store against real files in a scratch folder that is made before a test
// and removed after it. A typical test puts bytes on disk, opens a store on the folder, sets
// values, then reads the file directly or through a second store that stands for the next launch.
// The file has to be in place before the store is constructed, because a store reads and reports
// on it as it opens. The log is the other output under test: silence for good files, one line for
// a problem however many saves follow.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so the text is on disk before a
// store opens the file.
void writeAll(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

class FileStore : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id keep test programs that run side by side out of each other's
    // folders. A parameterized test has a slash in its name, which adds a level to the path;
    // create_directories makes the levels in between.
    root_ =
        fs::temp_directory_path() / ("ludo-settings-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    // Sits one level below the root, so a test can put files next to the data folder without the
    // store seeing them as its own.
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
    // Lives in its own block so that it is destroyed before the second store opens; what that one
    // returns must then come from the file.
    rt::FileSettingsStore first(folder_, log_);
    EXPECT_FALSE(first.hasKey("AILevel"));
    first.setString("AILevel", "medium");
    first.setString("AILevel", "hard");
    // Only the first = separates name from value, so a value may contain one.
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

// Every copy of a damaged file kept beside the store, by name.
std::map<std::string, std::string> keptCopies(const fs::path& folder) {
  std::map<std::string, std::string> kept;
  // The prefix also matches numbered names such as settings.txt.broken-2. Directories are skipped,
  // because one test puts a folder under the plain name.
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().starts_with("settings.txt.broken") && e.is_regular_file())
      kept[e.path().filename().string()] = readAll(e.path());
  return kept;
}

struct ReadCase {
  const char* name;
  std::string content;
  std::optional<std::string> level;  // what AILevel reads as
  bool damaged;                      // reported once, and kept aside on the next save
  const char* says = "";             // what the report must say, beside the file's path
  bool levelNamesOnly = false;       // the store knows a level is one of three names
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class Reading : public FileStore, public testing::WithParamInterface<ReadCase> {};

// As the game's rule: a level is one of its names, every other key anything.
bool levelName(std::string_view key, std::string_view value) {
  return key != "AILevel" || value == "easy" || value == "medium" || value == "hard";
}

TEST_P(Reading, KeepsWhatCanBeReadAndSetsTheRestAside) {
  const ReadCase& c = GetParam();
  writeAll(file(), c.content);
  const rt::SettingRule rule = c.levelNamesOnly ? rt::SettingRule(levelName) : rt::SettingRule();
  rt::FileSettingsStore store(folder_, log_, rule);
  EXPECT_EQ(store.getString("AILevel"), c.level);
  ASSERT_EQ(log_.lines().size(), c.damaged ? 1u : 0u);
  if (c.damaged) {
    EXPECT_NE(log_.lines()[0].find(file().string()), std::string::npos) << log_.lines()[0];
    EXPECT_NE(log_.lines()[0].find(c.says), std::string::npos) << log_.lines()[0];
  }

  store.setString("Sound", "on");
  store.setString("Sound", "off");
  EXPECT_EQ(log_.lines().size(), c.damaged ? 1u : 0u);
  const auto kept = c.damaged ? std::map<std::string, std::string>{{"settings.txt.broken", c.content}}
                              : std::map<std::string, std::string>{};
  EXPECT_EQ(keptCopies(folder_), kept);
  rt::FileSettingsStore next(folder_, log_, rule);
  EXPECT_EQ(next.getString("AILevel"), c.level);
  EXPECT_EQ(next.getString("Sound"), "off");
}

// The start of a picture file, as if another file had been saved over the settings.
constexpr char kJunk[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\x02=\xff";

// Good lines, more of them than any settings file holds.
std::string largeFile() {
  std::string text;
  // Stops just past 71680 bytes. Each line is well formed, so size is the only reason to refuse
  // the file.
  for (int i = 0; text.size() <= 70 * 1024; ++i) text += "Key" + std::to_string(i) + "=x\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, Reading,
    testing::Values(ReadCase{"byte_order_mark",
                             "\xEF\xBB\xBF"
                             "AILevel=hard\n",
                             "hard", false},
                    // Marked twice by an editor: the key is still the key.
                    ReadCase{"byte_order_mark_twice",
                             "\xEF\xBB\xBF\xEF\xBB\xBF"
                             "AILevel=hard\n",
                             "hard", false},
                    ReadCase{"crlf_and_blanks", "\r\n  AILevel =\thard \r\n\r\n", "hard", false},
                    ReadCase{"value_ending_in_carriage_returns", "AILevel=hard\r\r\n", "hard", false},
                    ReadCase{"no_final_line_end", "AILevel=medium", "medium", false},
                    // The names are the menu's to match: a capital letter stays as it is.
                    ReadCase{"letter_case_kept", "AILevel=Hard\n", "Hard", false},
                    // A later line that is no level (a save torn by a crash) never overrides a good one.
                    ReadCase{"a_level_then_no_level", "AILevel=hard\nAILevel=bogus\n", "hard", true,
                             "damaged at line 2;", true},
                    ReadCase{"a_level_then_a_torn_one", "AILevel=hard\nAILevel=m", "hard", true, "damaged at line 2;",
                             true},
                    ReadCase{"no_level_at_all", "AILevel=Hard\n", std::nullopt, true, "damaged at line 1;", true},
                    ReadCase{"one_bad_line", "this line has no separator\nAILevel=hard\n=orphan\n", "hard", true,
                             "damaged at line 1 and 1 more;"},
                    // The last control character there is; a tab inside a value is kept.
                    ReadCase{"unit_separator_in_a_value",
                             "AILevel=hard\nName=a\x1f"
                             "b\nTab=a\tb\n",
                             "hard", true, "damaged at line 2;"},
                    ReadCase{"binary_junk", std::string(kJunk, sizeof kJunk - 1), std::nullopt, true},
                    ReadCase{"larger_than_any_settings_file", "AILevel=hard\n" + largeFile(), std::nullopt, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(FileStore, EachDamagedFileIsKeptUnderANameThatReplacesNothing) {
  // Something of the player's already has the first name.
  fs::create_directories(folder_ / "settings.txt.broken");
  writeAll(folder_ / "settings.txt.broken-2", "older copy");
  // Neither text has a separator, so both count as damaged. The plain name is taken by a folder
  // and -2 by an older copy, so the first goes to -3. The next round overwrites the good file just
  // saved, and its text goes to -4.
  for (const char* damaged : {"first\n", "second\n"}) {
    writeAll(file(), damaged);
    rt::FileSettingsStore store(folder_, log_);
    store.setString("AILevel", "easy");
  }
  EXPECT_TRUE(fs::is_directory(folder_ / "settings.txt.broken"));
  EXPECT_EQ(keptCopies(folder_), (std::map<std::string, std::string>{{"settings.txt.broken-2", "older copy"},
                                                                     {"settings.txt.broken-3", "first\n"},
                                                                     {"settings.txt.broken-4", "second\n"}}));
  EXPECT_EQ(readAll(file()), "AILevel=easy\n");
}

TEST_F(FileStore, AFileThatCannotBeReadIsNeverReplaced) {
  writeAll(file(), "AILevel=hard\n");
  fs::permissions(file(), fs::perms::none);
  // Permissions do not stop root, so the store is tried by a plain user in a child process.
  fs::permissions(root_, fs::perms::all);
  // Renaming or creating a file takes write permission on the folder, not on the file. Without
  // this the child, once it is another user, could not set the unreadable file aside.
  fs::permissions(folder_, fs::perms::all);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to change first: after setuid gives up root, setgid would be refused.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    rt::Log log;
    rt::FileSettingsStore store(folder_, log);
    // The child reports through its exit code: 3 if it could not change user, 4 if the problem was
    // not logged exactly once with the file's path, 5 if the new value does not read back. It
    // leaves by _exit, so it does not run the test program's own cleanup.
    const bool reported = log.lines().size() == 1 && log.lines()[0].find(file().string()) != std::string::npos;
    store.setString("AILevel", "easy");
    ::_exit(!reported ? 4 : store.getString("AILevel") != "easy" ? 5 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // An exit code means something only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The unreadable file is moved aside with its contents intact, and the new value goes into a
  // fresh file.
  EXPECT_EQ(keptCopies(folder_), (std::map<std::string, std::string>{{"settings.txt.broken", "AILevel=hard\n"}}));
  EXPECT_EQ(readAll(file()), "AILevel=easy\n");
}

TEST_F(FileStore, ALinkPlantedInTheFolderIsNeverWrittenThrough) {
  const fs::path victim = root_ / "victim";
  writeAll(victim, "precious\n");
  // Likely names for a temporary file, all pointing at the victim. A store that simply opened one
  // of them for writing would overwrite the victim's text.
  for (const char* name : {"settings.txt.tmp", "settings.txt.new", "settings.txt~"})
    fs::create_symlink(victim, folder_ / name);
  rt::FileSettingsStore store(folder_, log_);
  store.setString("AILevel", "hard");
  EXPECT_EQ(readAll(victim), "precious\n");
  // Renaming a planted link over the settings file would leave a link here, even with the right
  // text behind it.
  EXPECT_FALSE(fs::is_symlink(file()));
  EXPECT_EQ(readAll(file()), "AILevel=hard\n");
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(FileStore, TwoCopiesSavingAtOnceNeverLeaveAPartFile) {
  // Each save writes a long line, so that a torn or empty file cannot pass for a whole one.
  const std::string pad = "Pad=" + std::string(3000, 'x') + "\n";
  // The only complete states: the pad alone before a level is set, or one level and the pad.
  // AILevel stands first although Pad is set first, so the lines do not follow the order of
  // setting.
  auto whole = [&](const std::string& text) {
    return text == pad || text == "AILevel=easy\n" + pad || text == "AILevel=hard\n" + pad;
  };
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0}, seen{0};
  std::thread reader([&] {
    while (!stop) {
      // Once there, the file is never missing: each save replaces it in one step.
      if (!fs::exists(file())) continue;
      const std::string text = readAll(file());
      ++seen;
      if (!whole(text)) ++torn;
    }
  });
  auto saver = [&](const char* level) {
    rt::Log log;
    rt::FileSettingsStore store(folder_, log);
    // Cuts off the 4 characters of "Pad=" and the final newline: 3005 - 5 leaves the 3000 x's.
    store.setString("Pad", pad.substr(4, pad.size() - 5));
    for (int i = 0; i < 400; ++i) store.setString("AILevel", level);
  };
  std::thread a(saver, "easy"), b(saver, "hard");
  a.join();
  b.join();
  // Set only after both savers have finished, so the reader watches until the last save. All three
  // threads use locals by reference and must be joined before the test returns.
  stop = true;
  reader.join();
  EXPECT_EQ(torn, 0) << "of " << seen << " reads";
  // Either saver may win, but the final file must hold a level and not just the pad.
  EXPECT_TRUE(whole(readAll(file())) && readAll(file()) != pad);
  for (const auto& e : fs::directory_iterator(folder_))
    EXPECT_EQ(e.path().filename(), rt::FileSettingsStore::kFileName) << "left behind: " << e.path();
}

TEST_F(FileStore, AnUnreadableFileIsReportedOnceAndTheGameGoesOn) {
  // Reading a directory as a file fails for root too, so this needs no change of user.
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
  // A missing folder is no problem yet; the report comes with the first save that fails.
  EXPECT_TRUE(log_.lines().empty());
  for (const char* level : {"easy", "medium", "hard", "easy", "hard"}) store.setString("AILevel", level);
  // Five saves fail, but only one line is logged.
  EXPECT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(store.getString("AILevel"), "hard");
  EXPECT_TRUE(store.hasKey("AILevel"));
}

// The new file is written whole, but it cannot take the old one's name: a folder with something
// in it stands there since the store was opened. The save fails, says so once, and leaves no
// temporary file behind.
TEST_F(FileStore, AReplacementThatCannotBeMadeIsReportedOnceAndLeavesNoTemporaryFile) {
  rt::FileSettingsStore store(folder_, log_);
  fs::create_directories(file() / "inside");
  fs::create_directories(folder_ / "match.txt" / "inside");
  for (const char* level : {"easy", "hard"}) store.setString("AILevel", level);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(store.writeDocument("match.txt", "a=1\n"));
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_NE(log_.lines()[0].find(file().string()), std::string::npos) << log_.lines()[0];
  EXPECT_NE(log_.lines()[1].find("match.txt"), std::string::npos) << log_.lines()[1];
  EXPECT_EQ(store.getString("AILevel"), "hard");
  for (const auto& entry : fs::directory_iterator(folder_))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << "left behind: " << entry.path();
  EXPECT_TRUE(fs::exists(file() / "inside"));
}

// Documents beside the settings (the kept match) go through the same safe writes and reads.
TEST_F(FileStore, ADocumentIsWrittenWholeReadBackAndRemoved) {
  rt::FileSettingsStore store(folder_, log_);
  EXPECT_EQ(store.readDocument("match.txt", 100).state, rt::Document::State::Missing);
  ASSERT_TRUE(store.writeDocument("match.txt", "a=1\n"));
  ASSERT_TRUE(store.writeDocument("match.txt", "a=2\n"));
  const rt::Document doc = rt::FileSettingsStore(folder_, log_).readDocument("match.txt", 100);
  EXPECT_EQ(doc.state, rt::Document::State::Read);
  EXPECT_EQ(doc.text, "a=2\n");
  for (const auto& entry : fs::directory_iterator(folder_))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  store.removeDocument("match.txt");
  EXPECT_FALSE(fs::exists(folder_ / "match.txt"));
  EXPECT_TRUE(log_.lines().empty());
  // A name is one plain file name, never a way out of the folder.
  EXPECT_FALSE(store.writeDocument("../match.txt", "x"));
  EXPECT_FALSE(fs::exists(root_ / "match.txt"));
}

TEST_F(FileStore, ADocumentThatCannotBeReadIsSaidSoWithoutWaitingAndKeptAside) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
    bool tooLarge;
  };
  const std::vector<Case> cases{
      {"larger than asked for", [](const fs::path& p) { writeAll(p, std::string(101, 'x')); }, true},
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, false},
      // Opening a pipe for reading waits for a writer, unless the store never waits.
      {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const fs::path doc = folder_ / "match.txt";
    c.plant(doc);
    rt::FileSettingsStore store(folder_, log_);
    const rt::Document read = store.readDocument("match.txt", 100);
    EXPECT_EQ(read.state, rt::Document::State::Unreadable);
    EXPECT_EQ(read.tooLarge, c.tooLarge);
    EXPECT_TRUE(read.text.empty());
    EXPECT_EQ(store.keepDocumentAside("match.txt"), "match.txt.broken");
    EXPECT_FALSE(fs::exists(doc));
    // A second one never goes over the first.
    c.plant(doc);
    EXPECT_EQ(store.keepDocumentAside("match.txt"), "match.txt.broken-2");
    EXPECT_TRUE(fs::exists(folder_ / "match.txt.broken"));
  }
}

TEST_F(FileStore, AWriteCutShortLeavesNoFileForLong) {
  // What a save killed halfway leaves, and what another copy of the game is writing right now.
  const fs::path stale = folder_ / "match.txt.tmp-AbC123", fresh = folder_ / "match.txt.tmp-XyZ789";
  const fs::path other = folder_ / "notes.tmp-AbC123";
  for (const fs::path& p : {stale, fresh, other}) writeAll(p, "half");
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  fs::last_write_time(other, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  rt::FileSettingsStore store(folder_, log_);
  ASSERT_TRUE(store.writeDocument("match.txt", "a=1\n"));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_TRUE(fs::exists(other)) << "only the store's own temporaries are its to remove";
  // A match that ends before its next save is removed: what a crash left goes with it.
  writeAll(stale, "half");
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  store.removeDocument("match.txt");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh));
}

TEST_F(FileStore, WhatKilledSavesLeftIsGoneAtTheNextStart) {
  const auto plantStale = [](const fs::path& p) {
    writeAll(p, "half");
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  };
  const fs::path settings = folder_ / "settings.txt.tmp-Ab1234", match = folder_ / "match.txt.tmp-Cd5678";
  plantStale(settings);
  plantStale(match);
  rt::FileSettingsStore store(folder_, log_);
  EXPECT_FALSE(fs::exists(settings)) << "the settings' own, as the store opens";
  EXPECT_EQ(store.readDocument("match.txt", 100).state, rt::Document::State::Missing);
  EXPECT_FALSE(fs::exists(match)) << "a document's, as it is looked for";
}

TEST_F(FileStore, ANewValueIsWrittenTheSameOneNever) {
  writeAll(file(), "AILevel=hard\n");
  const auto inode = [&] {
    struct stat st {};
    ::stat(file().c_str(), &st);
    return st.st_ino;
  };
  const auto before = inode();
  rt::FileSettingsStore store(folder_, log_);
  store.setString("AILevel", "hard");
  EXPECT_EQ(inode(), before) << "nothing changed, nothing written";
  store.setString("AILevel", "easy");
  EXPECT_NE(inode(), before);
  EXPECT_EQ(readAll(file()), "AILevel=easy\n");
}

TEST_F(FileStore, ADocumentThatCannotBeWrittenIsReportedOnce) {
  writeAll(root_ / "plain-file", "x");
  rt::FileSettingsStore store(root_ / "plain-file" / "data", log_);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(store.writeDocument("match.txt", "a=1\n"));
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].find("match.txt"), std::string::npos) << log_.lines()[0];
}

}  // namespace
}  // namespace ludo::runtime_test
