// Component and settings-asset types the asset tests load from fixture files.
#pragma once

#include <string>
#include <vector>

#include "platform/assets/component_registration.h"
#include "platform/assets/scriptable_object.h"
#include "platform/engine/engine.h"

namespace AssetTests {

// The values are not consecutive on purpose of the tests' reach: "Fast" must become 5, which a
// reader that took the position in the list would get wrong.
enum class Mode { Slow = 0, Fast = 5 };
ZELVANE_ENUM(Mode, {"Slow", Mode::Slow}, {"Fast", Mode::Fast})

struct Limits {
  // A file may give just one member; the other keeps the default here. With {"max": 9}, min stays
  // -1.
  float min = -1.0f;
  float max = 1.0f;
};
inline void DescribeFields(Engine::FieldTable<Limits>& fields) {
  fields.Add("min", &Limits::min).Add("max", &Limits::max);
}

class Tuning : public Engine::ScriptableObject {
public:
  float gravity = 9.81f;
  std::string title = "default";
  Mode mode = Mode::Slow;
  std::vector<Limits> ranges;
  // Tells one load from two: a cached asset that is asked for again must still show 1.
  int enableCount = 0;
  void OnEnable() override { ++enableCount; }
};

// Holds one field for each kind of value the field tables handle, from plain numbers to references
// to objects, templates and settings assets.
class Probe : public Engine::MonoBehaviour {
public:
  float speed = 1.0f;
  int count = 0;
  bool flag = false;
  std::string label;
  Engine::Vector3 offset;
  Engine::Quaternion turn = Engine::Quaternion::identity();
  Engine::Color tint{0, 0, 0, 1};
  Mode mode = Mode::Slow;
  std::vector<int> steps;
  Limits limits;
  Engine::Ref<Engine::GameObject> target;
  Engine::Ref<Engine::Transform> rootTransform;
  Engine::Ref<Probe> buddy;
  std::vector<Engine::Ref<Engine::Transform>> path;
  Engine::TemplateRef<Engine::GameObject> spawn;
  Engine::Ref<Tuning> tuning;

  // What Awake saw: fields must already be set and the children built.
  float speedAtAwake = -1.0f;
  // -1 can't be a real child count, so it also shows that Awake has not run.
  int childCountAtAwake = -1;
  void Awake() override;

  static std::vector<std::string>& AwakeLog();
};

void RegisterProbeTypes();

}  // namespace AssetTests
