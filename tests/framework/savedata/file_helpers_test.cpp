// The foundation's file and folder operations, including the replace-by-rename write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/foundation/storage/file_helpers.h"
#include "platform/system/exceptions.h"
#include "support/test_data_dir.h"

using Zelvane::FileHelpers;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FileHelpersTest, FoldersAreCreatedWithParentsAndDeletedWithContents) {
  TestDataDir dir("filehelpers");
  const std::string nested = (dir.path() / "a" / "b" / "c").string();
  EXPECT_FALSE(FileHelpers::DirectoryExists(nested));
  FileHelpers::CreateDirectory(nested);
  EXPECT_TRUE(FileHelpers::DirectoryExists(nested));
  EXPECT_NO_THROW(FileHelpers::CreateDirectory(nested));  // an existing folder is no error

  FileHelpers::WriteAllText(nested + "/f.txt", "x");
  EXPECT_TRUE(FileHelpers::FileExists(nested + "/f.txt"));
  EXPECT_FALSE(FileHelpers::FileExists(nested));        // a folder is no file
  EXPECT_FALSE(FileHelpers::DirectoryExists(nested + "/f.txt"));

  FileHelpers::DeleteDirectory((dir.path() / "a").string());
  EXPECT_FALSE(fs::exists(dir.path() / "a"));
  EXPECT_NO_THROW(FileHelpers::DeleteDirectory((dir.path() / "a").string()));  // missing: nothing happens
}

TEST(FileHelpersTest, DeletingAFolderRemovesLinksWithoutFollowingThem) {
  TestDataDir dir("filehelpers");
  fs::create_directories(dir.path() / "outside");
  FileHelpers::WriteAllText((dir.path() / "outside" / "keep.txt").string(), "keep");
  fs::create_directories(dir.path() / "doomed");
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "doomed" / "link");
  FileHelpers::DeleteDirectory((dir.path() / "doomed").string());
  EXPECT_FALSE(fs::exists(dir.path() / "doomed"));
  EXPECT_EQ(Read(dir.path() / "outside" / "keep.txt"), "keep");
}

TEST(FileHelpersTest, WritesReplaceTheFileWholeAndAFailedWriteKeepsTheOld) {
  TestDataDir dir("filehelpers");
  const std::string file = (dir.path() / "data.bin").string();
  FileHelpers::WriteAllBytes(file, {1, 2, 3});
  FileHelpers::WriteAllBytes(file, {9});
  EXPECT_EQ(FileHelpers::ReadAllBytes(file), (std::vector<std::uint8_t>{9}));

  // A write into a folder that does not exist fails and leaves nothing behind.
  EXPECT_THROW(FileHelpers::WriteAllBytes((dir.path() / "missing" / "x").string(), {1}), System::IOException);
  // A target that is a folder cannot be replaced; the folder and its contents stay.
  fs::create_directories(dir.path() / "folder");
  FileHelpers::WriteAllText((dir.path() / "folder" / "inner").string(), "inner");
  EXPECT_THROW(FileHelpers::WriteAllText((dir.path() / "folder").string(), "x"), System::IOException);
  EXPECT_EQ(Read(dir.path() / "folder" / "inner"), "inner");

  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2);  // data.bin and folder: no temporary file left over
}

TEST(FileHelpersTest, ReadingAMissingFileRaisesFileNotFound) {
  TestDataDir dir("filehelpers");
  EXPECT_THROW(FileHelpers::ReadAllBytes((dir.path() / "none").string()), System::FileNotFoundException);
  FileHelpers::CreateEmptyFile((dir.path() / "empty").string());
  EXPECT_TRUE(FileHelpers::ReadAllBytes((dir.path() / "empty").string()).empty());
  FileHelpers::WriteAllText((dir.path() / "kept").string(), "kept");
  FileHelpers::CreateEmptyFile((dir.path() / "kept").string());  // an existing file is left as it is
  EXPECT_EQ(Read(dir.path() / "kept"), "kept");
}

}  // namespace
