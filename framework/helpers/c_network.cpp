// The non-template members of the network section of Zelvane::C.
#include "framework/helpers/c.h"

namespace Zelvane {}  // namespace Zelvane
