// Keeping a damaged file for inspection instead of deleting what may still be recovered.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>

namespace System::IO {

// Renames `file` to "<file>.damaged-<n>", with the first n for which neither that name nor any companion's is
// taken, so an earlier copy is never replaced. Companions are the files "<file><suffix>" (a database's log, for
// one); each that exists moves along as "<new name><suffix>". Returns the new name, or an empty path with
// `error` set when the file cannot be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::initializer_list<std::string_view> companions,
                                std::error_code& error);

}  // namespace System::IO
