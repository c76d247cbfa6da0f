// The letters of the country codes and the strict parse by name.
#include "game/leaderboard/ranking/e_country_code.h"

#include <array>

namespace {

// One entry per value, in value order.
constexpr std::array<const char*, kCountryCodeCount> kNames = {
    "AD", "AE", "AF", "AG", "AI", "AL", "AM", "AO", "AQ", "AR", "AS", "AT", "AU", "AW", "AX", "AZ", "BA", "BB", "BD",
    "BE", "BF", "BG", "BH", "BI", "BJ", "BL", "BM", "BN", "BO", "BQ", "BR", "BS", "BT", "BW", "BY", "BZ", "CA", "CD",
    "CF", "CG", "CH", "CI", "CK", "CL", "CM", "CN", "CO", "CR", "CU", "CV", "CW", "CX", "CY", "CZ", "DE", "DJ", "DK",
    "DM", "DO", "DZ", "EC", "EE", "EG", "EH", "ER", "ES", "ET", "FI", "FJ", "FK", "FM", "FO", "FR", "GA", "GB", "GD",
    "GE", "GF", "GG", "GH", "GI", "GL", "GM", "GN", "GP", "GQ", "GR", "GT", "GU", "GW", "GY", "HK", "HN", "HR", "HT",
    "HU", "ID", "IE", "IL", "IM", "IN", "IO", "IQ", "IR", "IS", "IT", "JE", "JM", "JO", "JP", "KE", "KG", "KH", "KI",
    "KM", "KN", "KP", "KR", "KW", "KY", "KZ", "LA", "LB", "LC", "LI", "LK", "LR", "LS", "LT", "LU", "LV", "LY", "MA",
    "MC", "MD", "ME", "MF", "MG", "MH", "MK", "ML", "MM", "MN", "MO", "MP", "MQ", "MR", "MS", "MT", "MU", "MV", "MW",
    "MX", "MY", "MZ", "NA", "NC", "NE", "NF", "NG", "NI", "NL", "NO", "NP", "NR", "NU", "NZ", "OM", "PA", "PE", "PF",
    "PG", "PH", "PK", "PL", "PM", "PR", "PS", "PT", "PW", "PY", "QA", "RE", "RO", "RS", "RU", "RW", "SA", "SB", "SC",
    "SD", "SE", "SG", "SH", "SI", "SJ", "SK", "SL", "SM", "SN", "SO", "SR", "SS", "ST", "SV", "SX", "SY", "SZ", "TC",
    "TD", "TG", "TH", "TJ", "TK", "TL", "TM", "TN", "TO", "TR", "TT", "TV", "TW", "TZ", "UA", "UG", "US", "UY", "UZ",
    "VC", "VE", "VG", "VI", "VN", "VU", "WF", "WS", "XK", "YE", "YT", "ZA", "ZM", "ZW",
};

// Converts between country codes and their two-letter texts. kNames, in enum order, is the single
// source: ToString indexes it, LetterIndex inverts it for ParseCountryCode, and ZelvaneEnumNames
// pairs it with the values. The assertion pins three values, so a code inserted before US in the
// enum stops the build instead of shifting names unnoticed.
static_assert(static_cast<int>(ECountryCode::US) == 225 && static_cast<int>(ECountryCode::XK) == 236 &&
              static_cast<int>(ECountryCode::ZW) == kCountryCodeCount - 1);

// Index of a two-letter code by its letters: 26 x 26 slots, -1 where no value has those letters.
struct LetterIndex {
  std::array<int, 26 * 26> slot{};
  // Filled with -1 because 0 is a real value, that of AD. Each name goes to first letter times 26
  // plus second: US gives 20 * 26 + 18 = 538, and slot 538 holds 225.
  LetterIndex() {
    slot.fill(-1);
    for (int i = 0; i < kCountryCodeCount; ++i) slot[(kNames[i][0] - 'A') * 26 + (kNames[i][1] - 'A')] = i;
  }
};

}  // namespace

std::string ToString(ECountryCode code) {
  const int value = static_cast<int>(code);
  // A number cast to the enum may lie outside the table; it gives the empty text, which
  // ParseCountryCode in turn rejects.
  if (value < 0 || value >= kCountryCodeCount) return std::string();
  return kNames[static_cast<std::size_t>(value)];
}

std::optional<ECountryCode> ParseCountryCode(std::string_view text) {
  // Built on the first call and kept, so each later parse is one array read.
  static const LetterIndex index;
  if (text.size() != 2) return std::nullopt;
  const char a = text[0];
  const char b = text[1];
  // Keeps the slot index within 0 to 675 and makes the parse case-sensitive: "us" gives no value.
  if (a < 'A' || a > 'Z' || b < 'A' || b > 'Z') return std::nullopt;
  const int value = index.slot[static_cast<std::size_t>((a - 'A') * 26 + (b - 'A'))];
  if (value < 0) return std::nullopt;
  return static_cast<ECountryCode>(value);
}

// The parameter has no name because only its type matters, to pick the overload. The list is
// static since the returned span merely points into it.
std::span<const Engine::EnumName<ECountryCode>> ZelvaneEnumNames(ECountryCode) {
  static const std::array<Engine::EnumName<ECountryCode>, kCountryCodeCount> names = [] {
    std::array<Engine::EnumName<ECountryCode>, kCountryCodeCount> list{};
    for (int i = 0; i < kCountryCodeCount; ++i) list[i] = {kNames[i], static_cast<ECountryCode>(i)};
    return list;
  }();
  return names;
}
