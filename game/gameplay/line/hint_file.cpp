// Reading and writing the hint-file text form.
#include "game/gameplay/line/hint_file.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/system/culture.h"
#include "platform/system/number.h"

namespace HintFile {

// The level goes in as plain digits without padding, so level 7 gives "hint7.txt".
std::string FileName(int level) { return "hint" + std::to_string(level) + ".txt"; }

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    std::size_t end = i;
    // The end > start test keeps the look-back inside the current line, so an empty line is not
    // searched for a carriage return. For "a\r\nb" the feed is at 2, end drops to 1, the part is
    // "a" and the next line starts at 3.
    if (end > start && text[end - 1] == '\r') --end;
    lines.emplace_back(text.substr(start, end - start));
    start = i + 1;
  }
  // The rest after the last line feed is added even when empty. Text that ends in a line feed
  // therefore gives one extra empty part, and empty text gives exactly one.
  lines.emplace_back(text.substr(start));
  return lines;
}

namespace {

// Walks the white-space separated tokens of a line; `take` returns false to stop.
template <typename Take>
void ForEachToken(std::string_view line, Take take) {
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    // Trailing white space ends here, so take never receives an empty token.
    if (at >= line.size()) break;
    std::size_t end = at;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    if (!take(line.substr(at, end - at))) return;
    at = end;
  }
}

// The token as a float; false when it is not a whole decimal number. A value too large for a float gives an
// infinity here (from_chars reports it as out of range).
bool ToFloat(std::string_view token, float& value) {
  const char* first = token.data();
  const char* last = token.data() + token.size();
  if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
  const auto [ptr, error] = std::from_chars(first, last, value);
  // from_chars leaves value untouched when it reports out of range, so the infinity is set by hand
  // for ParseLine's finite test to catch. The ptr test still refuses a token with other characters
  // after the number.
  if (error == std::errc::result_out_of_range && ptr == last) {
    value = std::numeric_limits<float>::infinity();
    return true;
  }
  // from_chars stops at the first character it cannot use and still reports success, so "1.5x" and
  // "1,5" are refused only by ptr == last. The words "inf" and "nan" do pass here; ParseLine turns
  // them away.
  return error == std::errc() && ptr == last;
}

// A token as it can be shown in a message: printable characters only, at most 24 of them.
std::string Shown(std::string_view token) {
  std::string shown;
  for (const char ch : token.substr(0, 24)) {
    // The cast matters because isprint is undefined for a negative char, which bytes above 127 can
    // be.
    shown += std::isprint(static_cast<unsigned char>(ch)) ? ch : '?';
  }
  if (token.size() > 24) shown += "...";
  return shown;
}

std::vector<Engine::Vector2> Pairs(const std::vector<float>& numbers) {
  std::vector<Engine::Vector2> points;
  points.reserve(numbers.size() / 2);
  // Testing i + 1 rather than size() - 1 avoids unsigned wrap-around on an empty list and drops an
  // unpaired last number: 1 2 3 gives just (1, 2).
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) points.push_back({numbers[i], numbers[i + 1]});
  return points;
}

constexpr std::size_t kProblemsShown = 3;

}  // namespace

ParsedLine ParseLine(std::string_view line) {
  ParsedLine parsed;
  std::size_t index = 0;
  // Returning true asks for the next token and false ends the walk, so problem describes the first
  // bad token. The index starts at 1: "4 5 x" reports number 3.
  ForEachToken(line, [&](std::string_view token) {
    ++index;
    float value = 0.0f;
    if (!ToFloat(token, value)) {
      parsed.problem = "number " + std::to_string(index) + " '" + Shown(token) + "' is not a number";
    } else if (!std::isfinite(value)) {
      parsed.problem = "number " + std::to_string(index) + " '" + Shown(token) + "' is not a finite number";
    } else {
      parsed.numbers.push_back(value);
      return true;
    }
    // Dropping the numbers read so far leaves Pairs nothing to build, which is how ReadLines comes
    // to leave the whole line out.
    parsed.numbers.clear();
    return false;
  });
  if (parsed.problem.empty() && parsed.numbers.size() % 2 != 0) {
    parsed.problem = "odd count of numbers (" + std::to_string(parsed.numbers.size()) + "): the last has no pair";
  }
  parsed.points = Pairs(parsed.numbers);
  return parsed;
}

LineFile ReadLines(const std::vector<std::string>& lines, const std::string& fileName) {
  LineFile file;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ParsedLine parsed = ParseLine(lines[i]);
    if (!parsed.problem.empty()) {
      // A line with an odd count of three or more is both reported here and kept below, while a
      // blank line gives neither a problem nor an entry. Blank lines still count towards the
      // number shown.
      file.problems.push_back(fileName + ": line " + std::to_string(i + 1) + ": " + parsed.problem);
    }
    if (!parsed.points.empty()) file.lines.push_back(std::move(parsed));
  }
  return file;
}

std::string LineFile::Summary() const {
  std::string text;
  for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) {
    if (i > 0) text += "; ";
    text += problems[i];
  }
  // The test also guards the unsigned subtraction. Five problems give the first three joined by ";
  // " and then " (and 2 more)".
  if (problems.size() > kProblemsShown) {
    text += " (and " + std::to_string(problems.size() - kProblemsShown) + " more)";
  }
  return text;
}

std::string Format(const std::vector<std::vector<Engine::Vector2>>& lines) {
  std::string text;
  for (const auto& line : lines) {
    for (const Engine::Vector2& point : line) {
      // The invariant culture keeps the decimal point whatever the device's language, which
      // ToFloat needs to read the number back.
      text += System::ToString(point.x, System::CultureInfo::InvariantCulture());
      text += ' ';
      text += System::ToString(point.y, System::CultureInfo::InvariantCulture());
      text += ' ';
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace HintFile
