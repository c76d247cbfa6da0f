// Text to numbers under number styles and a culture: white space, sign, thousands, decimal point and exponent.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/system/culture.h"
#include "platform/system/exceptions.h"
#include "platform/system/number.h"

namespace System {
namespace {

// Reads integers and floating-point numbers from text and reports failure either as an exception
// or as a false return. The macro at the end generates a Parse and a TryParse per numeric type,
// and both run the same ParseInteger or ParseFloating. Those parsers return an Outcome instead of
// throwing, and Raise turns it into an exception for Parse alone. Hex integers and the culture's
// NaN and infinity symbols are handled before the shared path; other text goes through Scan, which
// reduces it to a culture-free Scanned that std::from_chars can finish. No state is kept between
// calls.
constexpr const char* kBadNumber = "Input string was not in a correct format.";

// Only these six ASCII characters count here, so a no-break space in the text is not trimmed and
// makes the scan fail.
bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Removes word from the front of text, or leaves text untouched and returns false. An empty word
// must count as no match: the digit loop in Scan would otherwise accept an empty group separator
// again and again without moving forward.
bool ConsumeWord(std::string_view& text, std::string_view word) {
  if (word.empty() || !text.starts_with(word)) return false;
  text.remove_prefix(word.size());
  return true;
}

// Folds ASCII letters only. Other bytes must be identical, so a symbol outside ASCII matches only
// in its exact encoding.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The number in a neutral form: sign, digits with an optional '.', and an exponent.
struct Scanned {
  bool negative = false;
  std::string mantissa;  // digits, possibly one '.'
  int64_t exponent = 0;
  // Tells a lone decimal point from a number: "." fills the mantissa but leaves this false, and
  // Scan then rejects the text.
  bool hasDigits = false;
};

// Scans the whole text under the styles; false when any part does not fit.
bool Scan(std::string_view text, NumberStyles styles, const CultureInfo& culture, Scanned& out) {
  // White space is cut from both ends before anything else is read, so a trailing sign may be
  // followed by white space ("5- ") but not preceded by it ("5 -").
  if (HasStyle(styles, NumberStyles::AllowLeadingWhite))
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  if (HasStyle(styles, NumberStyles::AllowTrailingWhite))
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  bool parenthesis = false;
  if (HasStyle(styles, NumberStyles::AllowParentheses) && text.starts_with('(')) {
    if (!text.ends_with(')')) return false;
    text.remove_prefix(1);
    text.remove_suffix(1);
    parenthesis = true;
    out.negative = true;
  }
  bool signSeen = false;
  // Parentheses already mean negative, so no sign is read inside them: in "(-5)" the minus stays
  // in the text, no digit is found and the scan fails.
  if (HasStyle(styles, NumberStyles::AllowLeadingSign) && !parenthesis) {
    if (ConsumeWord(text, culture.negativeSign)) {
      out.negative = true;
      signSeen = true;
    } else if (ConsumeWord(text, culture.positiveSign)) {
      signSeen = true;
    }
  }
  bool pointSeen = false;
  // Takes digits, one decimal point and group separators until something else turns up. The point
  // is tried before the group separator, so a culture using the same symbol for both gets a
  // decimal point first. Separators need a digit before them and no point yet, but group sizes are
  // not checked: "1,234.5" and "12,34.5" both give the mantissa "1234.5".
  while (!text.empty()) {
    char c = text.front();
    if (IsDigit(c)) {
      out.mantissa += c;
      out.hasDigits = true;
      text.remove_prefix(1);
    } else if (!pointSeen && HasStyle(styles, NumberStyles::AllowDecimalPoint) &&
               ConsumeWord(text, culture.numberDecimalSeparator)) {
      pointSeen = true;
      out.mantissa += '.';
    } else if (!pointSeen && out.hasDigits && HasStyle(styles, NumberStyles::AllowThousands) &&
               ConsumeWord(text, culture.numberGroupSeparator)) {
      // group separators between integer digits are skipped
    } else {
      break;
    }
  }
  if (!out.hasDigits) return false;
  // The exponent is read from a copy, and text moves on only once a digit has been found. For "1e"
  // or "1e+" the 'e' therefore stays in text and the final emptiness check rejects the input.
  if (HasStyle(styles, NumberStyles::AllowExponent) && !text.empty() && (text.front() == 'e' || text.front() == 'E')) {
    std::string_view rest = text.substr(1);
    bool negativeExponent = false;
    if (ConsumeWord(rest, culture.negativeSign)) negativeExponent = true;
    else ConsumeWord(rest, culture.positiveSign);
    if (!rest.empty() && IsDigit(rest.front())) {
      int64_t exponent = 0;
      while (!rest.empty() && IsDigit(rest.front())) {
        // Stops accumulating once nine digits are held, while the remaining digits are still
        // consumed. The exponent stays below 1,000,000,000, so later sums in int64_t cannot
        // overflow.
        if (exponent < 100'000'000) exponent = exponent * 10 + (rest.front() - '0');
        rest.remove_prefix(1);
      }
      out.exponent = negativeExponent ? -exponent : exponent;
      text = rest;
    }
  }
  // At most one sign is accepted: a trailing one is looked for only when there was neither a
  // leading sign nor parentheses.
  if (!signSeen && !parenthesis && HasStyle(styles, NumberStyles::AllowTrailingSign)) {
    if (ConsumeWord(text, culture.negativeSign)) out.negative = true;
    else ConsumeWord(text, culture.positiveSign);
  }
  return text.empty();
}

// Format means the text does not fit the styles; Overflow means it was readable but the type
// cannot hold it, which for integers includes a nonzero fraction. ParseFloating does not return
// Overflow.
enum class Outcome { Ok, Format, Overflow };

template <class T>
Outcome ParseInteger(std::string_view text, NumberStyles styles, const CultureInfo& culture, T& result) {
  result = 0;
  // Hex text bypasses Scan, so signs, separators and exponents are not recognised, nor is a "0x"
  // prefix, because from_chars stops at the 'x'. Digits are read as the unsigned type and describe
  // the bit pattern: "FFFFFFFF" as int32_t gives -1.
  if (HasStyle(styles, NumberStyles::AllowHexSpecifier)) {
    if (HasStyle(styles, NumberStyles::AllowLeadingWhite))
      while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    if (HasStyle(styles, NumberStyles::AllowTrailingWhite))
      while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    if (text.empty()) return Outcome::Format;
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
    // from_chars consumes all matching digits even when the value is out of range, so too many
    // digits followed by a stray character report Overflow rather than Format.
    if (ptr != text.data() + text.size()) return ec == std::errc::result_out_of_range ? Outcome::Overflow : Outcome::Format;
    if (ec == std::errc::result_out_of_range) return Outcome::Overflow;
    result = static_cast<T>(bits);
    return Outcome::Ok;
  }
  Scanned s;
  if (!Scan(text, styles, culture, s)) return Outcome::Format;
  // Digits after a decimal point must be zeros, as must those a negative exponent removes.
  std::string integer;
  size_t point = s.mantissa.find('.');
  std::string whole = point == std::string::npos ? s.mantissa : s.mantissa.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : s.mantissa.substr(point + 1);
  // A positive exponent moves digits from the fraction to the whole part, then pads with zeros.
  // "1.5e3" takes "5" to make "15" and appends two zeros, giving 1500.
  if (s.exponent > 0) {
    // The cap keeps an input such as "1e999999999" from building a huge string. A nonzero digit
    // followed by hundreds of zeros is already far beyond the 20 digits of uint64_t.
    size_t move = static_cast<size_t>(std::min<int64_t>(s.exponent, 400));
    std::string taken = fraction.substr(0, std::min(move, fraction.size()));
    whole += taken;
    fraction.erase(0, taken.size());
    if (move > taken.size()) {
      // Zero is not padded, so "0e9" remains 0.
      size_t lead = whole.find_first_not_of('0');
      if (lead != std::string::npos) whole.append(move - taken.size(), '0');
    }
  } else if (s.exponent < 0) {
    // A negative exponent moves digits the other way: "1200e-2" splits into "12" and "00" and
    // gives 12, while "5e-1" leaves the whole part empty and "5" in the fraction.
    size_t move = static_cast<size_t>(std::min<int64_t>(-s.exponent, 400));
    size_t cut = whole.size() > move ? whole.size() - move : 0;
    fraction = whole.substr(cut) + fraction;
    whole.erase(cut);
  }
  // Checked after the shift, so "1.5e1" is 15 and "1.0" is 1, but "1.5" is an overflow and not a
  // format error.
  if (fraction.find_first_not_of('0') != std::string::npos) return Outcome::Overflow;
  size_t lead = whole.find_first_not_of('0');
  // Also covers an empty whole part, as in ".0", which from_chars would refuse.
  whole = lead == std::string::npos ? "0" : whole.substr(lead);
  using U = std::make_unsigned_t<T>;
  uint64_t magnitude = 0;
  auto [ptr, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), magnitude);
  if (ec == std::errc::result_out_of_range) return Outcome::Overflow;
  (void)ptr;
  if constexpr (std::is_signed_v<T>) {
    // The negative range reaches one further than the positive: for int32_t the limit is
    // 2147483648 with a minus and 2147483647 without.
    uint64_t limit = s.negative ? static_cast<uint64_t>(std::numeric_limits<T>::max()) + 1
                                : static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (magnitude > limit) return Outcome::Overflow;
    // Negating in unsigned arithmetic lets the minimum through: 0 - 2147483648 wraps, and the cast
    // to int32_t gives -2147483648 without a signed overflow.
    result = s.negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
  } else {
    // "-0" is accepted for unsigned types, while "-1" is an overflow.
    if (s.negative && magnitude != 0) return Outcome::Overflow;
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<U>::max())) return Outcome::Overflow;
    result = static_cast<T>(magnitude);
  }
  return Outcome::Ok;
}

template <class F>
Outcome ParseFloating(std::string_view text, NumberStyles styles, const CultureInfo& culture, F& result) {
  result = 0;
  // The trimmed copy serves only the symbol comparisons, which therefore ignore the styles. Scan
  // gets the original text and applies the white-space styles itself.
  std::string_view trimmed = text;
  while (!trimmed.empty() && IsWhite(trimmed.front())) trimmed.remove_prefix(1);
  while (!trimmed.empty() && IsWhite(trimmed.back())) trimmed.remove_suffix(1);
  // The culture's symbols for the special values, in any letter case.
  if (EqualsIgnoreCase(trimmed, culture.nanSymbol)) {
    result = std::numeric_limits<F>::quiet_NaN();
    return Outcome::Ok;
  }
  if (EqualsIgnoreCase(trimmed, culture.positiveInfinitySymbol) ||
      EqualsIgnoreCase(trimmed, culture.positiveSign + culture.positiveInfinitySymbol)) {
    result = std::numeric_limits<F>::infinity();
    return Outcome::Ok;
  }
  if (EqualsIgnoreCase(trimmed, culture.negativeInfinitySymbol)) {
    result = -std::numeric_limits<F>::infinity();
    return Outcome::Ok;
  }
  Scanned s;
  if (!Scan(text, styles, culture, s)) return Outcome::Format;
  std::string neutral = s.mantissa;
  // from_chars gets a digit on both sides of any point: ".5" becomes "0.5" and "5." becomes "5".
  // The mantissa cannot be empty here, since Scan succeeds only with a digit.
  if (neutral.front() == '.') neutral.insert(0, "0");
  if (neutral.back() == '.') neutral.pop_back();
  neutral += "e" + std::to_string(s.exponent);
  F value = 0;
  auto [ptr, ec] = std::from_chars(neutral.data(), neutral.data() + neutral.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // Too large gives an infinity, too small a zero.
    size_t point = s.mantissa.find('.');
    // Finds the power of ten of the first nonzero digit to tell overflow from underflow. "123e400"
    // has point 3 and lead 0, so 2 + 400 is positive and gives infinity; "0.005e-400" has point 1
    // and lead 4, so -3 - 400 gives zero.
    if (point == std::string::npos) point = s.mantissa.size();
    size_t lead = s.mantissa.find_first_not_of("0.");
    int64_t leadExponent = lead < point ? static_cast<int64_t>(point - lead) - 1 : -static_cast<int64_t>(lead - point);
    int64_t magnitude = leadExponent + s.exponent;
    value = magnitude > 0 ? std::numeric_limits<F>::infinity() : F(0);
  } else if (ec != std::errc()) {
    return Outcome::Format;
  }
  // The sign is applied last, so "-0" and negative values too small to represent yield negative
  // zero.
  result = s.negative ? -value : value;
  return Outcome::Ok;
}

// Passes value through on Ok; typeName only completes the overflow message.
template <class T>
T Raise(Outcome outcome, T value, const char* typeName) {
  if (outcome == Outcome::Format) throw FormatException(kBadNumber);
  if (outcome == Outcome::Overflow)
    throw OverflowException(std::string("Value was either too large or too small for an ") + typeName + ".");
  return value;
}

}  // namespace

// Parse throws on failure, while TryParse returns false and sets result to zero. Name becomes both
// the namespace and the type name in the overflow message.
#define ZELVANE_DEFINE_PARSE(Name, Type, Parser)                                                    \
  namespace Name {                                                                                  \
  Type Parse(std::string_view text, NumberStyles styles, const CultureInfo& culture) {              \
    Type value{};                                                                                   \
    Outcome outcome = Parser(text, styles, culture, value);                                         \
    return Raise(outcome, value, #Name);                                                            \
  }                                                                                                 \
  bool TryParse(std::string_view text, NumberStyles styles, const CultureInfo& culture, Type& result) { \
    Type value{};                                                                                   \
    if (Parser(text, styles, culture, value) != Outcome::Ok) {                                      \
      result = Type{};                                                                              \
      return false;                                                                                 \
    }                                                                                               \
    result = value;                                                                                 \
    return true;                                                                                    \
  }                                                                                                 \
  }

// Parser must be a single macro argument, so a template argument list containing a comma would be
// split by the preprocessor.
ZELVANE_DEFINE_PARSE(Int32, int32_t, ParseInteger<int32_t>)
ZELVANE_DEFINE_PARSE(Int64, int64_t, ParseInteger<int64_t>)
ZELVANE_DEFINE_PARSE(UInt32, uint32_t, ParseInteger<uint32_t>)
ZELVANE_DEFINE_PARSE(UInt64, uint64_t, ParseInteger<uint64_t>)
ZELVANE_DEFINE_PARSE(Single, float, ParseFloating<float>)
ZELVANE_DEFINE_PARSE(Double, double, ParseFloating<double>)
#undef ZELVANE_DEFINE_PARSE

}  // namespace System
