// Every TweenExtension property shortcut in one include. Each component kind's members live in a header of their
// own in this folder, all reopening the inline namespace Zelvane::Tween::TweenExtension; add one include line
// here for a new one.
#pragma once

#include "framework/tween/shortcuts/tween_extension_rect_transform.h"
#include "framework/tween/shortcuts/tween_extension_transform.h"
