// The non-template members of the text section of Zelvane::C.
#include "framework/helpers/c.h"

#include <cmath>
#include <cstdint>

#include "platform/device/gui_utility.h"
#include "platform/system/convert.h"
#include "platform/system/number.h"
#include "platform/system/text.h"

namespace Zelvane {

namespace {

// Turns numbers, clock times and vectors into text and, in places, back again. Large numbers are
// handled as decimal digit strings: both compact forms strip the sign, cut the fraction if there
// is one, and meet in one helper that keeps the leading digits and picks a suffix from the digit
// count. The vector overloads each fill in one more default and pass on to the fullest form, which
// formats the components and wraps them in a tagged one-entry object. Nothing here keeps state
// between calls, but several results depend on the current culture.
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Tests one UTF-16 unit at a time. Half of a surrogate pair counts as non-white, which is right
// because Unicode has no white space outside the basic plane.
bool IsNonWhiteSpace(char16_t unit) { return !System::IsWhiteSpace(static_cast<char32_t>(unit)); }

// The unit suffix of a compact number of `digits` digits: K, M, B, T, then letter pairs from 16 digits on
// (AA for 16 to 18, AB for 19 to 21, ..., BA from 94). `digits` below 4 (zero only) has none unless
// `shortAsThousands`, which the text form uses for every length below 7.
std::string AlphabetSuffix(int digits, bool shortAsThousands) {
  if (digits < 4) return shortAsThousands ? "K" : "";
  if (digits <= 6) return "K";
  if (digits <= 9) return "M";
  if (digits <= 12) return "B";
  if (digits <= 15) return "T";
  // Each letter pair covers three digit counts and each first letter covers 26 pairs, hence 78.
  // For 93 digits rest is 77, giving first 0 and second 25, so "AZ"; 94 digits give 78, so first 1
  // and second 0.
  const int rest = digits - 16;
  const int first = rest / 78;
  const int second = rest / 3 - 26 * first;
  // Past 'Z' (thousands of digits) the letters run on through the code points, as the class library's chars do.
  return System::CodePointToUtf8(static_cast<char32_t>(U'A' + first)) +
         System::CodePointToUtf8(static_cast<char32_t>(U'A' + second));
}

// The compact text of a magnitude given as its digits: the first lead + 2 digits over 100, then the suffix.
std::string CompactDigits(std::string_view prefix, std::string_view digits, bool shortAsThousands) {
  const System::CultureInfo& culture = System::CultureInfo::CurrentCulture();
  const int count = static_cast<int>(System::Utf16Length(digits));
  // The number of digits before the decimal point, 1 to 3. A count divisible by three needs a full
  // group of 3 rather than 0, so 123456 is shown as 123.45K and not with an empty whole part.
  const int lead = count % 3 == 0 ? 3 : count % 3;
  // Two more digits follow the lead as decimals. Cutting the text here is what truncates instead
  // of rounding: 1239 keeps "123" and becomes 1.23. At most five digits are taken, so the parse
  // below fits 32 bits however long the number is.
  const std::size_t taken = static_cast<std::size_t>(std::min(lead + 2, count));
  const std::int32_t head = System::Int32::Parse(System::Utf16Substring(digits, 0, taken), culture);
  std::string text(prefix);
  text += System::ToString(static_cast<double>(head) / 100.0, culture);
  text += AlphabetSuffix(count, shortAsThousands);
  return text;
}

// Key and body go in without escaping, so the result is valid JSON only while neither contains a
// quote, a backslash or a control character. That includes whatever a caller's result format adds.
std::string Tagged(std::string_view key, std::string_view body) {
  std::string text = "{\"";
  text += key;
  text += "\":\"";
  text += body;
  text += "\"}";
  return text;
}

// Components become text before the result format is applied, in argument order, so {0} is x and
// {1} is y. Number formatting therefore belongs in numberFormat, since the placeholders receive
// finished strings.
template <class... Components>
std::string VectorText(std::string_view key, const System::CultureInfo& provider, std::string_view numberFormat,
                       std::string_view resultFormat, const Components&... components) {
  return Tagged(key, System::String::Format(provider, resultFormat,
                                            System::ToText(components, numberFormat, provider)...));
}

constexpr std::string_view kFloatNumberFormat = "F1";
constexpr std::string_view kTwoComponents = "{0}:{1}";
constexpr std::string_view kThreeComponents = "{0}:{1}:{2}";
constexpr std::string_view kFourComponents = "{0}:{1}:{2}:{3}";

// Applied only by the three- and four-component vectors. The two-component ones pass an empty
// format straight through.
std::string_view OrOneDecimal(std::string_view numberFormat) {
  return numberFormat.empty() ? kFloatNumberFormat : numberFormat;
}

}  // namespace

// ---- BigInteger -------------------------------------------------------------------------------------------

C::BigInteger::BigInteger(std::int64_t value) : negative_(value < 0) {
  // The magnitude in unsigned arithmetic, so the most negative value has one too.
  const std::uint64_t magnitude =
      value < 0 ? ~static_cast<std::uint64_t>(value) + 1u : static_cast<std::uint64_t>(value);
  // For -5 the complement is 4 and adding one gives 5. Zero yields "0" with the sign flag clear,
  // the same form that Parse produces.
  digits_ = std::to_string(magnitude);
}

C::BigInteger C::BigInteger::Parse(std::string_view text, const System::CultureInfo& culture) {
  const std::string trimmed = System::Trim(text);
  // A view into trimmed, which has to stay alive and unchanged until the digits are copied out
  // below.
  std::string_view rest = trimmed;
  bool negative = false;
  // An empty sign string is skipped because it would match any text as a prefix. At most one sign
  // is removed, so a second one fails the digit check.
  if (!culture.negativeSign.empty() && System::StartsWith(rest, culture.negativeSign)) {
    negative = true;
    rest.remove_prefix(culture.negativeSign.size());
  } else if (!culture.positiveSign.empty() && System::StartsWith(rest, culture.positiveSign)) {
    rest.remove_prefix(culture.positiveSign.size());
  }
  // The empty check is needed on its own: all_of is true for an empty range, so a lone sign or
  // blank text would otherwise pass.
  if (rest.empty() || !std::all_of(rest.begin(), rest.end(), IsAsciiDigit)) {
    throw System::FormatException("The value could not be parsed.");
  }
  // Leading zeros are dropped so that equal values have equal digits, which the defaulted
  // comparison and IsZero rely on: "007" is stored as "7", and "000", having no non-zero digit, as
  // "0".
  const std::size_t firstNonZero = rest.find_first_not_of('0');
  BigInteger result;
  result.digits_ = firstNonZero == std::string_view::npos ? "0" : std::string(rest.substr(firstNonZero));
  // Zero never carries a sign, so "-0" equals "0" and prints without one.
  result.negative_ = negative && !result.IsZero();
  return result;
}

std::string C::BigInteger::ToString(const System::CultureInfo& culture) const {
  return negative_ ? culture.negativeSign + digits_ : digits_;
}

// ---- Compact numbers --------------------------------------------------------------------------------------

std::string C::ToAlphabet(const BigInteger& value) {
  const std::string text = value.ToString(System::CultureInfo::CurrentCulture());
  const std::size_t length = System::Utf16Length(text);
  // The length includes the sign, so a negative value may be one unit longer: with a one-unit sign
  // -999 comes back as it is, while -1234 becomes "-1.23K".
  if (value.IsNegative() ? length <= 4 : length <= 3) return text;
  // The digits without the sign, whatever sign the culture writes.
  std::string digits = value.ToString(System::CultureInfo::InvariantCulture());
  // The invariant culture's negative sign is the single character "-", so removing one byte leaves
  // just the digits.
  if (value.IsNegative()) digits.erase(0, 1);
  // Compact negatives are written with a plain "-", whereas the short values returned above carry
  // the current culture's sign.
  return CompactDigits(value.IsNegative() ? "-" : "", digits, false);
}

std::string C::ToAlphabet(std::string_view value) {
  if (value.empty()) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
  // Without a "." find gives npos and substr keeps the whole text. With one, the fraction is
  // dropped from the count, so "1234.56" is treated as four digits.
  std::string_view whole = value.substr(0, value.find('.'));
  // The part before the point may be empty, as in ".5", so front() must not be called unchecked.
  const bool negative = !whole.empty() && whole.front() == '-';
  if (negative) whole.remove_prefix(1);
  const std::size_t digits = System::Utf16Length(whole);
  // Returns the original text rather than the cut one, so short values keep their sign and
  // fraction: "12.5" stays "12.5".
  if (negative ? digits <= 4 : digits <= 3) return std::string(value);
  return CompactDigits(negative ? "-" : "", whole, true);
}

// ---- Times ------------------------------------------------------------------------------------------------

std::optional<std::string> C::FloatToTimeString(float t, bool displayHours, bool displayMinutes, bool displaySeconds,
                                                bool displayMilliseconds) {
  const System::CultureInfo& culture = System::CultureInfo::CurrentCulture();
  const std::int32_t seconds = System::FloatToInt(t);
  // The part of the time below one second, in milliseconds: 15.25 becomes 15250 and leaves 250.
  const float milliseconds = std::fmod(t * 1000.0F, 1000.0F);
  // Every layout contains seconds, so switching them off leaves nothing to print.
  if (!displaySeconds) return std::nullopt;
  if (displayHours) {
    if (!displayMinutes) return std::nullopt;
    const std::int32_t hours = seconds / 3600;
    // Wrapped at 60 because the hours are shown separately: 3700 seconds give 1 hour, 61 % 60 = 1
    // minute and 40 seconds.
    const std::int32_t minutes = (seconds / 60) % 60;
    if (displayMilliseconds) {
      return System::String::Format(culture, "{0:00}:{1:00}:{2:00}.{3:000}", hours, minutes, seconds % 60,
                                    milliseconds);
    }
    return System::String::Format(culture, "{0:00}:{1:00}:{2:00}", hours, minutes, seconds % 60);
  }
  // Without an hours field the minutes are not wrapped, so 3700 seconds print as "61:40" and no
  // time is lost.
  if (displayMinutes) {
    if (displayMilliseconds) {
      return System::String::Format(culture, "{0:00}:{1:00}.{2:000}", seconds / 60, seconds % 60, milliseconds);
    }
    return System::String::Format(culture, "{0:00}:{1:00}", seconds / 60, seconds % 60);
  }
  if (displayMilliseconds) return System::String::Format(culture, "{0:00}.{1:00}", seconds % 60, milliseconds);
  // Seconds alone still wrap at 60, so 75 seconds print as "15".
  return System::String::Format(culture, "{0:00}", seconds % 60);
}

float C::TimeStringToFloat(std::string_view text) {
  if (System::Utf16Length(text) != 12) {
    throw System::Exception("The time in the TimeStringToFloat method must be specified using a hh:mm:ss:SSS syntax");
  }
  const std::vector<std::string> parts = System::Split(text, ':');
  // The length check does not ensure the colons. "01:01:40.000" also has 12 characters but splits
  // into three parts, so FloatToTimeString's layout with a dot before the milliseconds is refused
  // here.
  if (parts.size() < 4) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
  const System::CultureInfo& culture = System::CultureInfo::CurrentCulture();
  float total = 0.0F;
  float part = 0.0F;
  // A part is added only when it parses, so a failed one contributes nothing and the rest still
  // count. "01:02:03:250" gives 3600 + 120 + 3 + 0.25 = 3723.25.
  if (System::Single::TryParse(parts[0], culture, part)) total += part * 3600.0F;
  if (System::Single::TryParse(parts[1], culture, part)) total += part * 60.0F;
  if (System::Single::TryParse(parts[2], culture, part)) total += part;
  if (System::Single::TryParse(parts[3], culture, part)) total += part / 1000.0F;
  return total;
}

// Converting both sides first makes a UTC time and a local time of the same instant differ by
// zero.
System::TimeSpan C::SameTimeZoneSubtract(const System::DateTime& a, const System::DateTime& b) {
  return a.ToLocalTime() - b.ToLocalTime();
}

// ---- White space ------------------------------------------------------------------------------------------

int C::IndexOfNonWhiteSpace(std::string_view text, int startIndex) {
  if (startIndex < 0) throw System::ArgumentOutOfRangeException("startIndex");
  // Converted so that positions count UTF-16 units and not UTF-8 bytes. A start at or past the end
  // skips the loop and gives -1.
  const std::u16string units = System::Utf8ToUtf16(text);
  for (std::size_t i = static_cast<std::size_t>(startIndex); i < units.size(); ++i) {
    if (IsNonWhiteSpace(units[i])) return static_cast<int>(i);
  }
  return -1;
}

int C::LastIndexOfNonWhiteSpace(std::string_view text, int startIndex) {
  const std::u16string units = System::Utf8ToUtf16(text);
  // The size is cast to int to keep the comparison signed. Compared as unsigned, a negative start
  // would become huge and throw instead of giving -1.
  if (startIndex >= static_cast<int>(units.size())) throw System::ArgumentOutOfRangeException("startIndex");
  for (int i = startIndex; i >= 0; --i) {
    if (IsNonWhiteSpace(units[static_cast<std::size_t>(i)])) return i;
  }
  return -1;
}

int C::LastIndexOfNonWhiteSpace(std::string_view text) {
  // Empty text gives a start of -1, which the other overload accepts and answers with -1.
  return LastIndexOfNonWhiteSpace(text, static_cast<int>(System::Utf16Length(text)) - 1);
}

void C::CopyToClipboard(const std::string& text) { Engine::GUIUtility::SetSystemCopyBuffer(text); }

// ---- Tagged vector texts ----------------------------------------------------------------------------------

std::string C::ParseToString(Engine::Vector2 v, const System::CultureInfo& provider, std::string_view numberFormat,
                             std::string_view resultFormat) {
  return VectorText("$v2", provider, numberFormat, resultFormat, v.x, v.y);
}
std::string C::ParseToString(Engine::Vector2 v, std::string_view numberFormat, std::string_view resultFormat) {
  // The invariant culture keeps the text the same on every machine, with "." as decimal separator,
  // so a decimal comma can't appear.
  return ParseToString(v, System::CultureInfo::InvariantCulture(), numberFormat, resultFormat);
}
std::string C::ParseToString(Engine::Vector2 v, std::string_view numberFormat) {
  return ParseToString(v, numberFormat, kTwoComponents);
}
std::string C::ParseToString(Engine::Vector2 v) { return ParseToString(v, kFloatNumberFormat); }

std::string C::ParseToString(Engine::Vector2Int v, const System::CultureInfo& provider, std::string_view numberFormat,
                             std::string_view resultFormat) {
  return VectorText("$v2Int", provider, numberFormat, resultFormat, v.x, v.y);
}
std::string C::ParseToString(Engine::Vector2Int v, std::string_view numberFormat, std::string_view resultFormat) {
  return ParseToString(v, System::CultureInfo::InvariantCulture(), numberFormat, resultFormat);
}
std::string C::ParseToString(Engine::Vector2Int v, std::string_view numberFormat) {
  return ParseToString(v, numberFormat, kTwoComponents);
}
// The empty format keeps integers plain: (1, 2) gives "1:2" in the body.
std::string C::ParseToString(Engine::Vector2Int v) { return ParseToString(v, std::string_view{}); }

std::string C::ParseToString(Engine::Vector3 v, const System::CultureInfo& provider, std::string_view numberFormat,
                             std::string_view resultFormat) {
  return VectorText("$v3", provider, OrOneDecimal(numberFormat), resultFormat, v.x, v.y, v.z);
}
std::string C::ParseToString(Engine::Vector3 v, std::string_view numberFormat, std::string_view resultFormat) {
  return ParseToString(v, System::CultureInfo::InvariantCulture(), numberFormat, resultFormat);
}
std::string C::ParseToString(Engine::Vector3 v, std::string_view numberFormat) {
  return ParseToString(v, numberFormat, kThreeComponents);
}
std::string C::ParseToString(Engine::Vector3 v) { return ParseToString(v, kFloatNumberFormat); }

std::string C::ParseToString(Engine::Vector3Int v, const System::CultureInfo& provider, std::string_view numberFormat,
                             std::string_view resultFormat) {
  return VectorText("$v3Int", provider, OrOneDecimal(numberFormat), resultFormat, v.x, v.y, v.z);
}
std::string C::ParseToString(Engine::Vector3Int v, std::string_view numberFormat, std::string_view resultFormat) {
  return ParseToString(v, System::CultureInfo::InvariantCulture(), numberFormat, resultFormat);
}
std::string C::ParseToString(Engine::Vector3Int v, std::string_view numberFormat) {
  return ParseToString(v, numberFormat, kThreeComponents);
}
// Unlike the two-component integer form, the empty format is replaced by "F1" further down, so (1,
// 2, 3) gives "1.0:2.0:3.0".
std::string C::ParseToString(Engine::Vector3Int v) { return ParseToString(v, std::string_view{}); }

std::string C::ParseToString(Engine::Vector4 v, const System::CultureInfo& provider, std::string_view numberFormat,
                             std::string_view resultFormat) {
  return VectorText("$v4", provider, OrOneDecimal(numberFormat), resultFormat, v.x, v.y, v.z, v.w);
}
std::string C::ParseToString(Engine::Vector4 v, std::string_view numberFormat, std::string_view resultFormat) {
  return ParseToString(v, System::CultureInfo::InvariantCulture(), numberFormat, resultFormat);
}
std::string C::ParseToString(Engine::Vector4 v, std::string_view numberFormat) {
  return ParseToString(v, numberFormat, kFourComponents);
}
std::string C::ParseToString(Engine::Vector4 v) { return ParseToString(v, kFloatNumberFormat); }

}  // namespace Zelvane
