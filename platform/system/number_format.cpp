// Numbers to text: decimal digit strings from integers and binary floating point, then the standard and custom
// numeric formats laid out over them.
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/system/culture.h"
#include "platform/system/exceptions.h"
#include "platform/system/number.h"

namespace System {
namespace {

constexpr const char* kBadFormat = "Format specifier was invalid.";

// A decimal value 0.d1d2d3... x 10^scale; `digits` has no trailing zeros and is empty for zero.
struct Number {
  // Kept even when the value is zero. Most layouts then drop the sign, but the round-trip form of
  // floating point still prints it.
  bool negative = false;
  std::string digits;
  // Position of the decimal point relative to the start of `digits`: 1200 is "12" with scale 4,
  // 1.5 is "15" with scale 1, and 0.05 is "5" with scale -1.
  int scale = 0;
  bool IsZero() const { return digits.empty(); }
};

// Restores the rule that `digits` has no trailing zeros after digits were loaded or rounded. The
// scale stays as it is because it counts from the front; only a value that became zero gets scale
// 0.
void StripTrailingZeros(Number& n) {
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  if (n.digits.empty()) n.scale = 0;
}

Number FromUnsigned(uint64_t value, bool negative) {
  Number n;
  n.negative = negative;
  if (value == 0) return n;
  n.digits = std::to_string(value);
  // The scale is taken before stripping, so the removed zeros still count: 1200 gives size 4, then
  // "12" with scale 4.
  n.scale = static_cast<int>(n.digits.size());
  StripTrailingZeros(n);
  return n;
}

// Parses std::to_chars scientific output "d[.ddd]e±xx" of a positive value.
Number FromScientific(const char* begin, const char* end, bool negative) {
  Number n;
  n.negative = negative;
  const char* e = static_cast<const char*>(std::memchr(begin, 'e', static_cast<size_t>(end - begin)));
  for (const char* p = begin; p < e; ++p)
    if (*p != '.') n.digits += *p;
  int exponent = 0;
  // std::from_chars accepts a leading '-' but not a '+', so the plus sign is stepped over here.
  std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);
  // to_chars puts one digit before the point while Number puts none, hence the extra 1: "1.5e-05"
  // becomes "15" with scale -4, that is 0.15 x 10^-4.
  n.scale = exponent + 1;
  size_t lead = n.digits.find_first_not_of('0');
  if (lead == std::string::npos) return Number{negative, {}, 0};
  n.digits.erase(0, lead);
  StripTrailingZeros(n);
  return n;
}

// The exact decimal expansion of a finite double (at most 767 significant digits).
Number ExactDigits(double value) {
  if (value == 0) return Number{std::signbit(value), {}, 0};
  char buffer[900];
  // The 780 fraction digits requested exceed the longest expansion, so nothing is rounded here and
  // later rounding sees the true binary value. 2.675 is stored as 2.67499999999999982..., so "F2"
  // gives 2.67. The buffer must hold these digits plus the point and exponent.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 780);
  return FromScientific(buffer, result.ptr, std::signbit(value));
}

template <class F>
Number ShortestDigits(F value) {
  if (value == 0) return Number{std::signbit(value), {}, 0};
  char buffer[64];
  // Without a precision, to_chars writes the fewest digits that read back to the same F. The
  // template keeps float at its own precision: 0.1f gives "1", where widening it to double first
  // would give many more digits.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  return FromScientific(buffer, result.ptr, std::signbit(value));
}

// Keeps `count` leading digits, rounding the rest half away from zero.
void RoundTo(Number& n, int count) {
  if (n.IsZero()) return;
  // A negative count means the cut lies more than one place ahead of the first digit, so the value
  // is below a tenth of the last kept unit and becomes zero: 0.05 at no decimals has scale -1 and
  // count -1.
  if (count < 0) {
    n.digits.clear();
    n.scale = 0;
    return;
  }
  // Nothing to cut off. This also guarantees that the digit at `count`, read next, exists.
  if (static_cast<size_t>(count) >= n.digits.size()) return;
  bool up = n.digits[static_cast<size_t>(count)] >= '5';
  n.digits.resize(static_cast<size_t>(count));
  // The carry runs left over nines. A count of 0 works too: 0.5 at no decimals keeps no digits,
  // rounds up and becomes "1" with scale 1.
  if (up) {
    int i = count - 1;
    while (i >= 0 && n.digits[static_cast<size_t>(i)] == '9') {
      n.digits[static_cast<size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      // All kept digits were nines, so the value gains a place: 9.99 at one decimal goes from "99"
      // to "00", then "100" with scale 2, which is 10.
      n.digits.insert(n.digits.begin(), '1');
      ++n.scale;
    } else {
      ++n.digits[static_cast<size_t>(i)];
    }
  }
  StripTrailingZeros(n);
}

// Any index outside the stored digits reads as '0'. This supplies both the stripped trailing zeros
// and, through negative indexes, the zeros right after the point in values such as 0.05.
char DigitAt(const Number& n, int index) {
  return index >= 0 && static_cast<size_t>(index) < n.digits.size() ? n.digits[static_cast<size_t>(index)] : '0';
}

std::string GroupDigits(const std::string& integer, const std::string& separator) {
  std::string out;
  size_t count = integer.size();
  for (size_t i = 0; i < count; ++i) {
    // Counts from the right end, so a separator goes in wherever a multiple of three digits is
    // left: 1234567 gets one before '2' and one before '5'. The input must be bare digits without
    // a sign.
    if (i > 0 && (count - i) % 3 == 0) out += separator;
    out += integer[i];
  }
  return out;
}

// "[-]int[.frac]" with `decimals` fraction digits of an already rounded number.
std::string FixedText(const Number& n, int decimals, bool group, const CultureInfo& culture) {
  // Digits beyond `decimals` are dropped without rounding, which is why callers run RoundTo first.
  // A scale of 0 or less yields no integer digits, and "0" stands in for them.
  std::string integer;
  for (int i = 0; i < n.scale; ++i) integer += DigitAt(n, i);
  if (integer.empty()) integer = "0";
  std::string out = group ? GroupDigits(integer, culture.numberGroupSeparator) : integer;
  if (decimals > 0) {
    out += culture.numberDecimalSeparator;
    for (int i = 0; i < decimals; ++i) out += DigitAt(n, n.scale + i);
  }
  return out;
}

std::string ExponentText(int exponent, int minDigits, bool alwaysSign, char e, const CultureInfo& culture) {
  std::string out(1, e);
  if (exponent < 0) {
    out += culture.negativeSign;
    exponent = -exponent;
  } else if (alwaysSign) {
    out += culture.positiveSign;
  }
  std::string digits = std::to_string(exponent);
  // The minimum width covers the digits only, not the sign: exponent 5 with three digits gives
  // "+005", and longer exponents are left whole.
  if (digits.size() < static_cast<size_t>(minDigits)) digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  return out + digits;
}

// The general form: plain digits, or scientific when the exponent is beyond `maxDigits` or below -4.
std::string GeneralText(const Number& n, int maxDigits, char e, const CultureInfo& culture) {
  std::string out;
  if (n.IsZero()) return "0";
  int position = n.scale;
  // The scale is one more than the scientific exponent, so -3 here is exponent -4. 0.0001 has
  // scale -3 and stays plain; 0.00001 has scale -4 and prints as 1E-05.
  bool scientific = position > maxDigits || position < -3;
  if (scientific) position = 1;
  size_t index = 0;
  if (position > 0) {
    // Places past the last stored digit are the stripped trailing zeros: "12" with scale 4 prints
    // 1200.
    for (int i = 0; i < position; ++i) out += index < n.digits.size() ? n.digits[index++] : '0';
  } else {
    out += '0';
  }
  // A position of 0 or less has already printed its leading "0". The loop below then adds the
  // zeros between the point and the first digit, three of them for 0.0001.
  if (index < n.digits.size() || position < 0) {
    out += culture.numberDecimalSeparator;
    for (int i = position; i < 0; ++i) out += '0';
    while (index < n.digits.size()) out += n.digits[index++];
  }
  if (scientific) out += ExponentText(n.scale - 1, 2, true, e, culture);
  return out;
}

struct Standard {
  char letter = 0;  // 0: not a standard format
  // -1 means no precision was written, which lets each format use its own default; an explicit 0
  // is a different request.
  int precision = -1;
};

// Decides between the two format families: one ASCII letter, alone or followed by digits, is
// standard, and the letter keeps its case. Everything else, such as "0.00", returns letter 0 and
// is laid out as a custom pattern. An empty format means 'G'.
Standard ParseStandard(std::string_view format) {
  Standard s;
  if (format.empty()) {
    s.letter = 'G';
    return s;
  }
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return s;
  if (format.size() == 1) {
    s.letter = c;
    return s;
  }
  int precision = 0;
  for (size_t i = 1; i < format.size(); ++i) {
    // More than nine precision digits also turn the text into a custom pattern, which keeps the
    // sum below within an int.
    if (format[i] < '0' || format[i] > '9' || i > 9) return s;
    precision = precision * 10 + (format[i] - '0');
  }
  s.letter = c;
  s.precision = precision;
  return s;
}

// A value that rounds to zero prints without a sign.
bool PrintsNegative(const Number& n) { return n.negative && !n.IsZero(); }

// Pass the number after rounding, since the zero test looks at its digits: -0.001 under "F2" has
// become zero and prints "0.00", not "-0.00".
std::string WithSign(const Number& n, std::string body, const CultureInfo& culture) {
  if (PrintsNegative(n)) return culture.negativeSign + body;
  return body;
}

// Standard formats shared by integers and floating point. `exact` holds all digits of the value.
std::string FormatStandardNumber(Number exact, Standard s, const CultureInfo& culture) {
  // Clearing this bit upper-cases an ASCII letter; ParseStandard lets only letters through.
  // `s.letter` itself keeps its case for the exponent mark.
  char upper = static_cast<char>(s.letter & ~0x20);
  switch (upper) {
    case 'F':
    case 'N': {
      int decimals = s.precision >= 0 ? s.precision : culture.numberDecimalDigits;
      // Scale plus decimals is the number of significant digits up to the last printed one: 1.256
      // has scale 1, so two decimals keep three digits and give 1.26.
      RoundTo(exact, exact.scale + decimals);
      return WithSign(exact, FixedText(exact, decimals, upper == 'N', culture), culture);
    }
    case 'P': {
      int decimals = s.precision >= 0 ? s.precision : culture.percentDecimalDigits;
      // Multiplies by 100 by moving the point, with no loss of digits, and has to come before
      // rounding: 0.1234 under "P1" becomes 12.34, then 12.3. Zero is skipped to keep its scale at
      // 0.
      if (!exact.IsZero()) exact.scale += 2;
      RoundTo(exact, exact.scale + decimals);
      std::string body = FixedText(exact, decimals, true, culture) + (culture.percentSpace ? " " : "") +
                         culture.percentSymbol;
      return WithSign(exact, body, culture);
    }
    case 'C': {
      int decimals = s.precision >= 0 ? s.precision : culture.currencyDecimalDigits;
      RoundTo(exact, exact.scale + decimals);
      const std::string digits = FixedText(exact, decimals, true, culture);
      std::string out;
      // The culture's pattern places the sign itself, so WithSign is not used. The choice is made
      // after rounding, so a negative amount that rounds to zero takes the positive pattern.
      for (char c : PrintsNegative(exact) ? culture.currencyNegativePattern : culture.currencyPositivePattern) {
        if (c == '$') out += culture.currencySymbol;
        else if (c == 'n') out += digits;
        else if (c == '-') out += culture.negativeSign;
        else out += c;
      }
      return out;
    }
    case 'E': {
      int decimals = s.precision >= 0 ? s.precision : 6;
      // One digit stands before the point, so decimals + 1 significant digits are kept. A carry
      // raises the scale, and the exponent below follows: 9.96 under "E1" gives 1.0E+001.
      RoundTo(exact, decimals + 1);
      std::string body(1, DigitAt(exact, 0));
      if (decimals > 0) {
        body += culture.numberDecimalSeparator;
        for (int i = 1; i <= decimals; ++i) body += DigitAt(exact, i);
      }
      body += ExponentText(exact.IsZero() ? 0 : exact.scale - 1, 3, true, s.letter, culture);
      return WithSign(exact, body, culture);
    }
    default: throw FormatException(kBadFormat);
  }
}

// --- Custom patterns ----------------------------------------------------------------------------------------

std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      size_t end = format.find(c, i + 1);
      // An unclosed quote takes the rest of the text as literal.
      i = end == std::string_view::npos ? format.size() : end;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(format.substr(std::min(start, format.size())));
  return sections;
}

struct Layout {
  int digitCount = 0;   // all digit placeholders
  int decimalPos = -1;  // placeholders before the decimal point
  int firstZero = -1;   // index of the first '0' placeholder
  int lastZero = 0;     // index after the last '0' placeholder
  bool groups = false;
  int scaleAdjust = 0;  // powers of ten: +2 per '%', -3 per scaling ','
  bool scientific = false;
};

// First pass over a section: it counts placeholders and collects scaling before any digit is
// written, because rounding depends on the totals. Emit then walks the same section again and
// produces the text.
Layout Analyze(std::string_view section) {
  Layout l;
  int groupPos = -1, groupCount = 0;
  for (size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    switch (c) {
      case '#': ++l.digitCount; break;
      case '0':
        // Records the placeholder's index before counting it, while `lastZero` is one past it.
        // From these Emit derives its minimum digits: "0.0#" has lastZero 2 and decimalPos 1, so
        // one fraction digit is forced.
        if (l.firstZero < 0) l.firstZero = l.digitCount;
        ++l.digitCount;
        l.lastZero = l.digitCount;
        break;
      case '.':
        if (l.decimalPos < 0) l.decimalPos = l.digitCount;
        break;
      case ',':
        // A comma's meaning depends on what follows it, so only the latest run is remembered, by
        // its placeholder index and length. If another comma turns up after more placeholders, the
        // earlier run was a grouping mark.
        if (l.digitCount > 0 && l.decimalPos < 0) {
          if (groupPos >= 0) {
            if (groupPos == l.digitCount) {
              ++groupCount;
              break;
            }
            l.groups = true;
          }
          groupPos = l.digitCount;
          groupCount = 1;
        }
        break;
      case '%': l.scaleAdjust += 2; break;
      case '\\': ++i; break;
      case '\'':
      case '"': {
        size_t end = section.find(c, i + 1);
        i = end == std::string_view::npos ? section.size() : end;
        break;
      }
      case 'E':
      case 'e': {
        size_t j = i + 1;
        if (j < section.size() && (section[j] == '+' || section[j] == '-')) ++j;
        // An 'E' marks an exponent only when a '0' follows, with an optional sign between;
        // otherwise it is literal text. The exponent's zeros are jumped over so that they do not
        // count as digit placeholders.
        if (j < section.size() && section[j] == '0') {
          l.scientific = true;
          while (j < section.size() && section[j] == '0') ++j;
          i = j - 1;
        }
        break;
      }
      default: break;
    }
  }
  if (l.decimalPos < 0) l.decimalPos = l.digitCount;
  if (groupPos >= 0) {
    // A run directly before the point scales by a thousand per comma; anywhere earlier it asks for
    // grouping. "0,," shows 12345678 as 12, "#,##0" only groups, and "#,##0," does both, showing
    // 1234567 as 1,235.
    if (groupPos == l.decimalPos)
      l.scaleAdjust -= groupCount * 3;
    else
      l.groups = true;
  }
  return l;
}

// Lays out one section over a rounded number; the sign is added by the caller.
std::string Emit(std::string_view section, const Layout& l, const Number& n, const CultureInfo& culture) {
  int intPlaces = l.decimalPos;
  // Everything from the first '0' to the point must be printed: "#,##0" forces one integer digit
  // and "0000" forces four, while "###" forces none and leaves zero blank.
  int minInt = l.firstZero >= 0 && l.firstZero < l.decimalPos ? l.decimalPos - l.firstZero : 0;
  int minFrac = l.lastZero > l.decimalPos ? l.lastZero - l.decimalPos : 0;
  int exponent = 0;
  // Integer digits (most significant first) and fraction digits.
  std::string integer, fraction;
  if (l.scientific) {
    for (int i = 0; i < intPlaces; ++i) integer += DigitAt(n, i);
    // The integer placeholders take the leading digits and the exponent makes up the rest: 1234
    // under "0.0E+0" is rounded to "12" with scale 4, so the exponent is 3 and the text 1.2E+3.
    if (!n.IsZero()) exponent = n.scale - intPlaces;
    for (int i = intPlaces; static_cast<size_t>(i) < n.digits.size(); ++i) fraction += n.digits[static_cast<size_t>(i)];
    size_t lead = integer.find_first_not_of('0');
    integer.erase(0, lead == std::string::npos ? integer.size() : lead);
  } else {
    for (int i = 0; i < n.scale; ++i) integer += DigitAt(n, i);
    // A negative scale stands for zeros between the point and the first digit, so 0.05 gets the
    // fraction "05".
    for (int i = n.scale < 0 ? n.scale : 0; i < 0; ++i) fraction += '0';
    for (size_t i = static_cast<size_t>(std::max(n.scale, 0)); i < n.digits.size(); ++i) fraction += n.digits[i];
  }
  while (fraction.size() < static_cast<size_t>(minFrac)) fraction += '0';
  int intLength = std::max(static_cast<int>(integer.size()), minInt);
  // Pads to the forced width, so 42 under "0000" becomes "0042". From here on `intLength` equals
  // the size of `integer`, which the position arithmetic below relies on.
  if (static_cast<int>(integer.size()) < intLength) integer.insert(0, static_cast<size_t>(intLength) - integer.size(), '0');

  std::string out;
  int placeholder = 0;  // index among digit placeholders
  bool fractionStarted = false;
  size_t fractionIndex = 0;
  auto emitIntegerPosition = [&](int position) {  // position: 0 = units
    // Positions beyond the available digits print nothing, which is how unused leading '#' places
    // vanish. A separator follows any digit that has a multiple of three digits after it.
    if (position < intLength) {
      out += integer[static_cast<size_t>(intLength - 1 - position)];
      if (l.groups && position > 0 && position % 3 == 0) out += culture.numberGroupSeparator;
    }
  };
  for (size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    switch (c) {
      case '#':
      case '0':
        if (placeholder < intPlaces) {
          int position = intPlaces - 1 - placeholder;
          if (placeholder == 0) {
            // A number wider than the pattern is not cut: the first placeholder also prints the
            // digits to its left. 1234567 under "#,##0" has four places, so "1,23" comes out here
            // before the '4'.
            for (int p = intLength - 1; p > position; --p) emitIntegerPosition(p);
          }
          emitIntegerPosition(position);
        } else if (fractionIndex < fraction.size()) {
          out += fraction[fractionIndex++];
        }
        ++placeholder;
        break;
      case '.':
        if (!fractionStarted) {
          fractionStarted = true;
          // With no placeholder before the point, the integer digits have to be written here: 12.5
          // under ".00" gives 12.50, while 0.5 gives .50.
          if (intPlaces == 0 && placeholder == 0 && intLength > 0) {
            for (int p = intLength - 1; p >= 0; --p) emitIntegerPosition(p);
          }
          // The separator appears only if fraction digits follow, so 5 under "0.##" prints as 5.
          if (!fraction.empty()) out += culture.numberDecimalSeparator;
        }
        break;
      case ',': break;
      case '%': out += culture.percentSymbol; break;
      case '\\':
        if (i + 1 < section.size()) out += section[++i];
        break;
      case '\'':
      case '"': {
        size_t end = section.find(c, i + 1);
        if (end == std::string_view::npos) end = section.size();
        out.append(section.substr(i + 1, end - i - 1));
        i = end;
        break;
      }
      case 'E':
      case 'e': {
        size_t j = i + 1;
        bool alwaysSign = false;
        if (j < section.size() && (section[j] == '+' || section[j] == '-')) alwaysSign = section[j++] == '+';
        if (l.scientific && j < section.size() && section[j] == '0') {
          int zeros = 0;
          while (j < section.size() && section[j] == '0') ++zeros, ++j;
          out += ExponentText(exponent, zeros, alwaysSign, c, culture);
          i = j - 1;
        } else {
          out += c;
        }
        break;
      }
      default: out += c; break;
    }
  }
  return out;
}

std::string FormatCustomNumber(Number n, std::string_view format, const CultureInfo& culture) {
  std::vector<std::string_view> sections = SplitSections(format);
  size_t index = 0;
  // The third section is for zero and the second for negative values; an empty second section
  // falls back to the first, where the sign is added.
  if (n.IsZero() && sections.size() >= 3) index = 2;
  else if (n.negative && !n.IsZero() && sections.size() >= 2 && !sections[1].empty()) index = 1;
  Layout l = Analyze(sections[index]);
  if (!n.IsZero()) {
    n.scale += l.scaleAdjust;
    // Scaling must be applied first, because the digits to keep depend on the new scale plus the
    // fraction placeholders. A scientific pattern instead keeps as many digits as it has
    // placeholders.
    int keep = l.scientific ? l.digitCount : n.scale + l.digitCount - l.decimalPos;
    RoundTo(n, keep);
    // A small value can become zero only through rounding: 0.001 under "0.0;-0.0;zero" prints
    // "zero". The layout is then read again because it belongs to the section, not to the number.
    if (n.IsZero() && sections.size() >= 3 && index != 2) {
      index = 2;
      l = Analyze(sections[index]);
    }
  }
  std::string body = Emit(sections[index], l, n, culture);
  // Only the first section gets an automatic minus; the second section shows whatever sign its own
  // text contains.
  if (index == 0 && n.negative && !n.IsZero()) return culture.negativeSign + body;
  return body;
}

std::string FormatInteger(bool negative, uint64_t magnitude, int byteSize, std::string_view format,
                          const CultureInfo& culture) {
  Standard s = ParseStandard(format);
  Number n = FromUnsigned(magnitude, negative);
  if (s.letter == 0) return FormatCustomNumber(n, format, culture);
  char upper = static_cast<char>(s.letter & ~0x20);
  switch (upper) {
    case 'G': {
      // Without a positive precision an integer prints all its digits and does not go scientific.
      // With one it can: 1234 under "G2" is rounded to "12" with scale 4 and prints 1.2E+03.
      if (s.precision <= 0) return WithSign(n, magnitude == 0 ? "0" : std::to_string(magnitude), culture);
      RoundTo(n, s.precision);
      return WithSign(n, GeneralText(n, s.precision, static_cast<char>(s.letter == 'g' ? 'e' : 'E'), culture), culture);
    }
    case 'D': {
      std::string digits = std::to_string(magnitude);
      if (s.precision > 0 && digits.size() < static_cast<size_t>(s.precision))
        digits.insert(0, static_cast<size_t>(s.precision) - digits.size(), '0');
      // The sign is added after padding and is not part of the width: -5 under "D3" gives -005.
      return negative && magnitude != 0 ? culture.negativeSign + digits : digits;
    }
    case 'X': {
      // Rebuilds the two's complement bits from the magnitude, then cuts them to the width of the
      // original type: -1 gives FFFF for a 16-bit type and FFFFFFFF for a 32-bit one. Eight bytes
      // skip the mask because shifting by 64 is undefined.
      uint64_t bits = negative ? 0 - magnitude : magnitude;
      if (byteSize < 8) bits &= (uint64_t{1} << (byteSize * 8)) - 1;
      char buffer[32];
      auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
      std::string digits(buffer, result.ptr);
      for (char& c : digits)
        if (s.letter == 'X' && c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
      if (s.precision > 0 && digits.size() < static_cast<size_t>(s.precision))
        digits.insert(0, static_cast<size_t>(s.precision) - digits.size(), '0');
      return digits;
    }
    default: return FormatStandardNumber(n, s, culture);
  }
}

template <class F>
std::string FormatFloating(F value, std::string_view format, const CultureInfo& culture) {
  constexpr bool isFloat = std::is_same_v<F, float>;
  // NaN and infinities are handled before the format is read: they have no digits to lay out, and
  // an invalid format does not raise an exception for them.
  if (std::isnan(value)) return culture.nanSymbol;
  if (std::isinf(value)) return value > 0 ? culture.positiveInfinitySymbol : culture.negativeInfinitySymbol;
  Standard s = ParseStandard(format);
  if (s.letter == 0) {
    Number n = ExactDigits(static_cast<double>(value));
    // This hides binary noise ahead of the pattern's own rounding, so results can differ from "F":
    // 2.675 becomes exactly 2.675 here and "0.00" prints 2.68, where "F2" prints 2.67.
    RoundTo(n, isFloat ? 7 : 15);
    return FormatCustomNumber(n, format, culture);
  }
  char upper = static_cast<char>(s.letter & ~0x20);
  char e = static_cast<char>(s.letter >= 'a' ? 'e' : 'E');
  if (upper == 'R' || (upper == 'G' && s.precision <= 0)) {
    Number n = ShortestDigits(value);
    // The limit grows with the digits the value needs: 1234567890123456 has 16 and stays plain,
    // while 10^15 has one digit and scale 16, above the limit of 15, and prints 1E+15.
    int maxDigits = std::max(static_cast<int>(n.digits.size()), isFloat ? 7 : 15);
    std::string body = GeneralText(n, maxDigits, e, culture);
    // Negative zero keeps its sign in the round-trip form.
    return n.negative ? culture.negativeSign + body : body;
  }
  if (upper == 'G') {
    Number n = ExactDigits(static_cast<double>(value));
    RoundTo(n, s.precision);
    return WithSign(n, GeneralText(n, s.precision, e, culture), culture);
  }
  if (upper == 'D' || upper == 'X') throw FormatException(kBadFormat);
  return FormatStandardNumber(ExactDigits(static_cast<double>(value)), s, culture);
}

}  // namespace

namespace detail {

std::string FormatSigned(int64_t value, int byteSize, std::string_view format, const CultureInfo& culture) {
  // Negating in unsigned arithmetic also covers the smallest int64_t, whose magnitude
  // 9223372036854775808 does not fit the signed type. `byteSize` still carries the caller's
  // original width, which the hexadecimal form needs.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return FormatInteger(value < 0, magnitude, byteSize, format, culture);
}

std::string FormatUnsigned(uint64_t value, int byteSize, std::string_view format, const CultureInfo& culture) {
  return FormatInteger(false, value, byteSize, format, culture);
}

}  // namespace detail

std::string ToString(double value, std::string_view format, const CultureInfo& culture) {
  return FormatFloating(value, format, culture);
}

// The value is passed on as float, not widened, so that the shortest digits and the seven-digit
// limit are chosen for single precision.
std::string ToString(float value, std::string_view format, const CultureInfo& culture) {
  return FormatFloating(value, format, culture);
}

}  // namespace System
