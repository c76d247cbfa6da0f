// Whole-file replacement that never leaves a torn file: the bytes go to a temporary file beside the target, are
// flushed to the device and renamed over it, so a reader (or the next run after a crash) finds the old content or
// the new, never part of either.
#pragma once

#include <filesystem>
#include <string_view>

namespace System::IO {

// Replaces the file at `path` with `bytes`. Raises System::IOException; the old file is then left as it was.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace System::IO
