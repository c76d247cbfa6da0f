// Hint files: packaged text files "hint<level>.txt", one hint line per text line, each a space-separated list of
// invariant decimal numbers taken in pairs as world points.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector2.h"

namespace HintFile {

// "hint" + level + ".txt".
std::string FileName(int level);

// Splits at every carriage return plus line feed; a bare line feed also ends a line, so a file whose carriage
// returns were lost still gives its lines. Always at least one (possibly empty) part, like a text split.
std::vector<std::string> SplitLines(std::string_view text);

// One line read strictly: every token must be a finite invariant decimal number. `problem` says what is wrong
// (the first token that is no such number, or an odd count of numbers); empty for a good line. On a bad token
// `numbers` and `points` are empty; on an odd count the points leave the last number out.
struct ParsedLine {
  std::vector<float> numbers;
  std::vector<Engine::Vector2> points;
  std::string problem;
};
ParsedLine ParseLine(std::string_view line);

// Every text line (as SplitLines gives them) with at least one point, in file order; a line with a bad token is left out.
// Each problem is described as "<fileName>: line <n>: <problem>".
struct LineFile {
  std::vector<ParsedLine> lines;
  std::vector<std::string> problems;
  // The first problems, and how many more there are, in one message; empty when there is none.
  std::string Summary() const;
};
LineFile ReadLines(const std::vector<std::string>& lines, const std::string& fileName);

// The text of a hint file for the given lines of points: "x y x y ... " per line, each line ended by CRLF.
std::string Format(const std::vector<std::vector<Engine::Vector2>>& lines);

}  // namespace HintFile
