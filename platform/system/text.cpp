// UTF-8/UTF-16 transcoding with replacement characters, UTF-16-indexed substrings and small string helpers.
#include "platform/system/text.h"

#include "platform/system/exceptions.h"

namespace System {
namespace {

// Converts between UTF-8 and UTF-16 and offers substring, trim, split, replace and join helpers on
// UTF-8 strings. DecodeAt is the common reader: length counting, conversion, sanitising and
// white-space trimming all step through the text by the byte length it reports, and AppendUtf8 is
// the matching writer. Utf16Substring goes through a full UTF-16 copy so that its indices count
// code units, whereas the search, split and case helpers work directly on bytes. The functions
// share no mutable state.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[pos]; returns the code point and its length. An invalid or truncated
// sequence, an overlong form, a surrogate or a value above U+10FFFF yields U+FFFD with length 1.
char32_t DecodeAt(std::string_view text, size_t pos, size_t& length) {
  // The cast to unsigned char keeps bytes from 0x80 up positive where char is signed, as the
  // comparisons and masks below require.
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[pos + k]); };
  unsigned char b0 = byte(0);
  // Set before any check, so each early return makes the caller advance by one byte. This
  // guarantees progress and lets decoding resume at the very next byte.
  length = 1;
  if (b0 < 0x80) return b0;
  size_t need;
  char32_t cp;
  char32_t min;
  // The lead byte gives the number of continuation bytes, its own payload bits and the smallest
  // code point that form may carry. For C3 A9 the payload 3 is shifted by six and joined with
  // 0x29, giving U+00E9.
  if ((b0 & 0xE0) == 0xC0) {
    need = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    need = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    need = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    return kReplacement;
  }
  if (pos + need >= text.size()) return kReplacement;  // truncated at the end
  for (size_t k = 1; k <= need; ++k) {
    unsigned char b = byte(k);
    if ((b & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (b & 0x3F);
  }
  // A value below min is an overlong form: C0 80 decodes to 0, below 0x80, so each of its two
  // bytes ends up as a separate U+FFFD.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  length = need + 1;
  return cp;
}

// Does no validation: a surrogate passed in would be written as three bytes of invalid UTF-8, so
// callers must filter first. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Byte length of the white space that starts (or ends) the text.
size_t LeadingWhite(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t length;
    char32_t cp = DecodeAt(text, pos, length);
    // An invalid byte decodes to U+FFFD, which is not white space, so it ends the run.
    if (!IsWhiteSpace(cp)) break;
    pos += length;
  }
  return pos;
}

// Returns the byte offset where the trailing white space starts, or the text size when there is
// none. DecodeAt can only read forward from the start of a sequence, hence the scan of the whole
// text. For "a b  " the run at 1 is ended by 'b' and the one at 3 is returned.
size_t TrailingWhiteStart(std::string_view text) {
  // Walk forward, remembering where the last run of white space began.
  size_t pos = 0, runStart = text.size();
  bool inRun = false;
  while (pos < text.size()) {
    size_t length;
    char32_t cp = DecodeAt(text, pos, length);
    bool white = IsWhiteSpace(cp);
    if (white && !inRun) runStart = pos;
    inRun = white;
    pos += length;
  }
  return inRun ? runStart : text.size();
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
  size_t count = 0, pos = 0;
  while (pos < utf8.size()) {
    size_t length;
    char32_t cp = DecodeAt(utf8, pos, length);
    // Must count exactly as Utf8ToUtf16 emits units, because the Utf16Substring overload without a
    // length derives its length from this count.
    count += cp >= 0x10000 ? 2 : 1;
    pos += length;
  }
  return count;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: a sequence of one to three bytes gives one unit and four bytes give two.
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    size_t length;
    char32_t cp = DecodeAt(utf8, pos, length);
    if (cp >= 0x10000) {
      // Splits the 20 bits left after the subtraction into two halves of ten. U+1F600 leaves
      // 0xF600, which gives D83D and DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    pos += length;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  // Only a starting size, since one unit can need up to three bytes and the string may still grow.
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t unit = utf16[i];
    // A high surrogate is joined only with a low one directly after it, and the extra ++i skips
    // that second half. Any other surrogate falls to the next branch and becomes U+FFFD.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::string CodePointToUtf8(char32_t codePoint) {
  std::string out;
  AppendUtf8(out, (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) ? kReplacement : codePoint);
  return out;
}

std::string SanitizeUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    size_t length;
    char32_t cp = DecodeAt(utf8, pos, length);
    AppendUtf8(out, cp);
    pos += length;
  }
  return out;
}

std::string Utf16Substring(std::string_view utf8, std::size_t startIndex) {
  size_t total = Utf16Length(utf8);
  // Checked before the subtraction below, which would wrap around otherwise. An index equal to the
  // length is allowed and gives an empty string.
  if (startIndex > total)
    throw ArgumentOutOfRangeException("startIndex", "startIndex cannot be larger than length of string.");
  return Utf16Substring(utf8, startIndex, total - startIndex);
}

std::string Utf16Substring(std::string_view utf8, std::size_t startIndex, std::size_t length) {
  std::u16string units = Utf8ToUtf16(utf8);
  if (startIndex > units.size())
    throw ArgumentOutOfRangeException("startIndex", "startIndex cannot be larger than length of string.");
  // Written as a subtraction because startIndex + length could wrap for a huge length; the check
  // above keeps the subtraction from going below zero.
  if (length > units.size() - startIndex)
    throw ArgumentOutOfRangeException("length", "Index and length must refer to a location within the string.");
  return Utf16ToUtf8(std::u16string_view(units).substr(startIndex, length));
}

bool IsWhiteSpace(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      // The range stops before U+200B, so the zero-width space is not white space here.
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string ToUpperInvariant(std::string_view text) {
  std::string out(text);
  // Bytes of multi-byte sequences lie outside 'a' to 'z', so they pass unchanged and the UTF-8
  // stays intact.
  for (char& c : out) c = UpperAscii(c);
  return out;
}

std::string ToLowerInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

std::string TrimStart(std::string_view text) { return std::string(text.substr(LeadingWhite(text))); }
std::string TrimEnd(std::string_view text) { return std::string(text.substr(0, TrailingWhiteStart(text))); }
std::string Trim(std::string_view text) {
  size_t start = LeadingWhite(text);
  // The end is searched in what remains after the front is cut. For text made only of white space
  // that is empty, and so is the result.
  std::string_view rest = text.substr(start);
  return std::string(rest.substr(0, TrailingWhiteStart(rest)));
}

std::string Trim(std::string_view text, std::string_view characters) {
  // Compares single bytes, so a non-ASCII character in the set would match parts of other
  // sequences. An empty set leaves the text unchanged.
  size_t start = text.find_first_not_of(characters);
  if (start == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(characters);
  return std::string(text.substr(start, end - start + 1));
}

std::vector<std::string> Split(std::string_view text, char separator, bool removeEmpty) {
  // The view points at the local parameter, which is enough because the parts are copied into
  // strings before the call returns.
  return Split(text, std::string_view(&separator, 1), removeEmpty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, bool removeEmpty) {
  std::vector<std::string> parts;
  // An empty separator would be found at start every time without advancing, so the text is
  // returned as one part instead.
  if (separator.empty()) {
    if (!(removeEmpty && text.empty())) parts.emplace_back(text);
    return parts;
  }
  size_t start = 0;
  // The part after the last separator is added before the loop ends, so "a," gives "a" and "", and
  // an empty text gives one empty part unless removeEmpty is set.
  while (true) {
    size_t at = text.find(separator, start);
    std::string_view part = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (!(removeEmpty && part.empty())) parts.emplace_back(part);
    if (at == std::string_view::npos) break;
    start = at + separator.size();
  }
  return parts;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

std::string Replace(std::string_view text, std::string_view oldValue, std::string_view newValue) {
  // An empty oldValue would match without moving start and the loop would not end.
  if (oldValue.empty()) throw ArgumentException("String cannot be of zero length.", "oldValue");
  std::string out;
  size_t start = 0;
  // Matches are taken from left to right without overlap, and inserted text is not searched again:
  // replacing "aa" with "a" in "aaa" gives "aa".
  while (true) {
    size_t at = text.find(oldValue, start);
    if (at == std::string_view::npos) break;
    out.append(text.substr(start, at - start));
    out.append(newValue);
    start = at + oldValue.size();
  }
  out.append(text.substr(start));
  return out;
}

namespace String {

// The leading run covers the whole text exactly when nothing else is in it; an empty text
// qualifies as 0 == 0.
bool IsNullOrWhiteSpace(std::string_view text) { return LeadingWhite(text) == text.size(); }

std::string Join(std::string_view separator, const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out.append(separator);
    out.append(parts[i]);
  }
  return out;
}

}  // namespace String
}  // namespace System
