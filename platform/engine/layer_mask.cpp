// The layer-name table.
#include "platform/engine/layer_mask.h"

#include <array>

#include "platform/system/exceptions.h"

namespace Engine {

namespace {

// Keeps one process-wide table of 32 names, built on first use, where a layer's number is its
// index and an empty string means unnamed.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> table;
    table[0] = "Default";
    table[1] = "TransparentFX";
    table[2] = "Ignore Raycast";
    table[4] = "Water";
    table[5] = "UI";
    return table;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  // Without this test an empty name would match the first unnamed slot, layer 3 in the built-in
  // table.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < 32; ++i) {
    // With duplicate names the lowest number wins.
    if (names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
  if (layer < 0 || layer > 31) throw System::ArgumentOutOfRangeException("layer", "A layer must be in 0..31.");
  Names()[static_cast<std::size_t>(layer)] = name;
}

void LayerMask::ResetLayerNames() {
  auto& names = Names();
  // Clears every slot first, so a custom name on layer 8 goes too.
  names.fill({});
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
}

}  // namespace Engine
