// The files section of Zelvane::C: path rules and file operations that must never overwrite.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "framework/helpers/c.h"
#include "platform/log/log_capture.h"
#include "support/test_data_dir.h"

using Zelvane::C;
namespace fs = std::filesystem;

namespace {

// The directory is what precedes the last slash of either kind, after one trailing slash has been
// ignored: "a/b/" is treated as "a/b" and gives "a". A path whose only slash is the leading one,
// "/x", gives an empty directory, not an error.
TEST(CPaths, DirectoryPathExtensionAndCombine) {
  struct Case { const char* path; const char* directory; };
  for (const Case& c : {Case{"a/b/c.txt", "a/b"}, Case{"a/b/", "a"}, Case{"a\\b\\c", "a\\b"}, Case{"/x", ""}}) {
    EXPECT_EQ(C::GetDirectoryPath(c.path), c.directory) << c.path;
  }
  struct Ext { const char* path; const char* extension; };
  // Only a dot in the last segment counts, so "a.b/c" has no extension. The last dot wins, a dot
  // with nothing after it yields an empty string, and a name that starts with its only dot is all
  // extension.
  for (const Ext& c : {Ext{"file.txt", ".txt"}, Ext{"file.", ""}, Ext{".bashrc", ".bashrc"}, Ext{"a.b/c", ""},
                       Ext{"dir/archive.tar.gz", ".gz"}, Ext{"noext", ""}}) {
    EXPECT_EQ(C::GetExtension(c.path), c.extension) << c.path;
  }
  // A separator already at the end of the directory is kept in its own style; "/" is inserted only
  // when there is none.
  EXPECT_EQ(C::CombinePathAndFilename("dir\\", "f.txt"), "dir\\f.txt");
  EXPECT_EQ(C::CombinePathAndFilename("dir/", "f.txt"), "dir/f.txt");
  EXPECT_EQ(C::CombinePathAndFilename("dir", "f.txt"), "dir/f.txt");
  EXPECT_THROW(C::CombinePathAndFilename("", "f.txt"), System::ArgumentException);
  EXPECT_TRUE(C::UsesForwardSlash("a/b"));
  EXPECT_FALSE(C::UsesForwardSlash("a\\b"));
}

TEST(CPaths, PathWithoutSeparatorLogsAndRaises) {
  // "a/" fails like "abc" because its trailing slash does not count as a separator. The log
  // capture is created anew for each path, so every case must produce the message itself.
  for (const char* path : {"abc", "a/", ""}) {
    Engine::LogCapture log;
    EXPECT_THROW(C::GetDirectoryPath(path), System::ArgumentOutOfRangeException) << path;
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Path provided is not a directory path as it contains no slashes."));
  }
}

class CFiles : public ::testing::Test {
protected:
  TestDataDir dir{"c_files"};
  std::string At(const std::string& name) const { return (dir.path() / name).string(); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call. It does not create parent directories.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(At(name)) << text; }
  // A file that cannot be opened reads as an empty string, so absence is checked with FileExists
  // instead.
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(CFiles, MoveAndCopyNeverOverwrite) {
  Write("a.txt", "A");
  Write("b.txt", "B");
  // Both files exist with different contents, so the reads below would reveal an overwritten
  // target or a lost source.
  EXPECT_THROW(C::MoveFile(At("a.txt"), At("b.txt")), System::IOException);
  EXPECT_THROW(C::CopyFile(At("a.txt"), At("b.txt")), System::IOException);
  EXPECT_EQ(Read(At("a.txt")), "A");
  EXPECT_EQ(Read(At("b.txt")), "B");

  // The copy has to come first, since the move takes a.txt away.
  C::CopyFile(At("a.txt"), At("c.txt"));
  C::MoveFile(At("a.txt"), At("d.txt"));
  EXPECT_FALSE(C::FileExists(At("a.txt")));
  EXPECT_EQ(Read(At("c.txt")), "A");
  EXPECT_EQ(Read(At("d.txt")), "A");
  EXPECT_THROW(C::MoveFile(At("missing"), At("e.txt")), System::FileNotFoundException);
}

TEST_F(CFiles, DirectoriesMoveListAndDelete) {
  // The parent "one" is never created separately, so missing parents must be made as well.
  C::CreateDirectory(At("one/inner"));
  C::CreateDirectory(At("two"));
  Write("one/f.txt", "x");
  // The refused move must leave the source tree whole, which the check on the inner directory
  // confirms.
  EXPECT_THROW(C::MoveDirectory(At("one"), At("two")), System::IOException);
  EXPECT_TRUE(C::DirectoryExists(At("one/inner")));
  C::MoveDirectory(At("one"), At("three"));
  EXPECT_FALSE(C::DirectoryExists(At("one")));

  // Passing false returns bare names; the default returns entries prefixed with the directory that
  // was asked for.
  EXPECT_EQ(C::GetDirectories(At("three"), false), std::vector<std::string>{"inner"});
  EXPECT_EQ(C::GetDirectories(At("three")), std::vector<std::string>{At("three/inner")});
  EXPECT_EQ(C::GetFiles(At("three"), false), std::vector<std::string>{"f.txt"});
  EXPECT_EQ(C::GetFiles(At("three")), std::vector<std::string>{At("three/f.txt")});
  EXPECT_THROW(C::GetFiles(At("nowhere")), System::DirectoryNotFoundException);

  C::DeleteFile(At("three/f.txt"));
  C::DeleteFile(At("three/f.txt"));  // already gone: nothing happens
  EXPECT_FALSE(C::FileExists(At("three/f.txt")));
  // "three" still holds "inner" here, so the delete has to remove a directory that is not empty.
  C::DeleteDirectory(At("three"));
  EXPECT_FALSE(C::DirectoryExists(At("three")));
}

TEST_F(CFiles, TimestampIsUtcWriteTimeOrEpoch) {
  EXPECT_EQ(C::GetTimestamp(At("missing")), System::DateTime::UnixEpoch());
  EXPECT_EQ(C::GetTimestamp(At("missing")).Kind(), System::DateTimeKind::Utc);
  Write("t.txt", "t");
  // The write time is set after Write, which would otherwise leave the current time. A whole
  // number of seconds lets the comparison below be exact.
  fs::last_write_time(At("t.txt"), fs::file_time_type::clock::from_sys(
      std::chrono::sys_seconds{std::chrono::seconds{1614834360}}));  // 2021-03-04 05:06:00 UTC
  const System::DateTime stamp = C::GetTimestamp(At("t.txt"));
  EXPECT_EQ(stamp, System::DateTime(2021, 3, 4, 5, 6, 0, System::DateTimeKind::Utc));
  EXPECT_EQ(stamp.Kind(), System::DateTimeKind::Utc);
}

}  // namespace
