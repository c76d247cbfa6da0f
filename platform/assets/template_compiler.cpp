// Turns template and scene files into TemplateDefs: checks every member, expands nested templates (with cycle
// detection), applies overrides and resolves reference paths to nodes, so building a copy later cannot fail.
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/assets/asset_paths.h"
#include "platform/assets/template_def.h"
#include "platform/engine/layer_mask.h"

namespace Engine {
namespace {

// The templates being compiled on this thread, outermost first, to detect nesting cycles.
thread_local std::vector<std::string> compileStack;

// Finished templates by resource path, shared by all threads; the mutex guards the map only. The
// definitions are const and held by shared_ptr, so a caller can go on using one after the map has
// dropped it.
struct DefCache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const TemplateDef>> defs;
};

DefCache& Cache() {
  static DefCache cache;
  return cache;
}

// Turns a misspelled member into an error instead of letting it be ignored. The reader made for
// the failure carries the member's own path, so the message points at the member and not at the
// object around it.
void RequireOnly(const JsonReader& in, std::initializer_list<std::string_view> allowed) {
  in.RequireObject();
  for (auto it = in.Value().begin(); it != in.Value().end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
      JsonReader(it.value(), in.File(), in.MemberPath(it.key())).Fail("unknown member");
    }
  }
}

// Takes either a list of exactly three numbers or an object with x, y and z. An object may leave
// axes out, and those read as 0: {"y": 2} gives 0, 2, 0.
std::array<float, 3> ReadTriple(const JsonReader& in) {
  std::array<float, 3> out{0, 0, 0};
  if (in.IsArray()) {
    if (in.Size() != 3) in.Fail("expected 3 numbers");
    for (std::size_t i = 0; i < 3; ++i) out[i] = in.At(i).Float();
    return out;
  }
  if (in.IsObject()) {
    RequireOnly(in, {"x", "y", "z"});
    const char* names[] = {"x", "y", "z"};
    for (std::size_t i = 0; i < 3; ++i) {
      if (auto v = in.Find(names[i])) out[i] = v->Float();
    }
    return out;
  }
  in.Fail("expected a list of 3 numbers");
}

// Bounds far beyond any scene: a value past them is a typing error, and the physics and drawing would lose the
// object (a float of 1e30 swallows every offset added to it).
constexpr float kMaxPosition = 100000.0f;
// A hundred full turns either way.
constexpr float kMaxRotationDegrees = 36000.0f;
constexpr float kMaxScale = 10000.0f;

std::array<float, 3> ReadBoundedTriple(const JsonReader& in, float bound) {
  const std::array<float, 3> values = ReadTriple(in);
  for (const float value : values) {
    // Written as a negated <= so that NaN fails as well: a comparison with NaN is false, and a
    // plain "> bound" would let it through. The bound itself is accepted.
    if (!(std::fabs(value) <= bound)) {
      std::ostringstream text;
      text << value << " lies outside -" << bound << ".." << bound;
      in.Fail(text.str());
    }
  }
  return values;
}

// Writes only the members present, so an override that gives just a position keeps the rotation
// and scale of the nested template. A member that is present replaces all three of its numbers.
void ReadTransform(const JsonReader& in, TransformDef& t) {
  RequireOnly(in, {"position", "rotation", "scale"});
  if (auto v = in.Find("position")) t.position = ReadBoundedTriple(*v, kMaxPosition);
  if (auto v = in.Find("rotation")) t.rotation = ReadBoundedTriple(*v, kMaxRotationDegrees);
  if (auto v = in.Find("scale")) t.scale = ReadBoundedTriple(*v, kMaxScale);
}

// A layer is written either as a name or as a number from 0 to 31; both end up as the number.
int ReadLayer(const JsonReader& in) {
  if (in.IsString()) {
    int layer = LayerMask::NameToLayer(in.String());
    if (layer < 0) in.Fail("unknown layer '" + in.String() + "'");
    return layer;
  }
  int layer = in.Int();
  if (layer < 0 || layer > 31) in.Fail("layer out of range 0..31");
  return layer;
}

// Keeps empty parts, so "A//B" gives "A", "", "B" and an empty path gives one empty part. Walk
// relies on this to reject such paths.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = path.find('/', start);
    parts.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// Fills a TemplateDef in two phases: Object appends nodes and notes each field value in pending_,
// then ResolveReferences checks those values against the finished tree. References cannot be
// resolved on the way, because a path may name an object that comes later in the file or that an
// override renames. The builder keeps a reference to the definition, which must outlive it.
class Builder {
public:
  explicit Builder(TemplateDef& def) : def_(def) {}

  // Adds the object and everything below it, and returns its node index. `scope` is the node where
  // reference paths written in this file start; it passes down unchanged, however deep the object
  // lies.
  int Object(const JsonReader& in, int parent, int scope, const std::string& defaultName) {
    in.RequireObject();
    // The "template" member alone makes an entry a nested instance. Such an entry ignores
    // defaultName: its root keeps the name from its template unless the overrides give another.
    if (in.Find("template")) return NestedInstance(in, parent, scope);
    RequireOnly(in, {"name", "tag", "layer", "active", "transform", "components", "children"});
    int index = AddNode(parent);
    // This reference holds only until the next node is added, since the vector may then move its
    // elements. Components do not add nodes, but children do, so `node` must not be used from the
    // children loop onwards.
    NodeDef& node = def_.nodes[index];
    node.name = defaultName;
    if (auto v = in.Find("name")) node.name = v->String();
    if (auto v = in.Find("tag")) node.tag = v->String();
    if (auto v = in.Find("layer")) node.layer = ReadLayer(*v);
    if (auto v = in.Find("active")) node.active = v->Bool();
    if (auto v = in.Find("transform")) ReadTransform(*v, node.transform);
    if (auto list = in.Find("components")) {
      for (std::size_t i = 0; i < list->Size(); ++i) Component(list->At(i), index, scope);
    }
    if (auto list = in.Find("children")) {
      for (std::size_t i = 0; i < list->Size(); ++i) Object(list->At(i), index, scope, "GameObject");
    }
    return index;
  }

  // Resolves every reference written in this file, now that the tree with all overrides stands.
  void ResolveReferences();

  const NodeDef& Node(int index) const { return def_.nodes[index]; }

  // Follows child names downwards from `from` and returns the node reached, or -1. A leading
  // "#root" stands for the start itself, so "#root/A" and "A" name the same node. Among siblings
  // with equal names the first wins. Empty parts fail, which rules out "", "A/" and "A//B".
  int Walk(int from, const std::string& path) const {
    auto parts = SplitPath(path);
    std::size_t i = 0;
    if (!parts.empty() && parts[0] == "#root") ++i;
    int current = from;
    for (; i < parts.size(); ++i) {
      if (parts[i].empty()) return -1;
      int next = -1;
      for (int child : def_.nodes[current].children) {
        if (def_.nodes[child].name == parts[i]) { next = child; break; }
      }
      if (next < 0) return -1;
      current = next;
    }
    return current;
  }

private:
  // Locates a field value by indices rather than by pointer, because the node, component and field
  // vectors may all still grow while entries wait here.
  struct Pending {
    int node;
    std::size_t component;
    std::size_t field;
    int scope;
  };

  // Appends a node and links it to its parent in both directions; -1 makes a root. Appending may
  // move all nodes, so references into def_.nodes do not survive this call.
  int AddNode(int parent) {
    int index = static_cast<int>(def_.nodes.size());
    def_.nodes.emplace_back();
    def_.nodes[index].parent = parent;
    if (parent >= 0) def_.nodes[parent].children.push_back(index);
    return index;
  }

  void Component(const JsonReader& in, int node, int scope) {
    RequireOnly(in, {"type", "fields"});
    JsonReader typeIn = in["type"];
    std::string typeName = typeIn.String();
    const SerialisedType* type = TypeRegistry::FindComponent(typeName);
    if (!type) typeIn.Fail("unknown component type '" + typeName + "'");
    def_.nodes[node].components.push_back(ComponentDef{type, {}});
    std::size_t componentIndex = def_.nodes[node].components.size() - 1;
    if (auto fields = in.Find("fields")) AddFields(*fields, node, componentIndex, scope);
  }

  // Appends the values and never replaces earlier ones of the same field, since the order of the
  // list is what lets overrides win. Each value carries the file and path it was written at, so a
  // fault is still reported there after the value has been copied into another template.
  void AddFields(const JsonReader& in, int node, std::size_t componentIndex, int scope) {
    in.RequireObject();
    for (auto it = in.Value().begin(); it != in.Value().end(); ++it) {
      ComponentDef& component = def_.nodes[node].components[componentIndex];
      std::string path = in.MemberPath(it.key());
      const FieldInfo* field = component.type->fields->Find(it.key());
      if (!field) throw AssetError(def_.file, path, "unknown field of " + component.type->name);
      component.fields.push_back(FieldValueDef{field, it.value(), def_.file, std::move(path), {}});
      pending_.push_back(Pending{node, componentIndex, component.fields.size() - 1, scope});
    }
  }

  // Compiles the nested template by itself, then copies its nodes to the end of this tree. Its own
  // references are already resolved inside it, so they are only shifted and not queued in
  // pending_.
  int NestedInstance(const JsonReader& in, int parent, int scope) {
    RequireOnly(in, {"template", "overrides"});
    JsonReader pathIn = in["template"];
    std::string path = pathIn.String();
    if (!AssetPaths::IsSafeRelativePath(path)) pathIn.Fail("not a valid resource path '" + path + "'");
    // This check has to come before the compile call: a template still being compiled is not in
    // the cache yet, so a cycle would recurse without end. If A nests B and B nests A, the message
    // shows "A -> B -> A".
    if (std::find(compileStack.begin(), compileStack.end(), path) != compileStack.end()) {
      std::string chain;
      for (const auto& p : compileStack) chain += p + " -> ";
      pathIn.Fail("cycle of nested templates: " + chain + path);
    }
    auto nested = CompileTemplateFile(path);
    if (!nested) pathIn.Fail("template '" + path + "' not found");

    // Indices inside the nested template start at 0 and move up by the number of nodes already
    // here. With 5 nodes present, its node 2 with parent 0 becomes node 7 with parent 5, and a
    // reference to node 3 becomes 8. Only its root, which has no parent, is attached to `parent`.
    int offset = static_cast<int>(def_.nodes.size());
    for (const NodeDef& source : nested->nodes) {
      NodeDef copy = source;
      copy.parent = source.parent < 0 ? parent : source.parent + offset;
      for (int& child : copy.children) child += offset;
      for (auto& component : copy.components) {
        for (auto& value : component.fields) {
          for (int& ref : value.refs) ref += offset;
        }
      }
      def_.nodes.push_back(std::move(copy));
    }
    if (parent >= 0) def_.nodes[parent].children.push_back(offset);
    // Overrides come last because they search and change the copied nodes. They get the outer
    // file's scope, so reference paths written in them start in the outer file and not in the
    // nested template.
    if (auto overrides = in.Find("overrides")) Override(*overrides, offset, scope);
    return offset;
  }

  // Changes only what the entry names. Child paths are walked using the names in force at that
  // moment, so a child renamed by one entry is found under its new name by later ones. References
  // of the nested template are indices by now and survive renaming.
  void Override(const JsonReader& in, int node, int scope) {
    RequireOnly(in, {"name", "tag", "layer", "active", "transform", "components", "children"});
    if (auto v = in.Find("name")) def_.nodes[node].name = v->String();
    if (auto v = in.Find("tag")) def_.nodes[node].tag = v->String();
    if (auto v = in.Find("layer")) def_.nodes[node].layer = ReadLayer(*v);
    if (auto v = in.Find("active")) def_.nodes[node].active = v->Bool();
    if (auto v = in.Find("transform")) ReadTransform(*v, def_.nodes[node].transform);
    // Unlike the component list of a plain object, this is an object keyed by component, and each
    // entry holds the fields directly. It can only set fields of components that exist, not add
    // any.
    if (auto components = in.Find("components")) {
      components->RequireObject();
      for (auto it = components->Value().begin(); it != components->Value().end(); ++it) {
        JsonReader entry(it.value(), in.File(), components->MemberPath(it.key()));
        AddFields(entry, node, FindComponent(entry, node, it.key()), scope);
      }
    }
    if (auto children = in.Find("children")) {
      children->RequireObject();
      for (auto it = children->Value().begin(); it != children->Value().end(); ++it) {
        JsonReader entry(it.value(), in.File(), children->MemberPath(it.key()));
        int target = it.key().empty() ? -1 : Walk(node, it.key());
        // A path such as "#root" leads back to the node itself and is refused; the node's own
        // values belong directly in this entry.
        if (target < 0 || target == node) entry.Fail("no object at path '" + it.key() + "'");
        Override(entry, target, scope);
      }
    }
  }

  // "Type" is the first component of that type on the node, "Type[1]" the second.
  std::size_t FindComponent(const JsonReader& at, int node, const std::string& key) {
    std::string typeName = key;
    std::size_t wanted = 0;
    // For "Type[12]" the bracket is at 4 and the size is 8, so the digits are the 8 - 4 - 2 = 2
    // characters from position 5, "12".
    if (auto open = key.find('['); open != std::string::npos && key.back() == ']') {
      typeName = key.substr(0, open);
      std::string digits = key.substr(open + 1, key.size() - open - 2);
      // With digits only and no more than six of them, std::stoul below can neither throw nor
      // overflow.
      if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
          digits.size() > 6) {
        at.Fail("bad component index in '" + key + "'");
      }
      wanted = static_cast<std::size_t>(std::stoul(digits));
    }
    const auto& components = def_.nodes[node].components;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < components.size(); ++i) {
      // The counter moves only on a component of the right type, because && skips the right side
      // otherwise. For index 1 the first match compares 0 and moves on, the second compares 1 and
      // is returned.
      if (components[i].type->name == typeName && seen++ == wanted) return i;
    }
    at.Fail("no component '" + key + "' on object '" + def_.nodes[node].name + "'");
  }

  TemplateDef& def_;
  std::vector<Pending> pending_;
};

// Checks a field value's kinds and records the node each of its reference paths names.
class ValidationContext : public ReadContext {
public:
  ValidationContext(const Builder& builder, int scope, std::vector<int>& refs)
      : builder_(builder), scope_(scope), refs_(refs) {}

  // No live objects exist at compile time, so the result is a null pointer and the outcome is the
  // node index added to refs_. The order of the calls is the order of the indices.
  GameObject* ResolveObject(const JsonReader& at, const std::string& path) override {
    int node = path.empty() ? -1 : builder_.Walk(scope_, path);
    if (node < 0) at.Fail("no object at path '" + path + "'");
    refs_.push_back(node);
    last_ = node;
    return nullptr;
  }

  // Answers for the object resolved last, so it has to follow the ResolveObject call it belongs
  // to; before any such call it gives false. It looks at component types, as there are no
  // instances to ask.
  bool ResolvedObjectHas(bool (*matches)(const SerialisedType& type)) override {
    if (last_ < 0) return false;
    for (const auto& component : builder_.Node(last_).components) {
      if (matches(*component.type)) return true;
    }
    return false;
  }

private:
  const Builder& builder_;
  int scope_;
  std::vector<int>& refs_;
  int last_ = -1;
};

// Runs once the tree is complete: the context holds a reference to the value's refs, which adding
// nodes or fields could move. Every queued value is validated, including one that a later override
// replaces.
void Builder::ResolveReferences() {
  for (const Pending& p : pending_) {
    FieldValueDef& value = def_.nodes[p.node].components[p.component].fields[p.field];
    value.refs.clear();
    ValidationContext ctx(*this, p.scope, value.refs);
    value.field->validate(JsonReader(value.value, value.file, value.path), ctx);
  }
}

// Keeps a path on compileStack for as long as its compilation runs and takes it off on an
// exception too, so a failed template is not mistaken for a cycle next time. A copy would pop an
// entry twice, hence no copying.
struct StackEntry {
  explicit StackEntry(std::string path) { compileStack.push_back(std::move(path)); }
  ~StackEntry() { compileStack.pop_back(); }
  StackEntry(const StackEntry&) = delete;
  StackEntry& operator=(const StackEntry&) = delete;
};

}  // namespace

// The root is added first and so becomes node 0, which is also the scope for reference paths. This
// holds when the document is itself a nested instance, whose copied root then lands at offset 0.
std::shared_ptr<const TemplateDef> CompileTemplateJson(const Json& document, const std::string& displayName,
                                                       const std::string& defaultRootName) {
  auto def = std::make_shared<TemplateDef>();
  def->file = displayName;
  Builder builder(*def);
  builder.Object(JsonReader(document, def->file), -1, 0, defaultRootName);
  builder.ResolveReferences();
  return def;
}

std::shared_ptr<const TemplateDef> CompileTemplateFile(const std::string& resourcePath) {
  {
    // The lock covers just the lookup. Compiling calls this function again for nested templates,
    // and holding the non-recursive mutex across that would deadlock. Two threads may therefore
    // compile the same file at once; the later result replaces the earlier in the map, and both
    // stay usable.
    std::lock_guard lock(Cache().mutex);
    if (auto it = Cache().defs.find(resourcePath); it != Cache().defs.end()) return it->second;
  }
  if (!AssetPaths::IsSafeRelativePath(resourcePath)) return nullptr;
  auto file = AssetPaths::ResourceFile(resourcePath);
  std::string display = AssetPaths::DisplayName(file);
  auto document = ReadJsonFile(file.string(), display);
  if (!document) return nullptr;
  StackEntry entry(resourcePath);
  // An unnamed root takes the last part of the path: "Levels/Level 1" gives "Level 1". If
  // compiling throws, nothing is cached and the next call reads the file again.
  auto def = CompileTemplateJson(*document, display, std::filesystem::path(resourcePath).filename().string());
  std::lock_guard lock(Cache().mutex);
  Cache().defs[resourcePath] = def;
  return def;
}

// Node 0 is a placeholder named after the scene, with the root objects as its children. Reference
// paths start there, so their first part names a root object. The result is not cached.
std::shared_ptr<const TemplateDef> CompileSceneFile(const std::string& sceneName) {
  if (!AssetPaths::IsSafeRelativePath(sceneName)) return nullptr;
  auto file = AssetPaths::SceneFile(sceneName);
  std::string display = AssetPaths::DisplayName(file);
  auto document = ReadJsonFile(file.string(), display);
  if (!document) return nullptr;
  auto def = std::make_shared<TemplateDef>();
  def->file = display;
  def->nodes.emplace_back();
  def->nodes[0].name = sceneName;
  Builder builder(*def);
  JsonReader in(*document, def->file);
  // A scene file is either a bare list of objects or an object whose only member is "objects".
  JsonReader roots = in;
  if (in.IsObject()) {
    RequireOnly(in, {"objects"});
    roots = in["objects"];
  }
  for (std::size_t i = 0; i < roots.Size(); ++i) builder.Object(roots.At(i), 0, 0, "GameObject");
  builder.ResolveReferences();
  return def;
}

// Definitions that callers still hold stay alive through their shared_ptr.
void ClearCompiledTemplates() {
  std::lock_guard lock(Cache().mutex);
  Cache().defs.clear();
}

}  // namespace Engine
