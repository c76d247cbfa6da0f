// CountryCode: the country table of the leaderboard screens (a settings asset), one entry per ECountryCode value at
// the index of that value: the code, its flag sprite and the country's display name.
#pragma once

#include <string>
#include <vector>

#include "game/leaderboard/ranking/e_country_code.h"
#include "platform/assets/field_table.h"
#include "platform/assets/scriptable_object.h"
#include "platform/render/sprite.h"

struct CountryCodeData {
  ECountryCode code = ECountryCode::AD;
  Engine::Sprite* icon = nullptr;
  std::string name;
};

void DescribeFields(Engine::FieldTable<CountryCodeData>& fields);

class CountryCode : public Engine::ScriptableObject {
public:
  std::vector<CountryCodeData> countryCodeDatas;

  // The entry of the code named by `code`; a text that names no code (the empty text included) gives the entry
  // of AD. Null only when the table lacks that index.
  const CountryCodeData* Get(const std::string& code) const;
};
