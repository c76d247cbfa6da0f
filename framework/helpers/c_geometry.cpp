// The non-template members of the geometry section of Zelvane::C.
#include "framework/helpers/c.h"

namespace Zelvane {}  // namespace Zelvane
