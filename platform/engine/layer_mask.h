// Layers: 32 numbered layers with a settable name table, and the bit mask over them.
#pragma once

#include <string>

namespace Engine {

struct LayerMask {
  int value = 0;

  // The layer's number, or -1 when no layer has this name.
  static int NameToLayer(const std::string& name);
  // The layer's name, "" when unnamed or outside 0..31.
  static std::string LayerToName(int layer);
  // Names a layer; raises System::ArgumentOutOfRangeException outside 0..31.
  static void SetLayerName(int layer, const std::string& name);
  // Restores the built-in table: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
  static void ResetLayerNames();
  // The mask of the named layers (unknown names are skipped).
  template <class... Names> static int GetMask(const Names&... names) {
    int mask = 0;
    ((mask |= MaskOf(NameToLayer(std::string(names)))), ...);
    return mask;
  }
  bool Contains(int layer) const noexcept { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }

private:
  static int MaskOf(int layer) noexcept { return layer < 0 ? 0 : (1 << layer); }
};

}  // namespace Engine
