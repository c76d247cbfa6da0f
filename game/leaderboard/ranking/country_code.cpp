// The country table: its template fields and the lookup by code text.
#include "game/leaderboard/ranking/country_code.h"

#include "platform/assets/object_codecs.h"

// Names the table's fields for the asset loader and finds entries by position: a code text is
// parsed to its enum value, which is the index into the list.
void DescribeFields(Engine::FieldTable<CountryCodeData>& fields) {
  fields.Add("code", &CountryCodeData::code).Add("icon", &CountryCodeData::icon).Add("name", &CountryCodeData::name);
}

ZELVANE_SETTINGS_ASSET(CountryCode) { fields.Add("countryCodeDatas", &CountryCode::countryCodeDatas); }

const CountryCodeData* CountryCode::Get(const std::string& code) const {
  // The entry's own code is not compared, so the asset's order must match the enum.
  const std::size_t index = static_cast<std::size_t>(ParseCountryCode(code).value_or(ECountryCode::AD));
  if (index >= countryCodeDatas.size()) return nullptr;
  return &countryCodeDatas[index];
}
