// Device facts from the running system, with overrides.
#include "platform/device/system_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <system_error>

#include "platform/device/application.h"
#include "platform/log/debug.h"
#include "platform/system/exceptions.h"
#include "platform/system/file_replace.h"

namespace Engine {
namespace {

struct Overrides {
  std::optional<std::string> model, name, os, id;
  std::optional<std::string> cachedId;
  std::optional<bool> reversedZ;
};

std::mutex g_mutex;
Overrides g_overrides;

// A file that cannot be opened gives an empty string, which callers treat as having no value.
std::string FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  if (in) std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

// Upper-case digits or a truncated line fail this test, and the caller then generates a
// replacement.
bool IsIdentifier(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string NewIdentifier() {
  std::random_device source;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // The low four bits of each draw pick one of 16 digits, so 32 rounds give 128 bits.
  for (int i = 0; i < 32; ++i) id.push_back(kHex[source() & 0xF]);
  return id;
}

// Replaced whole, so a half-written id never replaces a good one.
void StoreIdentifier(const std::filesystem::path& file, const std::string& id) {
  // A failed write is only logged: the caller still caches the new identifier for this run, but a
  // later run will not find it in the file.
  try {
    System::IO::ReplaceFile(file, id + "\n");
  } catch (const System::IOException& error) {
    Debug::LogWarning("Cannot store the device identifier in " + file.string() + ": " + error.Message());
  }
}

}  // namespace

std::string SystemInfo::deviceModel() {
  std::lock_guard lock(g_mutex);
  if (g_overrides.model) return *g_overrides.model;
  std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  return model.empty() ? std::string("PC") : model;
}

std::string SystemInfo::deviceName() {
  std::lock_guard lock(g_mutex);
  if (g_overrides.name) return *g_overrides.name;
  // Zero-filled with one byte held back, so the name stays terminated even if gethostname
  // truncates it.
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) return "localhost";
  return host;
}

std::string SystemInfo::operatingSystem() {
  std::lock_guard lock(g_mutex);
  if (g_overrides.os) return *g_overrides.os;
  struct utsname info {};
  if (::uname(&info) != 0) return "Linux";
  return std::string(info.sysname) + " " + info.release;
}

std::string SystemInfo::deviceUniqueIdentifier() {
  {
    std::lock_guard lock(g_mutex);
    if (g_overrides.id) return *g_overrides.id;
    if (g_overrides.cachedId) return *g_overrides.cachedId;
  }
  // The data folder is resolved outside the lock: it takes the application's own lock.
  const std::filesystem::path file = std::filesystem::path(Application::persistentDataPath()) / "device_id";
  std::lock_guard lock(g_mutex);
  // Checked again because the lock was released while the folder was resolved; another thread may
  // have settled the identifier meanwhile, and every caller must get that same one.
  if (g_overrides.cachedId) return *g_overrides.cachedId;
  std::string id = FirstLine(file);
  if (!IsIdentifier(id)) {
    id = NewIdentifier();
    StoreIdentifier(file, id);
  }
  g_overrides.cachedId = id;
  return id;
}

bool SystemInfo::usesReversedZBuffer() {
  std::lock_guard lock(g_mutex);
  return g_overrides.reversedZ.value_or(false);
}

void SystemInfo::SetDeviceModel(std::optional<std::string> value) {
  std::lock_guard lock(g_mutex);
  g_overrides.model = std::move(value);
}
void SystemInfo::SetDeviceName(std::optional<std::string> value) {
  std::lock_guard lock(g_mutex);
  g_overrides.name = std::move(value);
}
void SystemInfo::SetOperatingSystem(std::optional<std::string> value) {
  std::lock_guard lock(g_mutex);
  g_overrides.os = std::move(value);
}
void SystemInfo::SetDeviceUniqueIdentifier(std::optional<std::string> value) {
  std::lock_guard lock(g_mutex);
  g_overrides.id = std::move(value);
}
void SystemInfo::SetUsesReversedZBuffer(std::optional<bool> value) {
  std::lock_guard lock(g_mutex);
  g_overrides.reversedZ = value;
}
void SystemInfo::ResetOverrides() {
  std::lock_guard lock(g_mutex);
  g_overrides = Overrides{};
}

}  // namespace Engine
