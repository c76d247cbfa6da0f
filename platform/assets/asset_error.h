// The error a malformed asset file raises: it names the file and the field path inside it, so a content author
// can find the faulty value ("assets/Resources/Levels/Level 3.json: children[2].components[0].fields.speed: ...").
#pragma once

#include <string>

#include "platform/system/exceptions.h"

namespace Engine {

class AssetError : public System::Exception {
public:
  AssetError(std::string file, std::string fieldPath, std::string reason)
      : System::Exception(Compose(file, fieldPath, reason)),
        file_(std::move(file)), fieldPath_(std::move(fieldPath)), reason_(std::move(reason)) {}

  const std::string& File() const noexcept { return file_; }
  const std::string& FieldPath() const noexcept { return fieldPath_; }
  const std::string& Reason() const noexcept { return reason_; }
  const char* TypeName() const noexcept override { return "AssetError"; }

private:
  static std::string Compose(const std::string& file, const std::string& path, const std::string& reason) {
    return path.empty() ? file + ": " + reason : file + ": " + path + ": " + reason;
  }

  std::string file_;
  std::string fieldPath_;
  std::string reason_;
};

}  // namespace Engine
