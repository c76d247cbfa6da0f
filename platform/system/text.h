// Text helpers for UTF-8 std::string with the class library's UTF-16 view of lengths and indices, and the string
// operations ported code uses often. Case mapping and white space follow ASCII plus the Unicode white-space set.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace System {

// Number of UTF-16 code units the text has in the class library's strings. A code point above U+FFFF counts 2;
// each byte that is not part of a valid UTF-8 sequence counts 1 (it becomes one replacement character).
std::size_t Utf16Length(std::string_view utf8);

// Conversions; invalid input (bad UTF-8 bytes, lone surrogates) becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
std::string CodePointToUtf8(char32_t codePoint);
// The text with each invalid UTF-8 byte replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view utf8);

// Substring by UTF-16 units (start, length); ArgumentOutOfRangeException("startIndex"/"length") when out of range.
// A cut through a surrogate pair leaves a replacement character for the lone half.
std::string Utf16Substring(std::string_view utf8, std::size_t startIndex);
std::string Utf16Substring(std::string_view utf8, std::size_t startIndex, std::size_t length);

// Unicode White_Space, as the class library's Char.IsWhiteSpace.
bool IsWhiteSpace(char32_t c);

std::string ToUpperInvariant(std::string_view text);  // ASCII letters only
std::string ToLowerInvariant(std::string_view text);  // ASCII letters only
std::string Trim(std::string_view text);              // Unicode white space at both ends
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
std::string Trim(std::string_view text, std::string_view characters);  // any of the given ASCII characters

// Split on a separator; empty parts kept unless removeEmpty (as StringSplitOptions.RemoveEmptyEntries).
std::vector<std::string> Split(std::string_view text, char separator, bool removeEmpty = false);
std::vector<std::string> Split(std::string_view text, std::string_view separator, bool removeEmpty = false);

bool StartsWith(std::string_view text, std::string_view prefix);  // ordinal
bool EndsWith(std::string_view text, std::string_view suffix);    // ordinal
bool Contains(std::string_view text, std::string_view part);      // ordinal
bool EqualsIgnoreCase(std::string_view a, std::string_view b);    // ordinal, ASCII case folded
std::string Replace(std::string_view text, std::string_view oldValue, std::string_view newValue);

namespace String {
// A null text is an empty std::optional (or a null pointer).
inline bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
inline bool IsNullOrEmpty(const std::string& text) { return text.empty(); }
inline bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
inline bool IsNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }
bool IsNullOrWhiteSpace(std::string_view text);
inline bool IsNullOrWhiteSpace(const std::string& text) { return IsNullOrWhiteSpace(std::string_view(text)); }
inline bool IsNullOrWhiteSpace(const char* text) { return text == nullptr || IsNullOrWhiteSpace(std::string_view(text)); }
inline bool IsNullOrWhiteSpace(const std::optional<std::string>& text) {
  return !text || IsNullOrWhiteSpace(std::string_view(*text));
}
std::string Join(std::string_view separator, const std::vector<std::string>& parts);
inline const std::string Empty;
}  // namespace String

}  // namespace System
