// ECountryCode: the two-letter country codes the leaderboard knows, in alphabetical order and numbered from 0
// (ISO 3166-1 alpha-2 without BV, CC, GS, HM, PN, TF, UM and VA, plus XK). The text of a value is its letters.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/assets/field_codec.h"

// clang-format off
enum class ECountryCode : int {
  AD, AE, AF, AG, AI, AL, AM, AO, AQ, AR, AS, AT, AU, AW, AX, AZ, BA, BB, BD, BE, BF, BG, BH, BI, BJ, BL, BM, BN,
  BO, BQ, BR, BS, BT, BW, BY, BZ, CA, CD, CF, CG, CH, CI, CK, CL, CM, CN, CO, CR, CU, CV, CW, CX, CY, CZ, DE, DJ,
  DK, DM, DO, DZ, EC, EE, EG, EH, ER, ES, ET, FI, FJ, FK, FM, FO, FR, GA, GB, GD, GE, GF, GG, GH, GI, GL, GM, GN,
  GP, GQ, GR, GT, GU, GW, GY, HK, HN, HR, HT, HU, ID, IE, IL, IM, IN, IO, IQ, IR, IS, IT, JE, JM, JO, JP, KE, KG,
  KH, KI, KM, KN, KP, KR, KW, KY, KZ, LA, LB, LC, LI, LK, LR, LS, LT, LU, LV, LY, MA, MC, MD, ME, MF, MG, MH, MK,
  ML, MM, MN, MO, MP, MQ, MR, MS, MT, MU, MV, MW, MX, MY, MZ, NA, NC, NE, NF, NG, NI, NL, NO, NP, NR, NU, NZ, OM,
  PA, PE, PF, PG, PH, PK, PL, PM, PR, PS, PT, PW, PY, QA, RE, RO, RS, RU, RW, SA, SB, SC, SD, SE, SG, SH, SI, SJ,
  SK, SL, SM, SN, SO, SR, SS, ST, SV, SX, SY, SZ, TC, TD, TG, TH, TJ, TK, TL, TM, TN, TO, TR, TT, TV, TW, TZ, UA,
  UG, US, UY, UZ, VC, VE, VG, VI, VN, VU, WF, WS, XK, YE, YT, ZA, ZM, ZW,
};
// clang-format on

inline constexpr int kCountryCodeCount = 242;

// The two letters of a value; "" for a number outside the enumeration.
std::string ToString(ECountryCode code);
// The value named by exactly two letters as stored (upper case); none for any other text. Other players' records
// reach this, so numbers, lists and lower-case letters are refused rather than mapped to some index.
std::optional<ECountryCode> ParseCountryCode(std::string_view text);

// Names for templates and settings assets.
std::span<const Engine::EnumName<ECountryCode>> ZelvaneEnumNames(ECountryCode);
