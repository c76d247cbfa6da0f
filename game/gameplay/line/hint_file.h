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

// The numbers of one line (leading and trailing white space ignored); parsing stops at the first token that is
// not a number.
std::vector<float> ParseNumbers(std::string_view line);

// The points of one line: numbers in pairs, a trailing odd number ignored.
std::vector<Engine::Vector2> ParsePoints(std::string_view line);

// The text of a hint file for the given lines of points: "x y x y ... " per line, each line ended by CRLF.
std::string Format(const std::vector<std::vector<Engine::Vector2>>& lines);

}  // namespace HintFile
