// The error raised when code touches an object that is null or already destroyed.
#pragma once

#include "platform/system/exceptions.h"

namespace Engine {

class MissingReferenceException : public System::SystemException {
public:
  using System::SystemException::SystemException;
  const char* TypeName() const noexcept override { return "MissingReferenceException"; }
};

}  // namespace Engine
