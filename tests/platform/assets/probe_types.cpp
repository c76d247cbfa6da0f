/*
 * Ties the keys used in asset files to the members of Probe and Tuning, and lets a Probe record
 * what it sees on waking. RegisterProbeTypes comes before loads that name these types; the asset
 * fixture calls it in its set-up. A key missing from the tables is reported as an unknown field.
 */
#include "probe_types.h"

namespace AssetTests {

ZELVANE_COMPONENT(Probe) {
  fields.Add("speed", &Probe::speed)
      .Add("count", &Probe::count)
      .Add("flag", &Probe::flag)
      .Add("label", &Probe::label)
      .Add("offset", &Probe::offset)
      .Add("turn", &Probe::turn)
      .Add("tint", &Probe::tint)
      .Add("mode", &Probe::mode)
      .Add("steps", &Probe::steps)
      .Add("limits", &Probe::limits)
      .Add("target", &Probe::target)
      .Add("rootTransform", &Probe::rootTransform)
      .Add("buddy", &Probe::buddy)
      .Add("path", &Probe::path)
      .Add("spawn", &Probe::spawn)
      .Add("tuning", &Probe::tuning);
}

ZELVANE_SETTINGS_ASSET(Tuning) {
  fields.Add("gravity", &Tuning::gravity)
      .Add("title", &Tuning::title)
      .Add("mode", &Tuning::mode)
      .Add("ranges", &Tuning::ranges);
}

void Probe::Awake() {
  speedAtAwake = speed;
  childCountAtAwake = static_cast<int>(transform()->childCount());
  // Falls back to the object's name, so a Probe without a label still leaves a readable entry.
  AwakeLog().push_back(label.empty() ? gameObject()->name() : label);
}

std::vector<std::string>& Probe::AwakeLog() {
  // Lives as long as the process, so entries pile up across tests unless the log is cleared, as
  // the fixture does.
  static std::vector<std::string> log;
  return log;
}

void RegisterProbeTypes() {
  ZELVANE_USE_COMPONENT(Probe);
  ZELVANE_USE_SETTINGS_ASSET(Tuning);
}

}  // namespace AssetTests
