// The compiled form of a template or scene file: a flat tree of object descriptions with nested templates expanded,
// overrides applied and every reference path already resolved to a node, ready to be built many times.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/json_reader.h"
#include "platform/assets/type_registry.h"

namespace Engine {

// One field value as written in a file. `refs` holds the nodes its reference paths named, in read order.
struct FieldValueDef {
  const FieldInfo* field = nullptr;
  Json value;
  std::string file;
  std::string path;
  std::vector<int> refs;
};

struct ComponentDef {
  const SerialisedType* type = nullptr;
  std::vector<FieldValueDef> fields;  // applied in order: later values (overrides) win
};

struct TransformDef {
  std::array<float, 3> position{0, 0, 0};
  std::array<float, 3> rotation{0, 0, 0};  // Euler degrees
  std::array<float, 3> scale{1, 1, 1};
};

struct NodeDef {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  TransformDef transform;
  std::vector<ComponentDef> components;
  int parent = -1;
  std::vector<int> children;
};

// Nodes in pre-order: a parent always precedes its children. Node 0 is the root (for a scene, a placeholder whose
// children are the scene's root objects).
struct TemplateDef {
  std::string file;  // display name of the file
  std::vector<NodeDef> nodes;
};

// Compiles a template file (resource path "Levels/Level 1"), expanding nested templates. Raises AssetError on any
// fault; a missing file gives null.
std::shared_ptr<const TemplateDef> CompileTemplateFile(const std::string& resourcePath);
// Compiles a scene file's root object list.
std::shared_ptr<const TemplateDef> CompileSceneFile(const std::string& sceneName);
// Compiles a parsed template document (used by the above and by tests).
std::shared_ptr<const TemplateDef> CompileTemplateJson(const Json& document, const std::string& displayName,
                                                       const std::string& defaultRootName);

// Forgets compiled templates (tests that rewrite fixture files).
void ClearCompiledTemplates();

}  // namespace Engine
