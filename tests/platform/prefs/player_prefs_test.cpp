// The preference store: typed reads, persistence across reopen and across a killed writer, Unicode, deletes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/prefs/player_prefs.h"
#include "platform/system/exceptions.h"

namespace {

using Engine::PlayerPrefs;
namespace fs = std::filesystem;

// Checks the preference store through its static calls, mostly against a real file. SetUp only
// picks a path, so each test opens the store itself, and TearDown closes it before deleting the
// folder. The persistence tests write, close, open the same path and read again, so a passing read
// can't come from values still held in memory. The last test goes further: a forked child keeps
// writing until it is killed, and the parent then reads the file the child left behind.
class PlayerPrefsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::Debug::SetQuiet(true);
    // The process id keeps parallel runs apart and the test name keeps tests apart. A folder left
    // by an earlier run that had the same id is removed before use.
    dir = fs::temp_directory_path() / ("prefs_test_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.sqlite3";
  }
  void TearDown() override {
    // The store is shared by the whole process, so it must be closed here: the next test would
    // otherwise start with it open on a file that is about to be deleted.
    PlayerPrefs::Close();
    fs::remove_all(dir);
  }
  fs::path dir;
  fs::path file;
};

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndReopen) {
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("INDEX_LEVEL_CURRENT", 42);
  // The lowest int shows up a lost sign or a narrowed width.
  PlayerPrefs::SetInt("negative", std::numeric_limits<int>::min());
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetString("name", "Player");
  PlayerPrefs::SetInt("INDEX_LEVEL_CURRENT", 43);  // overwrite keeps one entry
  PlayerPrefs::Close();

  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("INDEX_LEVEL_CURRENT"), 43);
  EXPECT_EQ(PlayerPrefs::GetInt("negative"), std::numeric_limits<int>::min());
  // Compared exactly, since a stored float must come back as the same value and not merely a close
  // one.
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Player");
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

TEST_F(PlayerPrefsTest, MissingOrWrongTypeGivesTheDefault) {
  PlayerPrefs::OpenInMemory();
  PlayerPrefs::SetInt("i", 7);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "12");

  // Reads don't convert between types: 2.5f read as an int gives -1 rather than 2, and the text
  // "12" gives -1 rather than 12. Each default differs from the stored value, so the two can't be
  // confused.
  EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetString("f"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("absent", "fallback"), "fallback");

  // Writing another type replaces the entry's type.
  PlayerPrefs::SetString("i", "now text");
  EXPECT_EQ(PlayerPrefs::GetInt("i", -5), -5);
  EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, KeysAndValuesPassThroughUnchanged) {
  PlayerPrefs::Open(file);
  // Each key would break a different shortcut: an empty key, multi-byte text, SQL quoting and an
  // embedded NUL. The explicit length 10 (3 + 1 + 6) keeps the bytes after the NUL, where a plain
  // literal would end at "nul".
  const std::vector<std::string> keys = {
      "",
      "ключ",
      "鍵🔑",
      "quote' \"; DROP TABLE prefs; --",
      std::string("nul\0inside", 10),
      "skin_HAT_3",
  };
  // The value repeats its key, so values get the same awkward bytes and a mix-up between entries
  // shows.
  for (std::size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetString(keys[i], "value " + keys[i] + " 🎮");
  PlayerPrefs::Close();
  PlayerPrefs::Open(file);
  for (const auto& key : keys) {
    ASSERT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetString(key), "value " + key + " 🎮");
  }
  // A key cut short at its NUL would have been stored under this name.
  EXPECT_FALSE(PlayerPrefs::HasKey("nul"));
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllPersist) {
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::DeleteKey("a");
  // Deleting a key that doesn't exist must do nothing, and "b" must still be there afterwards.
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::Close();
  PlayerPrefs::Open(file);
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  PlayerPrefs::SetString("c", "x");
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  PlayerPrefs::Close();
  PlayerPrefs::Open(file);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::SetInt("after", 1);  // the store still works after DeleteAll
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

TEST_F(PlayerPrefsTest, SaveFoldsTheLogIntoTheFile) {
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("k", 5);
  PlayerPrefs::Save();
  // SQLite keeps its write-ahead log beside the database under this suffix. A log that is gone and
  // a log of zero length both mean that nothing is left outside the main file.
  const fs::path wal = file.string() + "-wal";
  EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
}

TEST_F(PlayerPrefsTest, InMemoryStoreStartsEmptyAndCallsBeforeOpenWork) {
  // With no store open, reads and writes still work and the path is empty. The value set here must
  // not show up in the store opened next.
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("x", 3), 3);
  PlayerPrefs::SetInt("x", 4);
  EXPECT_TRUE(PlayerPrefs::Path().empty());
  PlayerPrefs::OpenInMemory();
  EXPECT_FALSE(PlayerPrefs::HasKey("x"));
}

TEST_F(PlayerPrefsTest, ADamagedFileIsReportedKeptAsideAndReplaced) {
  {
    // The inner block closes the stream, so all 8192 bytes are on disk before Open reads them.
    // They don't begin with the header of an SQLite database.
    std::ofstream out(file, std::ios::binary);
    out << std::string(8192, 'x');
  }
  Engine::LogCapture capture;
  PlayerPrefs::Open(file);
  EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "damaged"));
  EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
  PlayerPrefs::SetInt("fresh", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

TEST_F(PlayerPrefsTest, AnUnopenablePathThrows) {
  EXPECT_THROW(PlayerPrefs::Open(dir / "no such folder" / "prefs.sqlite3"), System::IOException);
}

// A writer killed at a random point loses none of the values it had finished setting.
TEST_F(PlayerPrefsTest, EverySetBeforeAKillSurvives) {
  // Closed before the fork because an SQLite connection must not be carried into a child process.
  // The child and the parent each open their own.
  PlayerPrefs::Close();
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    PlayerPrefs::Open(file);
    for (int i = 0;; ++i) {
      PlayerPrefs::SetInt("key" + std::to_string(i), i * 3);
      PlayerPrefs::SetString("text" + std::to_string(i), std::string(100, 'a' + i % 26));
      // The index is sent only after both values are set, so a number the parent receives means
      // that pair was finished. _exit skips the exit handlers and buffered output copied from the
      // parent.
      if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(1);
    }
  }
  ::close(pipeFds[1]);
  // Highest index reported so far, or -1 for none. Waiting for 300 makes sure the kill lands after
  // a fair amount of writing.
  int last = -1;
  int value = 0;
  while (last < 300 && ::read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;
  ::kill(child, SIGKILL);
  // Reports written between the last read and the kill count too.
  while (::read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The child must have died from the signal; a normal exit would mean it stopped because a write
  // to the pipe failed.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(last, 300);

  PlayerPrefs::Open(file);
  // Entries after the last report may or may not exist, so they aren't checked. For i = 28 the
  // expected pair is 84 and a hundred times 'c', as 28 % 26 is 2.
  for (int i = 0; i <= last; ++i) {
    ASSERT_EQ(PlayerPrefs::GetInt("key" + std::to_string(i), -1), i * 3) << i;
    ASSERT_EQ(PlayerPrefs::GetString("text" + std::to_string(i)), std::string(100, 'a' + i % 26)) << i;
  }
}

}  // namespace
