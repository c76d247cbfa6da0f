// Reading and writing the hint-file text form.
#include "game/gameplay/line/hint_file.h"

#include <charconv>
#include <cctype>
#include <cstring>

#include "platform/system/culture.h"
#include "platform/system/number.h"

namespace HintFile {

std::string FileName(int level) { return "hint" + std::to_string(level) + ".txt"; }

// A carriage return is removed only right before a line feed. "a\r\nb\n" gives "a", "b" and "",
// since the text after the last break is added even when empty.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    std::size_t end = i;
    // The end > start test keeps the look back inside the current line; for a line feed at index
    // 0, end - 1 would wrap around.
    if (end > start && text[end - 1] == '\r') --end;
    lines.emplace_back(text.substr(start, end - start));
    start = i + 1;
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<float> ParseNumbers(std::string_view line) {
  std::vector<float> numbers;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    if (at >= line.size()) break;
    std::size_t end = at;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    const char* first = line.data() + at;
    const char* last = line.data() + end;
    if (*first == '+') ++first;  // from_chars takes no plus sign
    float value = 0.0f;
    const auto [ptr, error] = std::from_chars(first, last, value);
    // A token counts only if it is read to its end, so "1 2 3x 4" gives 1 and 2: "3x" ends the
    // parsing and the 4 is lost.
    if (error != std::errc() || ptr != last) break;
    numbers.push_back(value);
    at = end;
  }
  return numbers;
}

std::vector<Engine::Vector2> ParsePoints(std::string_view line) {
  const std::vector<float> numbers = ParseNumbers(line);
  std::vector<Engine::Vector2> points;
  points.reserve(numbers.size() / 2);
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) points.push_back({numbers[i], numbers[i + 1]});
  return points;
}

// The invariant culture keeps the decimal point that ParseNumbers expects. Since the last line
// also ends in CRLF, SplitLines returns one extra empty part: two lines come back as three, the
// last without points.
std::string Format(const std::vector<std::vector<Engine::Vector2>>& lines) {
  std::string text;
  for (const auto& line : lines) {
    for (const Engine::Vector2& point : line) {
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
