// The non-template members of the hierarchy section of Zelvane::C.
#include "framework/helpers/c.h"

namespace Zelvane {}  // namespace Zelvane
