// Facts about the device: model, name, operating system and a stable per-install identifier.
// Each may be overridden (tests, or to play as a given device).
#pragma once

#include <optional>
#include <string>

namespace Engine {

class SystemInfo {
public:
  static std::string deviceModel();            // the machine's product name, else "PC"
  static std::string deviceName();             // the host name
  static std::string operatingSystem();        // "Linux <kernel release>"
  // 32 lowercase hex digits made once from a random source and kept in "device_id" in the data folder.
  static std::string deviceUniqueIdentifier();
  // Whether the depth buffer runs from 1 at the near plane to 0 at the far plane. The software renderer keeps
  // a conventional one (false) unless told otherwise.
  static bool usesReversedZBuffer();

  static void SetDeviceModel(std::optional<std::string> value);
  static void SetDeviceName(std::optional<std::string> value);
  static void SetOperatingSystem(std::optional<std::string> value);
  static void SetDeviceUniqueIdentifier(std::optional<std::string> value);
  static void SetUsesReversedZBuffer(std::optional<bool> value);
  // Drops every override and the cached identifier (it is read from the data folder again).
  static void ResetOverrides();
};

}  // namespace Engine
