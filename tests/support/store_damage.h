// Damages a preference-store file the way a failing disk does: one whole page of its body overwritten with
// garbage while the header stays intact.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace TestSupport {

inline constexpr int kStorePageSize = 4096;  // SQLite's default page size

// Overwrites page `page` (1 is the header page) of the file; the file must already be that long.
inline void OverwriteStorePage(const std::filesystem::path& file, int page) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(static_cast<std::streamoff>(page - 1) * kStorePageSize);
  const std::string garbage(kStorePageSize, 'Z');
  out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

}  // namespace TestSupport
