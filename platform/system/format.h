// Composite formatting as the class library does it: "{index[,alignment][:format]}" items, "{{" and "}}" escapes.
// Arguments print through System::Formatter<T>: numbers, bool, characters, strings, enums (by name where an
// `EnumName(value)` function is found next to the enum, else by number), std::optional (empty when none) and any
// type with ToString(format, culture), ToString(format) or ToString(). Specialize Formatter<T> for other types.
#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/system/culture.h"
#include "platform/system/number.h"
#include "platform/system/text.h"

namespace System {

// Specialize with: static std::string Format(const T& value, std::string_view format, const CultureInfo& culture);
// Declare the specialization before the first use that formats a T.
template <class T>
struct Formatter;

namespace detail {

template <class T>
concept HasFormatter = requires(const T& v, std::string_view f, const CultureInfo& c) {
  { Formatter<T>::Format(v, f, c) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasEnumName = std::is_enum_v<T> && requires(T v) {
  { EnumName(v) } -> std::convertible_to<std::string_view>;
};
template <class T>
concept HasToStringFormatCulture = requires(const T& v, std::string_view f, const CultureInfo& c) {
  { v.ToString(f, c) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasToStringFormat = requires(const T& v, std::string_view f) {
  { v.ToString(f) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasToString = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};

std::string FormatEnumValue(std::string_view name, int64_t number, int byteSize, std::string_view format,
                            const CultureInfo& culture);

template <class T>
std::string FormatValue(const T& value, std::string_view format, const CultureInfo& culture) {
  if constexpr (HasFormatter<T>) {
    return Formatter<T>::Format(value, format, culture);
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>) {
    return CodePointToUtf8(static_cast<char32_t>(value));
  } else if constexpr (NumericInteger<T> || std::is_floating_point_v<T>) {
    if constexpr (std::is_same_v<T, long double>)
      return ToString(static_cast<double>(value), format, culture);
    else
      return ToString(value, format, culture);
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    std::string_view name;
    if constexpr (HasEnumName<T>) name = EnumName(value);
    return FormatEnumValue(name, static_cast<int64_t>(static_cast<U>(value)), static_cast<int>(sizeof(U)), format,
                           culture);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    if constexpr (std::is_pointer_v<T>) {
      if (value == nullptr) return {};
    }
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, std::u16string>) {
    return Utf16ToUtf8(value);
  } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return {};
  } else if constexpr (HasToStringFormatCulture<T>) {
    return value.ToString(format, culture);
  } else if constexpr (HasToStringFormat<T>) {
    return format.empty() ? std::string(value.ToString(std::string_view{})) : std::string(value.ToString(format));
  } else if constexpr (HasToString<T>) {
    return value.ToString();
  } else {
    static_assert(sizeof(T) == 0, "no text form for this type: give it ToString() or specialize System::Formatter");
  }
}

template <class T>
std::string FormatValue(const std::optional<T>& value, std::string_view format, const CultureInfo& culture) {
  return value ? FormatValue(*value, format, culture) : std::string();
}

// One type-erased argument of a composite format.
struct FormatArg {
  const void* value;
  std::string (*format)(const void* value, std::string_view format, const CultureInfo& culture);
};

template <class T>
FormatArg MakeFormatArg(const T& value) {
  return FormatArg{&value, [](const void* v, std::string_view f, const CultureInfo& c) {
                     return FormatValue(*static_cast<const T*>(v), f, c);
                   }};
}

std::string FormatComposite(const CultureInfo& culture, std::string_view format, const FormatArg* args,
                            std::size_t count);

}  // namespace detail

namespace String {

// FormatException for a malformed format or an item index beyond the arguments.
template <class... A>
std::string Format(const CultureInfo& culture, std::string_view format, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    return detail::FormatComposite(culture, format, nullptr, 0);
  } else {
    const detail::FormatArg list[] = {detail::MakeFormatArg(args)...};
    return detail::FormatComposite(culture, format, list, sizeof...(A));
  }
}

// Formats in the current culture, as the class library's String.Format does.
template <class... A>
std::string Format(std::string_view format, const A&... args) {
  return Format(CultureInfo::CurrentCulture(), format, args...);
}

}  // namespace String

// The text form of one value, as a "{0}" item would print it.
template <class T>
std::string ToText(const T& value, std::string_view format = {},
                   const CultureInfo& culture = CultureInfo::CurrentCulture()) {
  return detail::FormatValue(value, format, culture);
}

}  // namespace System
