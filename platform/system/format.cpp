// Composite format strings: items "{index[,alignment][:format]}" with "{{" and "}}" escapes.
#include "platform/system/format.h"

#include "platform/system/exceptions.h"

namespace System::detail {
namespace {

// Expands composite format strings in one left-to-right scan. Literal text is copied through,
// while an item is parsed into index, width and item format, after which the type-erased FormatArg
// turns its value into text that is padded and appended. Malformed input throws as soon as the
// scan reaches it, so the partial output is dropped. Enum arguments come back into this code
// through FormatEnumValue, which maps their few format letters onto the integer formatter.
constexpr const char* kBadFormat = "Input string was not in a correct format.";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatEnumValue(std::string_view name, int64_t number, int byteSize, std::string_view format,
                            const CultureInfo& culture) {
  // An empty name means the enum has no text for this value, so its number is printed instead.
  if (format.empty() || format == "G" || format == "g" || format == "F" || format == "f")
    return name.empty() ? FormatSigned(number, byteSize, {}, CultureInfo::InvariantCulture()) : std::string(name);
  if (format == "D" || format == "d") return FormatSigned(number, byteSize, {}, CultureInfo::InvariantCulture());
  // Lowercase "x" also gives capital digits, because "X" is passed on for both: 255 in a 4-byte
  // enum becomes "X8" and prints "000000FF".
  if (format == "X" || format == "x") {
    // The enum hex form is always as wide as the underlying type.
    return FormatSigned(number, byteSize, "X" + std::to_string(byteSize * 2), culture);
  }
  throw FormatException("Format String can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or \"d\".");
}

std::string FormatComposite(const CultureInfo& culture, std::string_view format, const FormatArg* args,
                            std::size_t count) {
  std::string out;
  // Sixteen bytes per argument is just a starting guess; the string still grows when needed.
  out.reserve(format.size() + 16 * count);
  size_t i = 0;
  const size_t n = format.size();
  while (i < n) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      throw FormatException(kBadFormat);
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // An item: index.
    ++i;
    if (i >= n || !IsDigit(format[i])) throw FormatException(kBadFormat);
    size_t index = 0;
    while (i < n && IsDigit(format[i])) {
      index = index * 10 + static_cast<size_t>(format[i] - '0');
      // Checked after each digit, so a long run of digits cannot overflow the index.
      if (index >= 1'000'000) throw FormatException(kBadFormat);
      ++i;
    }
    while (i < n && format[i] == ' ') ++i;
    // Alignment: positive pads on the left, negative on the right.
    long width = 0;
    bool leftAlign = false;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      if (i < n && format[i] == '-') {
        leftAlign = true;
        ++i;
      }
      if (i >= n || !IsDigit(format[i])) throw FormatException(kBadFormat);
      while (i < n && IsDigit(format[i])) {
        width = width * 10 + (format[i] - '0');
        if (width >= 1'000'000) throw FormatException(kBadFormat);
        ++i;
      }
      while (i < n && format[i] == ' ') ++i;
    }
    std::string itemFormat;
    if (i < n && format[i] == ':') {
      ++i;
      while (true) {
        if (i >= n) throw FormatException(kBadFormat);
        char f = format[i];
        if (f == '}') {
          // A doubled brace is read as a literal before a closing one, so "{0:X}}}" has the item
          // format "X}".
          if (i + 1 < n && format[i + 1] == '}') {
            itemFormat += '}';
            i += 2;
            continue;
          }
          break;
        }
        if (f == '{') {
          if (i + 1 < n && format[i + 1] == '{') {
            itemFormat += '{';
            i += 2;
            continue;
          }
          throw FormatException(kBadFormat);
        }
        itemFormat += f;
        ++i;
      }
    }
    if (i >= n || format[i] != '}') throw FormatException(kBadFormat);
    ++i;
    // Checked once the item has parsed completely, so a syntax error in it is reported ahead of a
    // bad index.
    if (index >= count)
      throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    std::string text = args[index].format(args[index].value, itemFormat, culture);
    size_t length = Utf16Length(text);
    // Text longer than the width is kept whole. With "{0,5}", a text of length 3 gets two spaces
    // in front; "{0,-5}" puts them behind.
    size_t pad = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
    if (!leftAlign) out.append(pad, ' ');
    out += text;
    if (leftAlign) out.append(pad, ' ');
  }
  return out;
}

}  // namespace System::detail
