// The non-template members of the reflection section of Zelvane::C.
#include "framework/helpers/c.h"

namespace Zelvane {}  // namespace Zelvane
