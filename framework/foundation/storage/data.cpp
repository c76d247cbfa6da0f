// The save file's state, its file round trip and the recovery from a file that cannot be read.
#include "framework/foundation/storage/data.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "framework/foundation/runtime/runtime_helper.h"
#include "framework/foundation/storage/file_helpers.h"
#include "platform/device/application.h"
#include "platform/log/debug.h"
#include "platform/system/file_aside.h"

namespace Zelvane {
namespace {

struct State {
  bool isInitialized = false;
  std::string path;
  int profile = 0;
  std::map<std::string, std::vector<std::uint8_t>> datas;
  // Whether the last Load read the file (or set its damaged content aside); until then nothing is written.
  bool loaded = false;
  Data::FileReader reader = &FileHelpers::ReadAllBytes;
};

// A function-local static is built on first use, so the store is ready even for code that runs
// during static initialisation.
State& S() {
  static State state;
  return state;
}

std::string MessageOf(const std::exception& error) {
  if (const auto* exception = dynamic_cast<const System::Exception*>(&error))
    return std::string(exception->TypeName()) + ": " + exception->Message();
  return error.what();
}

// Keeps a file whose content could not be decoded beside the new one under a name of its own, so neither the next
// save nor a later incident replaces it. A file that cannot be moved aside raises: the store must not write over it.
void KeepDamaged(const std::string& path, const std::exception& error) {
  std::error_code code;
  const std::filesystem::path aside = System::IO::MoveAside(path, {}, code);
  if (code && std::filesystem::exists(path)) {
    throw System::IOException("Cannot set the damaged save file '" + path + "' aside: " + code.message());
  }
  Engine::Debug::LogError("The save file '" + path + "' is damaged (" + MessageOf(error) + "); it was moved to '" +
                          aside.string() + "' and the store opens empty.");
}

std::string ParentOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

}  // namespace

System::Exception Data::Error::NotFound(const std::string& key) {
  return System::Exception("No data saved with key: " + key);
}

std::string Data::BuildPath(int profile) {
  return (std::filesystem::path(Engine::Application::persistentDataPath()) /
          ("masterdata_" + std::to_string(profile) + ".data"))
      .string();
}

void Data::Init() {
  State& state = S();
  if (state.isInitialized) return;
  state.isInitialized = true;
  try {
    state.path = BuildPath(state.profile);
  } catch (const std::exception& error) {
    Engine::Debug::LogWarning("The save file has no folder (" + MessageOf(error) + "); the store opens empty.");
  }
  try {
    Load();
  } catch (const std::exception& error) {
    Engine::Debug::LogWarning("The save file '" + state.path + "' could not be read (" + MessageOf(error) +
                              "); the store opens empty and is not saved until the file can be read.");
  }
  RuntimeHelper::AddFocusCallback(&Data::OnFocusChanged);
}

void Data::OnFocusChanged(bool hasFocus) {
  if (!hasFocus) Save();
}

void Data::Save() {
  State& state = S();
  if (!state.loaded) {
    throw System::IOException("The save file '" + state.path +
                              "' was not loaded, so it is not written over; changes stay in memory only.");
  }
  OnSaveEvent.Invoke();
  Segments segments;
  for (const auto& [key, bytes] : state.datas) segments.emplace(key, DataSegment{bytes});
  const std::vector<std::uint8_t> bytes = BinarySerializer::Serialize(segments);
  // The data folder may have been removed since the store was opened.
  FileHelpers::CreateDirectory(ParentOf(state.path));
  FileHelpers::WriteAllBytes(state.path, bytes);
}

void Data::Load() {
  State& state = S();
  // Whatever happens below, the former contents are gone; the store may only be written once the read succeeds.
  state.datas.clear();
  state.loaded = false;
  if (!FileHelpers::FileExists(state.path)) {
    FileHelpers::CreateDirectory(ParentOf(state.path));
    FileHelpers::CreateEmptyFile(state.path);
  }
  const std::vector<std::uint8_t> bytes = state.reader(state.path);
  std::optional<Segments> segments;
  try {
    segments = BinarySerializer::Deserialize<Segments>(bytes);
  } catch (const std::exception& error) {
    KeepDamaged(state.path, error);
    segments.reset();
  }
  if (segments)
    for (auto& [key, segment] : *segments) state.datas.emplace(key, std::move(segment.value));
  state.loaded = true;
}

void Data::ChangeProfile(int value) {
  State& state = S();
  if (value == state.profile) return;
  // A profile whose file was never read is not written over; its in-memory changes go.
  if (state.loaded) Save();
  else Engine::Debug::LogWarning("Profile " + std::to_string(state.profile) + " is left unsaved: its file was not loaded.");
  state.profile = value;
  state.path = BuildPath(value);
  Load();
}

// Returns null for an unknown key. The pointer stays valid until that key is deleted or Load
// replaces the map; a Put to the same key changes the bytes behind it.
const std::vector<std::uint8_t>* Data::Find(const std::string& key) {
  const auto& datas = S().datas;
  auto it = datas.find(key);
  return it == datas.end() ? nullptr : &it->second;
}

void Data::Put(const std::string& key, std::vector<std::uint8_t> bytes) {
  S().datas[key] = std::move(bytes);
}

bool Data::HasKey(const std::string& key) { return S().datas.contains(key); }
void Data::DeleteKey(const std::string& key) { S().datas.erase(key); }
void Data::DeleteAll() { S().datas.clear(); }

void Data::SetFileReaderForTests(FileReader reader) { S().reader = reader; }

void Data::ResetForTests() {
  RuntimeHelper::RemoveFocusCallback(&Data::OnFocusChanged);
  OnSaveEvent.Clear();
  // Clearing isInitialized lets the next Init load and register again, which is why the old
  // callback is removed first.
  S() = State{};
}

}  // namespace Zelvane
