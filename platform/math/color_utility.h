// Colour text: parsing "#RGB", "#RGBA", "#RRGGBB" and "#RRGGBBAA" hex forms.
#pragma once

#include <string_view>

#include "platform/math/color.h"

namespace Engine::ColorUtility {

// Parses a hex colour (either case) starting with '#'; alpha is 1 when absent. On failure returns false and sets
// `color` to (0, 0, 0, 0). Named colours are not accepted.
bool TryParseHtmlString(std::string_view text, Color& color);

}  // namespace Engine::ColorUtility
