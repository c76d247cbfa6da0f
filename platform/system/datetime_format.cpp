// DateTime text: standard and custom format patterns, exact parsing against a pattern, and general parsing.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/culture.h"
#include "platform/system/datetime.h"
#include "platform/system/exceptions.h"
#include "platform/system/timezone.h"

namespace System {
namespace {

// Converts date values to text and text back to date values through one pattern language. For
// output, a single-letter standard form is first expanded to a custom pattern, which FormatCustom
// walks token by token, appending text. For input, MatchCustom walks the same kind of pattern
// against the text and stores what it reads in a Parsed record, which Assemble then checks as a
// whole and turns into a value. Exact parsing runs that pair once with the caller's pattern, while
// general parsing runs it over a list of candidate patterns until one succeeds. The helpers share
// no mutable state; positions and results travel through reference parameters.
constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadDate = "String was not recognized as a valid DateTime.";

// Length of the run of equal characters starting at i, which is how patterns tell "M" from "MMMM".
// The caller must pass i < format.size(), since format[i] is read unconditionally.
size_t RepeatCount(std::string_view format, size_t i) {
  size_t n = 1;
  while (i + n < format.size() && format[i + n] == format[i]) ++n;
  return n;
}

// The width is a minimum: 5 with width 2 gives "05", while 2024 with width 3 stays "2024".
void AppendNumber(std::string& out, int64_t value, size_t width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*lld", static_cast<int>(width), static_cast<long long>(value));
  out += buffer;
}

// A quoted literal starting at format[i]; returns its text and moves i past the closing quote.
std::string QuotedLiteral(std::string_view format, size_t& i) {
  char quote = format[i];
  std::string text;
  size_t j = i + 1;
  for (; j < format.size() && format[j] != quote; ++j) {
    // A backslash inside the quotes takes the next character literally, so an escaped quote does
    // not end the literal.
    if (format[j] == '\\' && j + 1 < format.size()) ++j;
    text += format[j];
  }
  // No closing quote was found, so the pattern itself is malformed. This throws even while
  // parsing, where mismatched text only returns false.
  if (j >= format.size()) throw FormatException(kBadFormat);
  i = j + 1;
  return text;
}

// The offset a DateTime shows for "z" and "K": its own for Local values, the local zone's for the others.
TimeSpan DisplayOffset(const DateTime& value) {
  auto zone = TimeZoneInfo::Local();
  // A local time in a repeated hour has two possible offsets, so the daylight flag is passed along
  // to select one. Other kinds have their ticks read as UTC.
  if (value.Kind() == DateTimeKind::Local)
    return zone->GetUtcOffsetForLocal(value.Ticks(), value.IsAmbiguousDaylightSavingTime()).offset;
  return zone->GetUtcOffsetFromUtc(value.Ticks());
}

// Token length 1 writes "+5", 2 writes "+05" and 3 or more writes "+05:30"; the shorter forms drop
// the minutes.
void AppendOffset(std::string& out, TimeSpan offset, size_t tokenLength) {
  int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
  out += minutes < 0 ? '-' : '+';
  // The sign is already written, so the rest works on the magnitude. For -330 minutes this gives 5
  // and 30; dividing the negative number would put minus signs in both parts.
  if (minutes < 0) minutes = -minutes;
  if (tokenLength == 1) {
    out += std::to_string(minutes / 60);
  } else {
    AppendNumber(out, minutes / 60, 2);
    if (tokenLength >= 3) {
      out += ':';
      AppendNumber(out, minutes % 60, 2);
    }
  }
}

// Maps a standard format letter to its custom pattern. toUtc is only ever set to true, for 'U', so
// the caller must initialize it to false. An unknown letter throws.
std::string ExpandStandard(char c, const CultureInfo& culture, bool* toUtc) {
  switch (c) {
    case 'd': return culture.shortDatePattern;
    case 'D': return culture.longDatePattern;
    case 'f': return culture.longDatePattern + " " + culture.shortTimePattern;
    case 'F': return culture.longDatePattern + " " + culture.longTimePattern;
    case 'g': return culture.shortDatePattern + " " + culture.shortTimePattern;
    case 'G': return culture.shortDatePattern + " " + culture.longTimePattern;
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    // Separators are quoted because a bare ':' would be replaced by the culture's time separator.
    // The final K is what carries the kind into the text.
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    // GMT here, and Z in the 'u' form, are quoted text: they are written as they stand and do not
    // cause a conversion to UTC.
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return culture.shortTimePattern;
    case 'T': return culture.longTimePattern;
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'U':
      *toUtc = true;
      return culture.longDatePattern + " " + culture.longTimePattern;
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: throw FormatException(kBadFormat);
  }
}

// Returns a reference either to the invariant culture or to the argument, so the result must not
// outlive the culture passed in.
const CultureInfo& FormattingCulture(char standard, const CultureInfo& culture) {
  // The ISO and RFC forms are culture-independent.
  switch (standard) {
    case 'o': case 'O': case 'r': case 'R': case 's': case 'u': return CultureInfo::InvariantCulture();
    default: return culture;
  }
}

std::string FormatCustom(const DateTime& value, std::string_view format, const CultureInfo& culture) {
  std::string out;
  int year = value.Year(), month = value.Month(), day = value.Day(), hour = value.Hour();
  // Ticks within the current second, 0 to 9,999,999, which is exactly seven decimal digits.
  int64_t fraction = value.Ticks() % TimeSpan::TicksPerSecond;
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    // Run length of the current token. Cases whose character stands alone reset n to 1, so that
    // the shared step at the bottom of the loop consumes just that one character.
    size_t n = RepeatCount(format, i);
    switch (c) {
      case 'd':
        if (n <= 2) AppendNumber(out, day, n);
        else if (n == 3) out += culture.abbreviatedDayNames[static_cast<size_t>(value.DayOfWeek())];
        else out += culture.dayNames[static_cast<size_t>(value.DayOfWeek())];
        break;
      case 'M':
        if (n <= 2) AppendNumber(out, month, n);
        else if (n == 3) out += culture.abbreviatedMonthNames[static_cast<size_t>(month - 1)];
        else out += culture.monthNames[static_cast<size_t>(month - 1)];
        break;
      case 'y':
        // One or two letters show the year within its century: 2005 gives "5" for "y" and "05" for
        // "yy". Longer runs pad the full year, so year 5 under "yyyy" gives "0005".
        if (n <= 2) AppendNumber(out, year % 100, n);
        else AppendNumber(out, year, n);
        break;
      case 'h':
        // Maps 0 to 23 onto the 12-hour clock: 0 and 12 both show 12, and 13 shows 1.
        AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, n > 2 ? 2 : n);
        break;
      case 'H': AppendNumber(out, hour, n > 2 ? 2 : n); break;
      case 'm': AppendNumber(out, value.Minute(), n > 2 ? 2 : n); break;
      case 's': AppendNumber(out, value.Second(), n > 2 ? 2 : n); break;
      case 'f':
      case 'F': {
        if (n > 7) throw FormatException(kBadFormat);
        std::string digits;
        AppendNumber(digits, fraction, 7);
        // Cuts the seven digits down to n, truncating instead of rounding: 2,590,000 ticks is
        // "2590000", so "ff" shows "25".
        digits.resize(n);
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // An all-zero "F" fraction also drops the separator just before it.
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case 't': {
        const std::string& designator = hour < 12 ? culture.amDesignator : culture.pmDesignator;
        out += n == 1 ? designator.substr(0, 1) : designator;
        break;
      }
      case 'g': out += "A.D."; break;
      case 'K':
        // Z for Utc and a signed offset for Local; an Unspecified value writes nothing, so its
        // text carries no zone.
        if (value.Kind() == DateTimeKind::Utc) out += 'Z';
        else if (value.Kind() == DateTimeKind::Local) AppendOffset(out, DisplayOffset(value), 3);
        n = 1;
        break;
      case 'z': AppendOffset(out, DisplayOffset(value), n > 3 ? 3 : n); break;
      case ':': out += culture.timeSeparator; n = 1; break;
      case '/': out += culture.dateSeparator; n = 1; break;
      case '\'':
      // QuotedLiteral has already moved i past the closing quote, so continue must skip the i += n
      // below.
      case '"': out += QuotedLiteral(format, i); continue;
      case '%':
        // The percent sign writes nothing itself. It lets a lone custom token be written in two
        // characters: "%d" is the day number, whereas "d" is the standard short date.
        if (i + 1 >= format.size() || format[i + 1] == '%') throw FormatException(kBadFormat);
        n = 1;
        break;
      case '\\':
        if (i + 1 >= format.size()) throw FormatException(kBadFormat);
        out += format[i + 1];
        n = 2;
        break;
      default:
        out += c;
        n = 1;
        break;
    }
    i += n;
  }
  return out;
}

// --- Parsing -------------------------------------------------------------------------------------------------

struct Parsed {
  // -1 means the pattern supplied no such field, which lets Assemble tell a missing part from one
  // read as 0. If a pattern repeats a field, the later token overwrites the earlier one.
  int year = -1, month = -1, day = -1;
  int hour = 0, minute = 0, second = 0;
  // In ticks, already scaled to seven digits.
  int64_t fraction = 0;
  int dayOfWeek = -1;
  int designator = -1;  // 0 AM, 1 PM
  bool twelveHour = false;
  // Unset means the text named no zone; a stored 0 means an explicit Z or zero offset. Assemble
  // returns local time only when this is set.
  std::optional<int64_t> offsetTicks;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads greedily up to maxDigits. On success pos moves past the digits; with too few digits pos
// stays put, although value may have been overwritten. A minDigits of 0 accepts no digits at all
// and yields 0.
bool ReadDigits(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits, int64_t& value) {
  size_t n = 0;
  value = 0;
  while (n < maxDigits && pos + n < text.size() && IsDigit(text[pos + n])) {
    value = value * 10 + (text[pos + n] - '0');
    ++n;
  }
  if (n < minDigits) return false;
  pos += n;
  return true;
}

// Folds A to Z only, so the bytes of accented or non-Latin letters in culture names must match
// exactly.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool MatchesAt(std::string_view text, size_t pos, std::string_view word, bool ignoreCase) {
  // An empty word counts as no match, so an empty name or designator cannot be taken as found
  // without consuming text.
  if (word.empty() || pos + word.size() > text.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    char a = text[pos + k], b = word[k];
    if (ignoreCase ? LowerAscii(a) != LowerAscii(b) : a != b) return false;
  }
  return true;
}

// Longest name that matches at pos, case-insensitively; its index or -1.
template <size_t N>
int MatchName(std::string_view text, size_t& pos, const std::array<std::string, N>& names) {
  int best = -1;
  size_t bestLength = 0;
  for (size_t k = 0; k < N; ++k) {
    // The strict comparison also skips empty names and keeps the first of equally long matches.
    if (names[k].size() > bestLength && MatchesAt(text, pos, names[k], true)) {
      best = static_cast<int>(k);
      bestLength = names[k].size();
    }
  }
  if (best >= 0) pos += bestLength;
  return best;
}

// Reads a signed offset. Length 1 accepts one or two hour digits, longer tokens need exactly two,
// and from length 3 a colon and two minute digits must follow.
bool ReadOffset(std::string_view text, size_t& pos, size_t tokenLength, Parsed& p) {
  if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return false;
  bool negative = text[pos++] == '-';
  int64_t hours = 0, minutes = 0;
  if (!ReadDigits(text, pos, tokenLength == 1 ? 1 : 2, 2, hours)) return false;
  if (tokenLength >= 3) {
    if (pos >= text.size() || text[pos] != ':') return false;
    ++pos;
    if (!ReadDigits(text, pos, 2, 2, minutes)) return false;
  }
  if (hours > 14 || minutes > 59) return false;
  int64_t ticks = hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute;
  // The sign covers hours and minutes together: "-05:30" is stored as minus five and a half hours.
  p.offsetTicks = negative ? -ticks : ticks;
  return true;
}

// Consumes text as the pattern dictates and fills p. Returns false when the text does not fit,
// leaving p partly filled, so each attempt needs a fresh Parsed. Numeric ranges are mostly left to
// Assemble.
bool MatchCustom(std::string_view text, std::string_view format, const CultureInfo& culture, Parsed& p) {
  size_t pos = 0, i = 0;
  int64_t v = 0;
  while (i < format.size()) {
    char c = format[i];
    size_t n = RepeatCount(format, i);
    switch (c) {
      case 'd':
        if (n <= 2) {
          // A single letter accepts one or two digits, a double letter needs exactly two.
          if (!ReadDigits(text, pos, n, 2, v)) return false;
          p.day = static_cast<int>(v);
        } else {
          int k = MatchName(text, pos, n == 3 ? culture.abbreviatedDayNames : culture.dayNames);
          if (k < 0) return false;
          p.dayOfWeek = k;
        }
        break;
      case 'M':
        if (n <= 2) {
          if (!ReadDigits(text, pos, n, 2, v)) return false;
          p.month = static_cast<int>(v);
        } else {
          int k = MatchName(text, pos, n == 3 ? culture.abbreviatedMonthNames : culture.monthNames);
          if (k < 0) return false;
          p.month = k + 1;
        }
        break;
      case 'y':
        if (n <= 2) {
          if (!ReadDigits(text, pos, n, 2, v)) return false;
          // Two-digit years fall in the hundred years ending 2029.
          p.year = static_cast<int>(v <= 29 ? 2000 + v : 1900 + v);
        } else {
          // Three or more letters read exactly n digits, so "yyyyMMdd" can split "20240315"
          // without separators.
          if (!ReadDigits(text, pos, n, n, v)) return false;
          p.year = static_cast<int>(v);
        }
        break;
      case 'h':
      case 'H':
        if (!ReadDigits(text, pos, n > 2 ? 2 : n, 2, v)) return false;
        p.hour = static_cast<int>(v);
        if (c == 'h') p.twelveHour = true;
        break;
      case 'm':
        if (!ReadDigits(text, pos, n > 2 ? 2 : n, 2, v)) return false;
        p.minute = static_cast<int>(v);
        break;
      case 's':
        if (!ReadDigits(text, pos, n > 2 ? 2 : n, 2, v)) return false;
        p.second = static_cast<int>(v);
        break;
      case 'f':
      case 'F': {
        if (n > 7) return false;
        size_t start = pos;
        // 'f' demands all n digits, while 'F' accepts anything from none to n.
        if (!ReadDigits(text, pos, c == 'f' ? n : 0, n, v)) return false;
        // Scales to ticks by filling up to seven digits: "25" was two digits, so 25 is multiplied
        // by ten five times, giving 2,500,000 ticks or a quarter second.
        for (size_t k = pos - start; k < 7; ++k) v *= 10;
        p.fraction = v;
        break;
      }
      case 't': {
        std::string_view am = culture.amDesignator, pm = culture.pmDesignator;
        if (n == 1) {
          am = am.substr(0, 1);
          pm = pm.substr(0, 1);
        }
        if (MatchesAt(text, pos, am, true)) {
          p.designator = 0;
          pos += am.size();
        } else if (MatchesAt(text, pos, pm, true)) {
          p.designator = 1;
          pos += pm.size();
        } else {
          return false;
        }
        break;
      }
      case 'K':
        n = 1;
        // The zone is optional for K: when neither Z nor a sign follows, nothing is consumed and
        // offsetTicks stays unset.
        if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
          p.offsetTicks = 0;
          ++pos;
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
          if (!ReadOffset(text, pos, 3, p)) return false;
        }
        break;
      case 'z':
        if (!ReadOffset(text, pos, n > 3 ? 3 : n, p)) return false;
        break;
      case ':':
      case '/': {
        const std::string& separator = c == ':' ? culture.timeSeparator : culture.dateSeparator;
        if (!MatchesAt(text, pos, separator, false)) return false;
        pos += separator.size();
        n = 1;
        break;
      }
      case '\'':
      case '"': {
        std::string literal = QuotedLiteral(format, i);
        // The empty check is needed because MatchesAt rejects an empty word, whereas an empty pair
        // of quotes should simply match nothing.
        if (!literal.empty() && !MatchesAt(text, pos, literal, false)) return false;
        pos += literal.size();
        continue;
      }
      case '%':
        if (i + 1 >= format.size()) throw FormatException(kBadFormat);
        n = 1;
        break;
      case '\\':
        if (i + 1 >= format.size()) throw FormatException(kBadFormat);
        if (pos >= text.size() || text[pos] != format[i + 1]) return false;
        ++pos;
        n = 2;
        break;
      default:
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        n = 1;
        break;
    }
    i += n;
  }
  // Text left over after the pattern ends is a mismatch.
  return pos == text.size();
}

// Builds the value from parsed fields; false for an impossible date or time.
bool Assemble(const Parsed& p, DateTime& result) {
  int hour = p.hour;
  if (p.twelveHour || p.designator >= 0) {
    if (p.designator >= 0) {
      // With a designator the hour must fit a 12-hour clock, even if it was read by 'H'. 12 AM
      // becomes 0, 12 PM stays 12 and 3 PM becomes 15.
      if (hour > 12) return false;
      if (p.designator == 0 && hour == 12) hour = 0;
      if (p.designator == 1 && hour < 12) hour += 12;
    } else if (hour > 12) {
      return false;
    }
  }
  if (hour > 23 || p.minute > 59 || p.second > 59) return false;
  int year = p.year, month = p.month, day = p.day;
  // With no date part at all, as in a time-only pattern, today's local date is used. Otherwise a
  // missing year is the current one, and a missing month or day is 1.
  if (year < 0 && month < 0 && day < 0) {
    DateTime today = DateTime::Now();
    year = today.Year();
    month = today.Month();
    day = today.Day();
  } else {
    if (year < 0) year = DateTime::Now().Year();
    if (month < 0) month = 1;
    if (day < 0) day = 1;
  }
  // Year and month are checked before DaysInMonth uses them. Together these tests make an
  // impossible date such as 2023-02-29 return false here instead of throwing from the constructor.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  if (day > DateTime::DaysInMonth(year, month)) return false;
  DateTime value(year, month, day, hour, p.minute, p.second);
  value = value.AddTicks(p.fraction);
  // A weekday in the text must agree with the date: 2024-01-01 was a Monday, so "Tue" beside it
  // fails.
  if (p.dayOfWeek >= 0 && static_cast<int>(value.DayOfWeek()) != p.dayOfWeek) return false;
  // The offset is local minus UTC, so it is subtracted: 10:00 with +02:00 is 08:00 UTC.
  if (p.offsetTicks) {
    // A text with a zone offset names an instant; it comes back as local time.
    int64_t utc = value.Ticks() - *p.offsetTicks;
    // Near either end of the calendar the offset can push the instant out of range, so this is
    // tested before the constructor, which would throw.
    if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks) return false;
    result = DateTime(utc, DateTimeKind::Utc).ToLocalTime();
    return true;
  }
  result = value;
  return true;
}

// Returns false when the text does not fit, but throws for an empty or malformed pattern; the
// public callers rely on that difference.
bool TryExact(std::string_view text, std::string_view format, const CultureInfo& culture, DateTime& result) {
  if (format.empty()) throw FormatException(kBadFormat);
  std::string pattern;
  const CultureInfo* used = &culture;
  if (format.size() == 1) {
    bool toUtc = false;
    pattern = ExpandStandard(format[0], culture, &toUtc);
    // used points at either the caller's culture or the invariant one, and both outlive this call.
    used = &FormattingCulture(format[0], culture);
  } else {
    pattern = std::string(format);
  }
  Parsed p;
  if (!MatchCustom(text, pattern, *used, p)) return false;
  return Assemble(p, result);
}

std::string_view TrimWhite(std::string_view text) {
  auto white = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && white(text.front())) text.remove_prefix(1);
  while (!text.empty() && white(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string DateTime::ToString() const { return ToString("G", CultureInfo::CurrentCulture()); }

std::string DateTime::ToString(std::string_view format) const {
  return ToString(format, CultureInfo::CurrentCulture());
}

std::string DateTime::ToString(std::string_view format, const CultureInfo& culture) const {
  // An empty format means "G" when formatting, whereas exact parsing rejects it.
  if (format.empty()) format = "G";
  if (format.size() == 1) {
    bool toUtc = false;
    std::string pattern = ExpandStandard(format[0], culture, &toUtc);
    // The conversion must come before formatting, because FormatCustom writes the fields of the
    // value it is given.
    DateTime value = toUtc ? ToUniversalTime() : *this;
    return FormatCustom(value, pattern, FormattingCulture(format[0], culture));
  }
  return FormatCustom(*this, format, culture);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, const CultureInfo& culture,
                             DateTime& result) {
  // A bad pattern also becomes false here. Parsing goes into a local value, so the caller's result
  // is unchanged on failure.
  try {
    DateTime parsed;
    if (!TryExact(text, format, culture, parsed)) return false;
    result = parsed;
    return true;
  } catch (const FormatException&) {
    return false;
  }
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format, const CultureInfo& culture) {
  DateTime result;
  // This message is for text that does not fit; a malformed pattern has already thrown from
  // TryExact with the other message.
  if (!TryExact(text, format, culture, result)) throw FormatException(kBadDate);
  return result;
}

bool DateTime::TryParse(std::string_view text, const CultureInfo& culture, DateTime& result) {
  text = TrimWhite(text);
  const CultureInfo& invariant = CultureInfo::InvariantCulture();
  // Order decides ambiguous text: the culture's own forms come first, so "01/02/2024" follows its
  // day and month order before the invariant form is tried. The ISO forms appear with and without
  // a fraction because the '.' in the pattern is a literal that must be present in the text.
  const std::vector<std::pair<std::string, const CultureInfo*>> forms = {
      {culture.shortDatePattern + " " + culture.longTimePattern, &culture},
      {culture.shortDatePattern + " " + culture.shortTimePattern, &culture},
      {culture.shortDatePattern, &culture},
      {invariant.shortDatePattern + " " + invariant.longTimePattern, &invariant},
      {"yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK", &invariant},
      {"yyyy'-'MM'-'dd HH':'mm':'ss.FFFFFFFK", &invariant},
      {"yyyy'-'MM'-'dd'T'HH':'mm':'ssK", &invariant},
      {"yyyy'-'MM'-'dd HH':'mm':'ssK", &invariant},
      {"yyyy'-'MM'-'dd", &invariant},
  };
  for (const auto& [pattern, used] : forms) {
    // Fresh for each form, so fields read by a failed attempt cannot leak into the next.
    Parsed p;
    DateTime parsed;
    if (MatchCustom(text, pattern, *used, p) && Assemble(p, parsed)) {
      result = parsed;
      return true;
    }
  }
  return false;
}

bool DateTime::TryParse(std::string_view text, DateTime& result) {
  return TryParse(text, CultureInfo::CurrentCulture(), result);
}

DateTime DateTime::Parse(std::string_view text, const CultureInfo& culture) {
  DateTime result;
  if (!TryParse(text, culture, result)) throw FormatException(kBadDate);
  return result;
}

DateTime DateTime::Parse(std::string_view text) { return Parse(text, CultureInfo::CurrentCulture()); }

}  // namespace System
