// The preference store: typed reads, persistence across reopen and across a killed writer, Unicode, deletes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/prefs/player_prefs.h"
#include "support/store_damage.h"
#include "support/unprivileged_child.h"

namespace {

using Engine::PlayerPrefs;
namespace fs = std::filesystem;

// Each test gets a folder of its own, named from the process id and the test name, so runs side by
// side do not share a store. PlayerPrefs is used through static calls, so the open store outlives
// a test unless it is closed. SetUp opens nothing: each test picks a file, memory or no store at
// all.
class PlayerPrefsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::Debug::SetQuiet(true);
    dir = fs::temp_directory_path() / ("prefs_test_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died earlier may have left a folder with the same process id and name. Removing a
    // path that does not exist is no error.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Only the path is set here. The file appears when a test opens the store or writes to the
    // path itself.
    file = dir / "prefs.sqlite3";
  }
  void TearDown() override {
    // Closing comes before the folder goes, so no open store is left pointing at a removed file or
    // carried into the next test.
    PlayerPrefs::Close();
    fs::remove_all(dir);
  }
  fs::path dir;
  fs::path file;
};

// Names and sizes of everything under a folder.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // A file of 12 bytes gives "<path> 12" and a folder gives "<path>/", so a new, removed or
    // resized entry changes the list.
    entries.push_back(entry.path().string() +
                      (entry.is_regular_file() ? " " + std::to_string(entry.file_size()) : std::string("/")));
  }
  // Directory iteration has no fixed order, and callers compare two listings element by element.
  std::sort(entries.begin(), entries.end());
  return entries;
}

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndReopen) {
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("INDEX_LEVEL_CURRENT", 42);
  PlayerPrefs::SetInt("negative", std::numeric_limits<int>::min());
  // 0.1 has no exact binary form, so the exact comparison after reopening shows that the float
  // comes back bit for bit, not through rounded text.
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetString("name", "Player");
  PlayerPrefs::SetInt("INDEX_LEVEL_CURRENT", 43);  // overwrite keeps one entry
  PlayerPrefs::Close();

  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("INDEX_LEVEL_CURRENT"), 43);
  EXPECT_EQ(PlayerPrefs::GetInt("negative"), std::numeric_limits<int>::min());
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Player");
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

TEST_F(PlayerPrefsTest, MissingOrWrongTypeGivesTheDefault) {
  PlayerPrefs::OpenInMemory();
  PlayerPrefs::SetInt("i", 7);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "12");

  // Reads do not convert: the float 2.5 is not cut to 2, the text "12" is not parsed, and the int
  // 7 is not widened to 7.0. Each gives the caller's default, just as an absent key does.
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
  // The int 7 stored earlier under this key must be gone, not kept beside the text.
  EXPECT_EQ(PlayerPrefs::GetInt("i", -5), -5);
  EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, KeysAndValuesPassThroughUnchanged) {
  PlayerPrefs::Open(file);
  // The keys cover non-ASCII text, SQL quoting and an embedded zero byte. That one needs its
  // explicit length of 10, because a string built from the bare literal would stop at the zero
  // byte and become "nul".
  const std::vector<std::string> keys = {
      "",
      "ключ",
      "鍵🔑",
      "quote' \"; DROP TABLE prefs; --",
      std::string("nul\0inside", 10),
      "skin_HAT_3",
  };
  // Each value contains its key, so a mix-up between two keys shows, and the zero byte is tested
  // in a value as well as in a key.
  for (std::size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetString(keys[i], "value " + keys[i] + " 🎮");
  PlayerPrefs::Close();
  PlayerPrefs::Open(file);
  for (const auto& key : keys) {
    ASSERT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetString(key), "value " + key + " 🎮");
  }
  // A store that cut keys at the zero byte would have an entry under this name.
  EXPECT_FALSE(PlayerPrefs::HasKey("nul"));
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllPersist) {
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::DeleteKey("a");
  // Deleting an absent key must do nothing, which the check on "b" below confirms.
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
  // SQLite keeps its write-ahead log beside the database under this suffix. The check runs while
  // the store is open, because closing the last connection normally folds the log in too and would
  // hide a Save that did nothing.
  const fs::path wal = file.string() + "-wal";
  EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
}

TEST_F(PlayerPrefsTest, InMemoryStoreStartsEmptyAndCallsBeforeOpenWork) {
  PlayerPrefs::Close();
  // No store has been opened at this point, yet reads and writes must work, with an empty path.
  EXPECT_EQ(PlayerPrefs::GetInt("x", 3), 3);
  PlayerPrefs::SetInt("x", 4);
  EXPECT_TRUE(PlayerPrefs::Path().empty());
  PlayerPrefs::OpenInMemory();
  // Opening in memory starts afresh: the 4 written before the call is not carried over.
  EXPECT_FALSE(PlayerPrefs::HasKey("x"));
}

// Fills the store with enough entries to span many pages, so one damaged page leaves the others readable.
void FillManyPages(const fs::path& file, int count) {
  PlayerPrefs::Open(file);
  // Starting at 1000 gives keys of equal length. With a count of 400 they run from key1000 to
  // key1399 and hold 80,000 bytes of values.
  for (int i = 0; i < count; ++i) PlayerPrefs::SetString("key" + std::to_string(1000 + i), std::string(200, 'v'));
  PlayerPrefs::SetInt("INDEX_LEVEL_CURRENT", 7);
  // Saving moves the entries out of the log into the main file, so damage done to its pages
  // afterwards hits the real data.
  PlayerPrefs::Save();
  PlayerPrefs::Close();
}

// SQLite counts pages from 1, so the page count is also the number of the last page.
std::size_t PagesOf(const fs::path& file) { return fs::file_size(file) / TestSupport::kStorePageSize; }

TEST_F(PlayerPrefsTest, ADamagedFileIsReportedKeptAsideAndReplaced) {
  // Each damage function creates the file itself and leaves the store closed, so the Open in the
  // loop is the first to meet the damage.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    bool someEntriesSurvive;
  };
  const std::vector<Case> cases = {
      {"not a store at all", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(8192, 'x'); },
       false},
      {"header intact, last page overwritten",
       [](const fs::path& f) {
         FillManyPages(f, 400);
         TestSupport::OverwriteStorePage(f, static_cast<int>(PagesOf(f)));
       },
       true},
      {"header intact, table root overwritten",
       [](const fs::path& f) {
         // Three short entries leave nothing to recover once the table's root page is gone, unlike
         // the 400 entries above, which spread over many pages.
         FillManyPages(f, 3);
         TestSupport::OverwriteStorePage(f, 2);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty folder for each case makes the kept copy's number start at 1 again.
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.damage(file);

    Engine::LogCapture capture;
    PlayerPrefs::Open(file);
    const fs::path aside = file.string() + ".damaged-1";
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "was damaged"));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, aside.string())) << "the message names the kept copy";
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_EQ(PlayerPrefs::Path(), file) << "a new store file takes the old one's place";
    if (c.someEntriesSurvive) {
      // What could be read is carried over, unchanged.
      int kept = 0;
      for (int i = 0; i < 400; ++i) {
        // The default marks an entry that was not recovered. Losing some is accepted, but one that
        // is present must be intact.
        const std::string value = PlayerPrefs::GetString("key" + std::to_string(1000 + i), "lost");
        if (value == "lost") continue;
        EXPECT_EQ(value, std::string(200, 'v'));
        ++kept;
      }
      // One overwritten page may cost up to 99 of the 400 entries. Losing more would mean that
      // readable pages were given up too.
      EXPECT_GT(kept, 300);
    }
    // The new store reads, writes and persists without another message.
    capture.Clear();
    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Close();
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
    PlayerPrefs::Close();
  }
}

TEST_F(PlayerPrefsTest, EveryIncidentKeepsItsOwnCopy) {
  // A copy in the older single-name form stays untouched as well.
  std::ofstream(file.string() + ".damaged") << "older copy";
  for (int incident = 1; incident <= 2; ++incident) {
    // In the second round this fills the store that replaced the first damaged one, so the same
    // path is damaged twice.
    FillManyPages(file, 3);
    PlayerPrefs::Open(file);
    PlayerPrefs::SetString("incident", std::to_string(incident));
    PlayerPrefs::Close();
    TestSupport::OverwriteStorePage(file, 2);
    Engine::LogCapture capture;
    PlayerPrefs::Open(file);
    // Round 1 expects the suffix ".damaged-1" and round 2 ".damaged-2". Reusing a number would
    // overwrite the earlier copy.
    const std::string aside = file.string() + ".damaged-" + std::to_string(incident);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, aside)) << incident;
    PlayerPrefs::Close();
  }
  EXPECT_TRUE(fs::exists(file.string() + ".damaged-1"));
  EXPECT_TRUE(fs::exists(file.string() + ".damaged-2"));
  std::ifstream older(file.string() + ".damaged");
  std::string text;
  std::getline(older, text);
  EXPECT_EQ(text, "older copy");
}

// Damage that appears while the store is open is found by the statement that meets it.
TEST_F(PlayerPrefsTest, DamageFoundByAStatementReplacesTheStoreAndTheCallGoesOn) {
  FillManyPages(file, 3);
  PlayerPrefs::Open(file);
  TestSupport::OverwriteStorePage(file, 2);
  // A new wal-index makes the connection drop its page cache and read the file again.
  std::ofstream(file.string() + "-shm", std::ios::binary | std::ios::trunc) << std::string(32768, '\0');
  Engine::LogCapture capture;
  // FillManyPages left 7 under this key. The write has to meet the damage, replace the store and
  // then be carried out on the new one, giving 8.
  PlayerPrefs::SetInt("INDEX_LEVEL_CURRENT", 8);
  EXPECT_TRUE(capture.Contains(Engine::LogType::Error, file.string() + ".damaged-1"));
  EXPECT_EQ(PlayerPrefs::GetInt("INDEX_LEVEL_CURRENT"), 8) << "the write that met the damage is not lost";
  // Reopening from the path shows that the replacement is a file and not a store in memory.
  PlayerPrefs::Close();
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("INDEX_LEVEL_CURRENT"), 8);
}

// Places where the store cannot be kept: the game runs on a store in memory and says so, touching nothing. The
// checks run as an ordinary user even when the tests run as root, so a read-only folder is read-only.
TEST_F(PlayerPrefsTest, AnUnusablePlaceGivesAStoreInMemoryAndAClearMessage) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path&)> prepare;  // gives the store path
    const char* says;
  };
  const std::vector<Case> cases = {
      {"read-only data folder",
       [](const fs::path& d) {
         fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         return d / "prefs.sqlite3";
       },
       "is read-only"},
      {"a folder in the way",
       [](const fs::path& d) {
         // The folder is not empty, so any attempt to clear it out of the way would show in the
         // listing.
         fs::create_directories(d / "prefs.sqlite3" / "inside");
         return d / "prefs.sqlite3";
       },
       "A folder is in the way"},
      {"missing data folder", [](const fs::path& d) { return d / "no such folder" / "prefs.sqlite3"; },
       "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Open to the ordinary user whatever the umask; the read-only case narrows it.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    // The place is prepared by the test process itself, before the checks give up its rights.
    const fs::path store = c.prepare(dir);
    // A failed EXPECT in a child process would not reach this one's test result, so the checks
    // collect their problems as text and an empty report means success.
    const std::string report = TestSupport::RunUnprivileged([&]() -> std::string {
      std::string problems;
      // Taken before Open, so even a stray journal or a half-made store file counts as a change.
      const auto before = Listing(dir);
      Engine::LogCapture capture;
      PlayerPrefs::Open(store);
      if (!PlayerPrefs::Path().empty()) problems += "not in memory; ";
      if (!capture.Contains(Engine::LogType::Error, c.says)) problems += "no message that says what is wrong; ";
      if (!capture.Contains(Engine::LogType::Error, store.parent_path().string()))
        problems += "the message does not say where; ";
      if (!capture.Contains(Engine::LogType::Error, "will not be kept")) problems += "no word on lost progress; ";
      PlayerPrefs::SetInt("level", 3);
      if (PlayerPrefs::GetInt("level") != 3) problems += "the store in memory does not work; ";
      PlayerPrefs::Save();
      PlayerPrefs::Close();
      if (Listing(dir) != before) problems += "something on disk changed; ";
      return problems;
    });
    EXPECT_EQ(report, "");
    // Without write permission on the folder, an ordinary user could not remove its contents in
    // the next round or in TearDown.
    fs::permissions(dir, fs::perms::owner_all);
  }
}

// A write the file refuses (here: the file may not grow) moves the store into memory with every value it held.
TEST_F(PlayerPrefsTest, AFailedWriteGoesOnInMemoryWithEverythingKept) {
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("coins", 40);
  PlayerPrefs::Save();
  // The store is closed before the child starts, since an SQLite connection must not be carried
  // across a fork.
  PlayerPrefs::Close();
  // The player owns the data folder (the child below leaves root for the ordinary user).
  if (::geteuid() == 0) {
    // The folder must change hands as well as the file, because SQLite creates its log files
    // beside the database.
    for (const fs::path& owned : {dir, file}) {
      ASSERT_EQ(::chown(owned.c_str(), TestSupport::kNobody, TestSupport::kNobody), 0);
    }
  }
  const std::string report = TestSupport::RunUnprivileged([&]() -> std::string {
    std::string problems;
    PlayerPrefs::Open(file);
    ::signal(SIGXFSZ, SIG_IGN);
    // A soft limit of zero makes writes to regular files fail. With SIGXFSZ ignored they return an
    // error instead of killing the child. The limit is set after Open, so the failure falls on a
    // write to a working store.
    const rlimit limit{0, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Engine::LogCapture capture;
    PlayerPrefs::SetString("big", std::string(100000, 'b'));
    if (!capture.Contains(Engine::LogType::Error, "will not be kept")) problems += "no message; ";
    if (!PlayerPrefs::Path().empty()) problems += "not in memory; ";
    if (PlayerPrefs::GetString("big").size() != 100000) problems += "the failed write is lost; ";
    // This value was only in the file, so it shows that existing entries are copied into memory
    // along with the refused one.
    if (PlayerPrefs::GetInt("coins") != 40) problems += "an earlier value is lost; ";
    PlayerPrefs::Close();
    return problems;
  });
  EXPECT_EQ(report, "");
}

// A writer killed at a random point loses none of the values it had finished setting.
TEST_F(PlayerPrefsTest, EverySetBeforeAKillSurvives) {
  // The child must open its own connection, so none may be open when the process forks.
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
      // The number is sent only after both sets have returned, so each number read by the parent
      // stands for a finished pair. A failed write ends the child with an exit code, which the
      // WIFSIGNALED check tells apart from the kill.
      if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(1);
    }
  }
  ::close(pipeFds[1]);
  // Stays -1 if no report arrives, which the check for at least 300 then catches.
  int last = -1;
  int value = 0;
  while (last < 300 && ::read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;
  ::kill(child, SIGKILL);
  // Reports written between the last read and the kill count too.
  while (::read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(last, 300);

  PlayerPrefs::Open(file);
  // Only reported pairs are checked, since the kill may have cut the next one in half. For i = 27
  // the expected values are 81 and a hundred times 'b', as 27 % 26 is 1.
  for (int i = 0; i <= last; ++i) {
    ASSERT_EQ(PlayerPrefs::GetInt("key" + std::to_string(i), -1), i * 3) << i;
    ASSERT_EQ(PlayerPrefs::GetString("text" + std::to_string(i)), std::string(100, 'a' + i % 26)) << i;
  }
}

}  // namespace
