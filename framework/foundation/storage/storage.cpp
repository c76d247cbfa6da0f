// Storage over Engine::PlayerPrefs; numbers as text always go through the invariant culture.
#include "framework/foundation/storage/storage.h"

#include "platform/prefs/player_prefs.h"
#include "platform/system/culture.h"
#include "platform/system/number.h"

namespace Zelvane {

// Reads and writes typed preference values by turning each type into one the engine's store
// already holds. Integers, floats and strings pass straight through, booleans travel as integers
// and dates as text. The class keeps no state of its own, so a getter sees whatever the store
// returns at that moment for the key and default it is handed.
int Storage::GetInt(const std::string& key, int defaultValue) { return Engine::PlayerPrefs::GetInt(key, defaultValue); }
void Storage::SetInt(const std::string& key, int value) { Engine::PlayerPrefs::SetInt(key, value); }
float Storage::GetFloat(const std::string& key, float defaultValue) {
  return Engine::PlayerPrefs::GetFloat(key, defaultValue);
}
void Storage::SetFloat(const std::string& key, float value) { Engine::PlayerPrefs::SetFloat(key, value); }
std::string Storage::GetString(const std::string& key, const std::string& defaultValue) {
  return Engine::PlayerPrefs::GetString(key, defaultValue);
}
void Storage::SetString(const std::string& key, const std::string& value) {
  Engine::PlayerPrefs::SetString(key, value);
}

// The default takes the same route as a stored value, so a stored 2 reads false even when
// defaultValue is true.
bool Storage::GetBool(const std::string& key, bool defaultValue) {
  return Engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void Storage::SetBool(const std::string& key, bool value) { Engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

System::DateTime Storage::GetTime(const std::string& key, const System::DateTime& defaultTime) {
  const std::string text = Engine::PlayerPrefs::GetString(key, "");
  // The empty string passed as default marks a missing key, so HasKey can be true for a stored
  // empty text that still reads as defaultTime.
  if (text.empty()) return defaultTime;
  const int64_t binary = System::Int64::Parse(text, System::CultureInfo::InvariantCulture());
  return System::DateTime::FromBinary(binary);
}

// The 64-bit value need not fit the store's int, hence the decimal text, which GetTime parses
// back.
void Storage::SetTime(const std::string& key, const System::DateTime& time) {
  Engine::PlayerPrefs::SetString(key, std::to_string(time.ToBinary()));
}

bool Storage::HasKey(const std::string& key) { return Engine::PlayerPrefs::HasKey(key); }
void Storage::DeleteKey(const std::string& key) { Engine::PlayerPrefs::DeleteKey(key); }
void Storage::DeleteAll() { Engine::PlayerPrefs::DeleteAll(); }
void Storage::Save() { Engine::PlayerPrefs::Save(); }

}  // namespace Zelvane
