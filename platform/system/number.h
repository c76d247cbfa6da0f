// Number text in the class library's forms: integers and floating point to text with standard ("N2", "F1", "D3",
// "X8", "P0", "E3", "G", "R") and custom ("0.00", "#,##0", "00") formats, and parsing with number styles.
// Without a culture argument the current culture is used, as the class library does; pass
// CultureInfo::InvariantCulture() for text that is stored or sent.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/system/culture.h"

namespace System {

enum class NumberStyles : unsigned {
  None = 0,
  AllowLeadingWhite = 1,
  AllowTrailingWhite = 2,
  AllowLeadingSign = 4,
  AllowTrailingSign = 8,
  AllowParentheses = 16,
  AllowDecimalPoint = 32,
  AllowThousands = 64,
  AllowExponent = 128,
  AllowHexSpecifier = 512,
  Integer = 7,
  HexNumber = 515,
  Number = 111,
  Float = 167,
};
constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
  return static_cast<NumberStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
  return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

// Integer types that print as numbers (characters and bool are not numbers here).
template <class T>
concept NumericInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                         !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t> &&
                         !std::same_as<T, wchar_t>;

namespace detail {
std::string FormatSigned(int64_t value, int byteSize, std::string_view format, const CultureInfo& culture);
std::string FormatUnsigned(uint64_t value, int byteSize, std::string_view format, const CultureInfo& culture);
}  // namespace detail

template <NumericInteger T>
std::string ToString(T value, std::string_view format = {},
                     const CultureInfo& culture = CultureInfo::CurrentCulture()) {
  if constexpr (std::is_signed_v<T>)
    return detail::FormatSigned(static_cast<int64_t>(value), static_cast<int>(sizeof(T)), format, culture);
  else
    return detail::FormatUnsigned(static_cast<uint64_t>(value), static_cast<int>(sizeof(T)), format, culture);
}
template <NumericInteger T>
std::string ToString(T value, const CultureInfo& culture) {
  return ToString(value, {}, culture);
}

// Doubles print with the shortest text that reads back to the same value ("0.1", "1E+15", "1.5E-05"); floats
// likewise at single precision. "F", "N", "E", "P" round the exact binary value half away from zero; custom patterns
// first round to 15 (double) or 7 (float) significant digits, as the class library does.
std::string ToString(double value, std::string_view format = {},
                     const CultureInfo& culture = CultureInfo::CurrentCulture());
std::string ToString(float value, std::string_view format = {},
                     const CultureInfo& culture = CultureInfo::CurrentCulture());
inline std::string ToString(double value, const CultureInfo& culture) { return ToString(value, {}, culture); }
inline std::string ToString(float value, const CultureInfo& culture) { return ToString(value, {}, culture); }
// "True" / "False".
inline std::string ToString(bool value) { return value ? "True" : "False"; }

// Parse raises FormatException for text that is not a number in the given style (also empty text) and
// OverflowException for an integer out of range; TryParse returns false for both and leaves result at 0.
// Integers default to NumberStyles::Integer (white space and a leading sign); floating point to
// Float | AllowThousands. Floating-point overflow gives an infinity, as the class library does.
#define ZELVANE_NUMBER_PARSE(Name, Type, DefaultStyles)                                                         \
  namespace Name {                                                                                              \
  Type Parse(std::string_view text, NumberStyles styles, const CultureInfo& culture);                           \
  inline Type Parse(std::string_view text, const CultureInfo& culture) {                                        \
    return Parse(text, DefaultStyles, culture);                                                                 \
  }                                                                                                             \
  inline Type Parse(std::string_view text) { return Parse(text, DefaultStyles, CultureInfo::CurrentCulture()); } \
  bool TryParse(std::string_view text, NumberStyles styles, const CultureInfo& culture, Type& result);          \
  inline bool TryParse(std::string_view text, const CultureInfo& culture, Type& result) {                       \
    return TryParse(text, DefaultStyles, culture, result);                                                      \
  }                                                                                                             \
  inline bool TryParse(std::string_view text, Type& result) {                                                   \
    return TryParse(text, DefaultStyles, CultureInfo::CurrentCulture(), result);                                \
  }                                                                                                             \
  }

ZELVANE_NUMBER_PARSE(Int32, int32_t, NumberStyles::Integer)
ZELVANE_NUMBER_PARSE(Int64, int64_t, NumberStyles::Integer)
ZELVANE_NUMBER_PARSE(UInt32, uint32_t, NumberStyles::Integer)
ZELVANE_NUMBER_PARSE(UInt64, uint64_t, NumberStyles::Integer)
ZELVANE_NUMBER_PARSE(Single, float, NumberStyles::Float | NumberStyles::AllowThousands)
ZELVANE_NUMBER_PARSE(Double, double, NumberStyles::Float | NumberStyles::AllowThousands)
#undef ZELVANE_NUMBER_PARSE

namespace Float = Single;

}  // namespace System
