// Every TweenExtension property shortcut in one include. Each component kind's members live in a header of their
// own in this folder, all reopening the inline namespace Zelvane::Tween::TweenExtension; add one include line
// here for a new one.
#pragma once

#include "framework/tween/shortcuts/tween_extension_audio_source.h"
#include "framework/tween/shortcuts/tween_extension_camera.h"
#include "framework/tween/shortcuts/tween_extension_canvas_group.h"
#include "framework/tween/shortcuts/tween_extension_graphic.h"
#include "framework/tween/shortcuts/tween_extension_image.h"
#include "framework/tween/shortcuts/tween_extension_layout_element.h"
#include "framework/tween/shortcuts/tween_extension_light.h"
#include "framework/tween/shortcuts/tween_extension_line_renderer.h"
#include "framework/tween/shortcuts/tween_extension_material.h"
#include "framework/tween/shortcuts/tween_extension_outline.h"
#include "framework/tween/shortcuts/tween_extension_rect_transform.h"
#include "framework/tween/shortcuts/tween_extension_rigidbody.h"
#include "framework/tween/shortcuts/tween_extension_rigidbody2d.h"
#include "framework/tween/shortcuts/tween_extension_scroll_rect.h"
#include "framework/tween/shortcuts/tween_extension_sprite_renderer.h"
#include "framework/tween/shortcuts/tween_extension_text.h"
#include "framework/tween/shortcuts/tween_extension_trail_renderer.h"
#include "framework/tween/shortcuts/tween_extension_transform.h"
