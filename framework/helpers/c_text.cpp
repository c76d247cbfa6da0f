// The non-template members of the text section of Zelvane::C.
#include "framework/helpers/c.h"

namespace Zelvane {}  // namespace Zelvane
