// The reflection section of Zelvane::C and the type catalog behind it (see type_info.h for what it maps).
#include "framework/helpers/c.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <map>

#include "platform/assets/scriptable_object.h"
#include "platform/system/text.h"
#include "platform/ui/invokable_methods.h"

namespace Zelvane {

namespace {

// "Engine::UI::RectTransform" from the compiler's type name.
std::string Demangled(const std::type_index& type) {
  int status = 0;
  // With a null buffer the function allocates its result with malloc, so the text is copied into
  // name and then released with free, which accepts the null pointer left by a failure.
  char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && text != nullptr ? text : type.name();
  std::free(text);
  return name;
}

// Turns a "::" into one dot and copies a lone colon as it is: "Engine::UI::RectTransform" becomes
// "Engine.UI.RectTransform". The extra ++i steps over the second colon, which would otherwise be
// copied too.
std::string Dotted(std::string name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

// Object references in field values are written as the referenced object's name.
class NameWriteContext : public Engine::WriteContext {
public:
  // A null reference is written as an empty string.
  std::string PathOf(const Engine::GameObject* object) override { return object ? object->name() : std::string(); }
};

// Object references read by reflection are paths inside the target's own hierarchy ("#root" is its root).
class HierarchyReadContext : public Engine::ReadContext {
public:
  explicit HierarchyReadContext(Engine::Object& target) {
    // A target that is not a component leaves root_ null, so an object reference read for it fails
    // in ResolveObject.
    if (auto* component = dynamic_cast<Engine::Component*>(&target)) root_ = component->transform()->root();
  }
  Engine::GameObject* ResolveObject(const Engine::JsonReader& at, const std::string& path) override {
    Engine::Transform* found = nullptr;
    if (root_ != nullptr) found = path == "#root" ? root_ : root_->Find(path);
    if (found == nullptr) at.Fail("no object at the path '" + path + "'");
    return found->gameObject();
  }

private:
  Engine::Transform* root_ = nullptr;
};

// The field table's object pointer for an engine object of a registered type.
void* SelfOf(const Engine::SerialisedType& type, Engine::Object& target) {
  // The target is cast to its engine base and then turned into the address the field table works
  // on, which with multiple inheritance need not equal the address of target. A target of the
  // wrong family falls through to the throw.
  if (type.IsComponent()) {
    if (auto* component = dynamic_cast<Engine::Component*>(&target)) return type.componentSelf(component);
  } else if (type.IsSettingsAsset()) {
    if (auto* asset = dynamic_cast<Engine::ScriptableObject*>(&target)) return type.assetSelf(asset);
  }
  throw System::ArgumentException("The object is not a " + type.name + ".", "object");
}

// Converts the JSON arguments to the single value a listener method can take. None needs an empty
// list and the other kinds need exactly one entry, so Int with {5, 6} is refused because 2 is not
// 1.
Engine::UI::MethodArgument ToArgument(Engine::UI::ArgumentKind kind, const std::vector<Engine::Json>& arguments) {
  if (arguments.size() != (kind == Engine::UI::ArgumentKind::None ? 0u : 1u)) {
    throw System::ArgumentException("Wrong number of arguments for the method.", "arguments");
  }
  try {
    switch (kind) {
      case Engine::UI::ArgumentKind::Bool: return arguments[0].get<bool>();
      case Engine::UI::ArgumentKind::Int: return arguments[0].get<int>();
      case Engine::UI::ArgumentKind::Float: return arguments[0].get<float>();
      case Engine::UI::ArgumentKind::String: return arguments[0].get<std::string>();
      case Engine::UI::ArgumentKind::None: break;
    }
  } catch (const Engine::Json::exception&) {
    throw System::ArgumentException("The argument does not fit the method's parameter.", "arguments");
  }
  return std::monostate{};
}

// Invokes a listener method registered as "Type.Method", looked up at each call (registering a name again
// replaces its entry).
Engine::Json InvokeListener(const std::string& qualifiedName, Engine::Object* target,
                            const std::vector<Engine::Json>& arguments) {
  const Engine::UI::InvokableMethod* method = Engine::UI::InvokableMethods::Find(qualifiedName);
  auto* component = dynamic_cast<Engine::Component*>(target);
  Engine::GameObject* object = component ? component->gameObject() : dynamic_cast<Engine::GameObject*>(target);
  if (method == nullptr || object == nullptr || !method->call(*object, ToArgument(method->argument, arguments))) {
    throw System::ArgumentException("The object has no component for the method '" + qualifiedName + "'.", "object");
  }
  return Engine::Json();
}

}  // namespace

// Every known type. The catalog grows as the engine's registries grow and never drops what it has handed out.
struct TypeCatalog {
  std::deque<ReflectedType> types;
  std::map<std::type_index, ReflectedType*> byType;
  std::vector<std::string> modules;
  // Kept per type, also for types not known yet, and attached when the type arrives.
  std::map<std::type_index, std::vector<std::shared_ptr<const Attribute>>> attributes;
  std::map<std::type_index, std::vector<ReflectedMember>> statics;
  std::size_t registeredSeen = 0;
  std::size_t methodsSeen = 0;
  ReflectedType* object = nullptr;
  ReflectedType* component = nullptr;
  ReflectedType* behaviour = nullptr;
  ReflectedType* monoBehaviour = nullptr;
  ReflectedType* scriptable = nullptr;
  ReflectedType* transform = nullptr;

  // Each access goes through Refresh, so a lookup sees types registered since the last one. A
  // rebuild destroys the old ReflectedType objects, so pointers from an earlier call hold only
  // until the registry's size changes.
  static TypeCatalog& Instance() {
    static TypeCatalog catalog;
    catalog.Refresh();
    return catalog;
  }

  ReflectedType& Add(std::type_index type, const ReflectedType* base, bool isAbstract) {
    ReflectedType& added = types.emplace_back();
    added.type_ = type;
    added.fullName_ = Dotted(Demangled(type));
    const std::size_t dot = added.fullName_.rfind('.');
    added.name_ = dot == std::string::npos ? added.fullName_ : added.fullName_.substr(dot + 1);
    const std::size_t first = added.fullName_.find('.');
    added.module_ = first == std::string::npos ? "Global" : added.fullName_.substr(0, first);
    added.base_ = base;
    added.abstract_ = isAbstract;
    if (std::find(modules.begin(), modules.end(), added.module_) == modules.end()) modules.push_back(added.module_);
    byType[type] = &added;
    auto pendingAttributes = attributes.find(type);
    if (pendingAttributes != attributes.end()) added.attributes_ = pendingAttributes->second;
    return added;
  }

  // A new type's static members and listener methods follow its own fields.
  void AddRegisteredMembers(ReflectedType& type, const std::vector<std::string>& methodNames) {
    auto pendingStatics = statics.find(type.type_);
    if (pendingStatics != statics.end()) {
      for (ReflectedMember member : pendingStatics->second) {
        member.declaringType = &type;
        type.members_.push_back(std::move(member));
      }
    }
    for (std::size_t i = 0; i < methodsSeen; ++i) AddMethodIfOwn(type, methodNames[i]);
  }

  static void AddMethodIfOwn(ReflectedType& type, const std::string& qualifiedName) {
    const std::size_t dot = qualifiedName.rfind('.');
    if (dot == std::string::npos || qualifiedName.compare(0, dot, type.name_) != 0) return;  // compares lengths too
    ReflectedMember member;
    member.kind = MemberKind::Method;
    member.name = qualifiedName.substr(dot + 1);
    member.declaringType = &type;
    member.invoke = [qualifiedName](Engine::Object* target, const std::vector<Engine::Json>& arguments) {
      return InvokeListener(qualifiedName, target, arguments);
    };
    type.members_.push_back(std::move(member));
  }

  template <class T>
  ReflectedType& AddBase(const ReflectedType* base) {
    return Add(std::type_index(typeid(T)), base, std::is_abstract_v<T>);
  }

  static void AddProperty(ReflectedType& type, std::string name, Engine::FieldKind kind,
                          std::function<Engine::Json(Engine::Object&)> get,
                          std::function<void(Engine::Object&, const Engine::Json&)> set) {
    ReflectedMember member;
    member.kind = MemberKind::Property;
    member.name = std::move(name);
    member.declaringType = &type;
    member.valueKind = kind;
    member.get = [get = std::move(get)](Engine::Object* target) { return get(*target); };
    member.set = [set = std::move(set)](Engine::Object* target, const Engine::Json& value) { set(*target, value); };
    type.members_.push_back(std::move(member));
  }

  // The member for a field of a table; a field holding a record makes the record's type known.
  ReflectedMember FieldMember(ReflectedType& type, const Engine::FieldInfo& field) {
    ReflectedMember member;
    member.kind = MemberKind::Field;
    member.name = field.name;
    member.declaringType = &type;
    member.valueKind = field.kind;
    if (field.pathType != std::type_index(typeid(void))) member.pathType = field.pathType;
    const Engine::FieldTableBase* record = field.pathFields ? field.pathFields() : nullptr;
    if (record != nullptr && byType.count(field.pathType) == 0) {
      ReflectedType& recordType = Add(field.pathType, nullptr, false);
      for (const Engine::FieldInfo& inner : record->Fields()) recordType.members_.push_back(FieldMember(recordType, inner));
    }
    return member;
  }

  void AddBases() {
    object = &AddBase<Engine::Object>(nullptr);
    AddProperty(*object, "name", Engine::FieldKind::String, [](Engine::Object& o) { return Engine::Json(o.name()); },
                [](Engine::Object& o, const Engine::Json& v) { o.SetName(v.get<std::string>()); });
    component = &AddBase<Engine::Component>(object);
    behaviour = &AddBase<Engine::Behaviour>(component);
    AddProperty(*behaviour, "enabled", Engine::FieldKind::Bool,
                [](Engine::Object& o) { return Engine::Json(dynamic_cast<Engine::Behaviour&>(o).enabled()); },
                [](Engine::Object& o, const Engine::Json& v) { dynamic_cast<Engine::Behaviour&>(o).SetEnabled(v.get<bool>()); });
    monoBehaviour = &AddBase<Engine::MonoBehaviour>(behaviour);
    scriptable = &AddBase<Engine::ScriptableObject>(object);
    AddBase<Engine::GameObject>(object);
    transform = &AddBase<Engine::Transform>(component);
  }

  void AddRegisteredType(const Engine::SerialisedType* entry) {
    const ReflectedType* base = object;
    if (entry->IsA<Engine::Transform>()) base = transform;
    else if (entry->IsA<Engine::MonoBehaviour>()) base = monoBehaviour;
    else if (entry->IsA<Engine::Behaviour>()) base = behaviour;
    else if (entry->IsA<Engine::Component>()) base = component;
    else if (entry->IsA<Engine::ScriptableObject>()) base = scriptable;
    ReflectedType& type = Add(entry->type, base, false);
    type.serialised_ = entry;
    for (const Engine::FieldInfo& field : entry->fields->Fields()) {
      ReflectedMember member = FieldMember(type, field);
      member.get = [entry, &field](Engine::Object* target) {
        NameWriteContext context;
        return field.write(SelfOf(*entry, *target), context);
      };
      member.set = [entry, &field](Engine::Object* target, const Engine::Json& value) {
        HierarchyReadContext context(*target);
        field.read(SelfOf(*entry, *target), Engine::JsonReader(value, "reflection", field.name), context);
      };
      type.members_.push_back(std::move(member));
    }
  }

  void Refresh() {
    const std::size_t firstNew = types.size();
    if (firstNew == 0) AddBases();  // the engine's base types come first
    // Most lookups find nothing new: skip the copies then.
    if (firstNew != 0 && Engine::TypeRegistry::Count() == registeredSeen &&
        Engine::UI::InvokableMethods::Count() == methodsSeen) {
      return;
    }
    const std::vector<const Engine::SerialisedType*> registered = Engine::TypeRegistry::All();
    for (; registeredSeen < registered.size(); ++registeredSeen) {
      const Engine::SerialisedType* entry = registered[registeredSeen];
      if (byType.count(entry->type) == 0) AddRegisteredType(entry);
    }
    // New types take the statics and methods registered so far; then new methods go to every type.
    const std::vector<std::string> methodNames = Engine::UI::InvokableMethods::Names();
    for (std::size_t i = firstNew; i < types.size(); ++i) AddRegisteredMembers(types[i], methodNames);
    for (; methodsSeen < methodNames.size(); ++methodsSeen) {
      for (ReflectedType& type : types) AddMethodIfOwn(type, methodNames[methodsSeen]);
    }
  }

  void AddStatic(std::type_index type, ReflectedMember member) {
    member.isStatic = true;
    statics[type].push_back(member);
    auto known = byType.find(type);
    if (known == byType.end()) return;
    member.declaringType = known->second;
    known->second->members_.push_back(std::move(member));
  }
};

const ReflectedMember* ReflectedType::FindDeclared(MemberKind kind, const std::string& name, BindingScope scope) const {
  TypeCatalog::Instance();  // methods registered since the last lookup become members first
  const bool wantStatic = scope == BindingScope::Static;
  for (const ReflectedMember& member : members_) {
    if (member.kind == kind && member.name == name && member.isStatic == wantStatic) return &member;
  }
  return nullptr;
}

void ReflectedType::Refresh() { TypeCatalog::Instance(); }

// Counts the type itself as a match. A null other gives false, since the loop ends before at could
// equal it.
bool ReflectedType::IsSameOrSubclassOf(const ReflectedType* other) const noexcept {
  for (const ReflectedType* at = this; at != nullptr; at = at->base_) {
    if (at == other) return true;
  }
  return false;
}

const ReflectedType* ReflectedType::Of(std::type_index type) {
  TypeCatalog& catalog = TypeCatalog::Instance();
  auto found = catalog.byType.find(type);
  return found == catalog.byType.end() ? nullptr : found->second;
}

// An unregistered class falls back to its closest engine base, so inherited members can still be
// found. The casts run from derived to base: testing Component first would hide "enabled" from an
// unregistered MonoBehaviour.
const ReflectedType* ReflectedType::Of(const Engine::Object& object) {
  if (const ReflectedType* exact = Of(std::type_index(typeid(object)))) return exact;
  if (dynamic_cast<const Engine::Transform*>(&object)) return Of<Engine::Transform>();
  if (dynamic_cast<const Engine::MonoBehaviour*>(&object)) return Of<Engine::MonoBehaviour>();
  if (dynamic_cast<const Engine::Behaviour*>(&object)) return Of<Engine::Behaviour>();
  if (dynamic_cast<const Engine::Component*>(&object)) return Of<Engine::Component>();
  if (dynamic_cast<const Engine::ScriptableObject*>(&object)) return Of<Engine::ScriptableObject>();
  return Of<Engine::Object>();
}

const ReflectedType* ReflectedType::Find(const std::string& module, const std::string& fullName) {
  for (const ReflectedType& type : TypeCatalog::Instance().types) {
    if (type.module_ == module && type.fullName_ == fullName) return &type;
  }
  return nullptr;
}

std::vector<std::string> ReflectedType::Modules() { return TypeCatalog::Instance().modules; }

std::vector<const ReflectedType*> ReflectedType::TypesOf(const std::string& module) {
  std::vector<const ReflectedType*> found;
  for (const ReflectedType& type : TypeCatalog::Instance().types) {
    if (type.module_ == module) found.push_back(&type);
  }
  return found;
}

void ReflectedType::AddAttribute(std::type_index type, std::shared_ptr<const Attribute> attribute) {
  if (!attribute) throw System::ArgumentNullException("attribute");
  // Fetched before the attribute is stored: a rebuild inside Instance copies the stored attributes
  // to the types, and if it ran after the push the new one would end up on the type twice.
  TypeCatalog& catalog = TypeCatalog::Instance();
  catalog.attributes[type].push_back(attribute);
  auto found = catalog.byType.find(type);
  if (found != catalog.byType.end()) found->second->attributes_.push_back(std::move(attribute));
}

namespace {

ReflectedMember StaticValue(MemberKind kind, std::string name, Engine::FieldKind valueKind,
                            std::function<Engine::Json()> get, std::function<void(const Engine::Json&)> set) {
  if (!get || !set) throw System::ArgumentNullException(get ? "set" : "get");
  ReflectedMember member;
  member.kind = kind;
  member.name = std::move(name);
  member.valueKind = valueKind;
  member.get = [get = std::move(get)](Engine::Object*) { return get(); };
  member.set = [set = std::move(set)](Engine::Object*, const Engine::Json& value) { set(value); };
  return member;
}

}  // namespace

void ReflectedType::AddStaticField(std::type_index type, std::string name, Engine::FieldKind kind,
                                   std::function<Engine::Json()> get, std::function<void(const Engine::Json&)> set) {
  TypeCatalog::Instance().AddStatic(type, StaticValue(MemberKind::Field, std::move(name), kind, std::move(get), std::move(set)));
}

void ReflectedType::AddStaticProperty(std::type_index type, std::string name, Engine::FieldKind kind,
                                      std::function<Engine::Json()> get, std::function<void(const Engine::Json&)> set) {
  TypeCatalog::Instance().AddStatic(
      type, StaticValue(MemberKind::Property, std::move(name), kind, std::move(get), std::move(set)));
}

void ReflectedType::AddStaticMethod(std::type_index type, std::string name,
                                    std::function<Engine::Json(const std::vector<Engine::Json>&)> invoke) {
  if (!invoke) throw System::ArgumentNullException("invoke");
  ReflectedMember member;
  member.kind = MemberKind::Method;
  member.name = std::move(name);
  member.invoke = [invoke = std::move(invoke)](Engine::Object*, const std::vector<Engine::Json>& arguments) {
    return invoke(arguments);
  };
  TypeCatalog::Instance().AddStatic(type, std::move(member));
}

// ---- Types --------------------------------------------------------------------------------------------------

std::vector<std::string>& C::SystemModulePrefixes() {
  // The engine's module, then the class library's (its own namespace and the C++ runtime's).
  static std::vector<std::string> prefixes{"Engine", "System", "std", "__gnu_cxx", "__cxxabiv1"};
  // Returned by reference, so callers can add prefixes that IsSystem and GetTypes then honour.
  return prefixes;
}

// Tests the start of the name, not the whole: with the prefix "Engine", both "Engine" and
// "EngineTools" count as system modules. A name shorter than the prefix cannot match it.
bool C::IsSystem(const std::string& moduleName) {
  for (const std::string& prefix : SystemModulePrefixes()) {
    if (moduleName.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

// Walks the modules in catalog order. While "Engine" is among the system prefixes, the engine's
// base types stay out of the result and out of the subclass queries built on it. An empty filter
// accepts each type.
std::vector<const ReflectedType*> C::GetTypes(const TypeFilter& filter) {
  std::vector<const ReflectedType*> found;
  for (const std::string& module : ReflectedType::Modules()) {
    if (IsSystem(module)) continue;
    for (const ReflectedType* type : ReflectedType::TypesOf(module)) {
      if (!filter || filter(type)) found.push_back(type);
    }
  }
  return found;
}

std::vector<const ReflectedType*> C::GetAllSubClass(const ReflectedType* baseType, const TypeFilter& filter) {
  if (baseType == nullptr) throw System::ArgumentNullException("baseType");
  // Capturing by reference holds because GetTypes calls the lambda before it returns. The caller's
  // filter runs last and so sees subclasses only.
  return GetTypes([&](const ReflectedType* type) { return type->IsSubclassOf(baseType) && (!filter || filter(type)); });
}

std::vector<const ReflectedType*> C::GetAllSubClassNoAbstract(const ReflectedType* baseType, const TypeFilter& filter) {
  if (baseType == nullptr) throw System::ArgumentNullException("baseType");
  return GetTypes([&](const ReflectedType* type) {
    return !type->IsAbstract() && type->IsSubclassOf(baseType) && (!filter || filter(type));
  });
}

std::vector<const ReflectedType*> C::GetAllImplementations(const ReflectedType* interfaceType, const TypeFilter& filter) {
  if (interfaceType == nullptr) throw System::ArgumentNullException("interfaceType");
  return GetTypes([&](const ReflectedType* type) {
    return !type->IsAbstract() && interfaceType->IsAssignableFrom(type) && (!filter || filter(type));
  });
}

// The chain starts with type itself and stops before the root: for MonoBehaviour it is
// MonoBehaviour, Behaviour, Component, without Engine.Object. The root and a null type give an
// empty list.
std::vector<const ReflectedType*> C::GetBaseTypes(const ReflectedType* type) {
  std::vector<const ReflectedType*> chain;
  for (const ReflectedType* at = type; at != nullptr && at->BaseType() != nullptr; at = at->BaseType()) {
    chain.push_back(at);
  }
  return chain;
}

const ReflectedType* C::GetOtherTypeInSameAssembly(const ReflectedType* type, const std::string& fullTypeName) {
  if (type == nullptr) throw System::ArgumentNullException("type");
  return ReflectedType::Find(type->Module(), fullTypeName);
}

bool C::IsAssignable(const ReflectedType* fieldType, const ReflectedType* targetType) {
  if (fieldType == nullptr) throw System::ArgumentNullException("fieldType");
  if (targetType == nullptr) throw System::ArgumentNullException("targetType");
  // With Engine::Object as the target the question is turned round, so a field of type Transform
  // accepts a target known merely as an Object; otherwise the field's type has to accept the
  // target's.
  if (targetType == ReflectedType::Of<Engine::Object>()) return targetType->IsAssignableFrom(fieldType);
  return fieldType->IsAssignableFrom(targetType);
}

// ---- Members by name ------------------------------------------------------------------------------------------

namespace {

// The nearest declaration wins, so a member hides one of the same name and kind in a base. Open on
// a Menu below MonoBehaviour is tried as "Menu.Open", "MonoBehaviour.Open", "Behaviour.Open" and
// so on up to "Object.Open". A null type finds nothing.
const ReflectedMember* FindUpwards(const ReflectedType* type, MemberKind kind, const std::string& name,
                                   BindingScope scope) {
  for (const ReflectedType* at = type; at != nullptr; at = at->BaseType()) {
    if (const ReflectedMember* member = at->FindDeclared(kind, name, scope)) return member;
  }
  return nullptr;
}

const char* KindName(MemberKind kind) {
  switch (kind) {
    case MemberKind::Field: return "field";
    case MemberKind::Property: return "property";
    case MemberKind::Method: return "method";
  }
  return "member";
}

// Throws where FindUpwards returns null, so the accessors below can use the result directly. A
// miss reads like "No static field 'speed' on Game.Menu."; a null type is shown as "?".
const ReflectedMember& RequireMember(const ReflectedType* type, MemberKind kind, const std::string& name,
                                     BindingScope scope) {
  const ReflectedMember* member = FindUpwards(type, kind, name, scope);
  if (member == nullptr) {
    throw System::ArgumentException(std::string("No ") + (scope == BindingScope::Static ? "static " : "") +
                                        KindName(kind) + " '" + name + "' on " + (type ? type->FullName() : "?") + ".",
                                    "name");
  }
  return *member;
}

// Asks IsAlive rather than testing for null alone, so a destroyed object is refused like a null
// one.
Engine::Object& RequireObject(Engine::Object* object) {
  if (!Engine::Object::IsAlive(object)) throw System::ArgumentNullException("object");
  return *object;
}

}  // namespace

// Gives null for a missing member, unlike SetFieldValue and GetFieldValue, which throw.
const ReflectedMember* C::GetFieldUpwards(const ReflectedType* type, const std::string& name, BindingScope scope) {
  return FindUpwards(type, MemberKind::Field, name, scope);
}
const ReflectedMember* C::GetPropertyUpwards(const ReflectedType* type, const std::string& name, BindingScope scope) {
  return FindUpwards(type, MemberKind::Property, name, scope);
}
const ReflectedMember* C::GetMethodUpwards(const ReflectedType* type, const std::string& name, BindingScope scope) {
  return FindUpwards(type, MemberKind::Method, name, scope);
}
const ReflectedMember* C::GetInstanceField(const ReflectedType* type, const std::string& name) {
  return GetFieldUpwards(type, name, BindingScope::Instance);
}
const ReflectedMember* C::GetInstanceProperty(const ReflectedType* type, const std::string& name) {
  return GetPropertyUpwards(type, name, BindingScope::Instance);
}
const ReflectedMember* C::GetInstanceMethod(const ReflectedType* type, const std::string& name) {
  return GetMethodUpwards(type, name, BindingScope::Instance);
}
const ReflectedMember* C::GetStaticField(const ReflectedType* type, const std::string& name) {
  return GetFieldUpwards(type, name, BindingScope::Static);
}
const ReflectedMember* C::GetStaticProperty(const ReflectedType* type, const std::string& name) {
  return GetPropertyUpwards(type, name, BindingScope::Static);
}
const ReflectedMember* C::GetStaticMethod(const ReflectedType* type, const std::string& name) {
  return GetMethodUpwards(type, name, BindingScope::Static);
}

void C::SetFieldValue(Engine::Object* object, const std::string& fieldName, const Engine::Json& value) {
  Engine::Object& target = RequireObject(object);
  RequireMember(ReflectedType::Of(target), MemberKind::Field, fieldName, BindingScope::Instance).set(&target, value);
}
Engine::Json C::GetFieldValue(Engine::Object* object, const std::string& fieldName) {
  Engine::Object& target = RequireObject(object);
  return RequireMember(ReflectedType::Of(target), MemberKind::Field, fieldName, BindingScope::Instance).get(&target);
}
void C::SetFieldValue(const ReflectedType* type, const std::string& fieldName, const Engine::Json& value) {
  RequireMember(type, MemberKind::Field, fieldName, BindingScope::Static).set(nullptr, value);
}
Engine::Json C::GetFieldValue(const ReflectedType* type, const std::string& fieldName) {
  return RequireMember(type, MemberKind::Field, fieldName, BindingScope::Static).get(nullptr);
}
void C::SetPropertyValue(Engine::Object* object, const std::string& propertyName, const Engine::Json& value) {
  Engine::Object& target = RequireObject(object);
  RequireMember(ReflectedType::Of(target), MemberKind::Property, propertyName, BindingScope::Instance).set(&target, value);
}
Engine::Json C::GetPropertyValue(Engine::Object* object, const std::string& propertyName) {
  Engine::Object& target = RequireObject(object);
  return RequireMember(ReflectedType::Of(target), MemberKind::Property, propertyName, BindingScope::Instance).get(&target);
}
void C::SetPropertyValue(const ReflectedType* type, const std::string& propertyName, const Engine::Json& value) {
  RequireMember(type, MemberKind::Property, propertyName, BindingScope::Static).set(nullptr, value);
}
Engine::Json C::GetPropertyValue(const ReflectedType* type, const std::string& propertyName) {
  return RequireMember(type, MemberKind::Property, propertyName, BindingScope::Static).get(nullptr);
}
Engine::Json C::InvokeMethod(Engine::Object* object, const std::string& methodName,
                             const std::vector<Engine::Json>& arguments) {
  Engine::Object& target = RequireObject(object);
  return RequireMember(ReflectedType::Of(target), MemberKind::Method, methodName, BindingScope::Instance)
      .invoke(&target, arguments);
}
Engine::Json C::InvokeMethod(const ReflectedType* type, const std::string& methodName,
                             const std::vector<Engine::Json>& arguments) {
  return RequireMember(type, MemberKind::Method, methodName, BindingScope::Static).invoke(nullptr, arguments);
}

const ReflectedMember* C::GetFieldViaPath(const ReflectedType* type, const std::string& path, BindingScope scope) {
  const std::vector<std::string> parts = System::Split(path, '.');
  for (const ReflectedType* tried = type; tried != nullptr; tried = tried->BaseType()) {
    const ReflectedType* current = tried;
    const ReflectedMember* last = nullptr;
    bool resolved = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      last = current ? current->FindDeclared(MemberKind::Field, parts[i], scope) : nullptr;
      if (last == nullptr) {
        resolved = false;
        break;
      }
      // A collection's element is addressed by two more parts ("Array", "data[i]"); the path goes on in the
      // element's type, a record's or a referenced component's (none for plain values).
      if (last->valueKind == Engine::FieldKind::List) i += 2;
      current = last->pathType ? ReflectedType::Of(*last->pathType) : nullptr;
    }
    if (resolved) return last;
  }
  return nullptr;
}

}  // namespace Zelvane
