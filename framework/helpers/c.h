// The framework's static helper class. Its members come in sections, one header each; every section header is
// included inside the class body below, so overloads of one name may live in different sections. A new section
// adds its library includes here and one #include line inside the class.
#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "framework/helpers/multi_array.h"
#include "framework/helpers/ordered_dictionary.h"
#include "platform/engine/layer_mask.h"
#include "platform/math/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/system/exceptions.h"

// Library includes of the geometry, colours and text sections.
#include <array>
#include <initializer_list>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "platform/math/vector_int.h"
#include "platform/system/culture.h"
#include "platform/system/datetime.h"
#include "platform/system/format.h"
#include "platform/system/timespan.h"

// Library includes of the files, reflection, debug, network and hierarchy sections.
#include <array>
#include <exception>
#include "framework/helpers/network_status.h"
#include "framework/helpers/type_info.h"
#include "platform/async/routine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "platform/system/datetime.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/rect_transform.h"

// Library includes of the timing and bounds sections.
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include "framework/helpers/multi_array.h"
#include "platform/async/routine.h"
#include "platform/async/routine_scheduler.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/plane.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/math/vector_int.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"

namespace Engine {
class Sprite;
namespace UI {
class Button;
class Canvas;
}  // namespace UI
}  // namespace Engine

namespace Zelvane {

class C {
public:
  C() = delete;

#define ZELVANE_C_CLASS_BODY
#include "framework/helpers/c_collections.h"
#include "framework/helpers/c_geometry.h"
#include "framework/helpers/c_colors.h"
#include "framework/helpers/c_text.h"
#include "framework/helpers/c_files.h"
#include "framework/helpers/c_reflection.h"
#include "framework/helpers/c_debug.h"
#include "framework/helpers/c_network.h"
#include "framework/helpers/c_hierarchy.h"
#include "framework/helpers/c_timing.h"
#include "framework/helpers/c_bounds.h"
#undef ZELVANE_C_CLASS_BODY
};

}  // namespace Zelvane
