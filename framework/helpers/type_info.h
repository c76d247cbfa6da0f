// Run-time type information for the helper class's reflection section, served from the engine's registries:
// every registered component and settings-asset type (platform/assets TypeRegistry) is a type whose fields are
// its serialised field table; the engine's base classes (Object, Component, Behaviour, MonoBehaviour,
// ScriptableObject, GameObject, Transform) are the root of the base chains; the records (plain structs) that
// fields hold are types of their own, so field paths can go through them; methods are the listener methods
// registered by name ("Type.Method"); static members and attributes are registered per type here. A type's
// module is the first namespace of its C++ name. Values travel as JSON, the engine's one value model for
// serialised fields. The catalog only grows, so types and members found once stay valid.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/assets/field_codec.h"
#include "platform/assets/type_registry.h"
#include "platform/engine/object.h"

namespace Zelvane {

enum class MemberKind { Field, Property, Method };
// Instance: public and non-public instance members; Static: public and non-public static members.
enum class BindingScope { Instance, Static };

// The base of attributes attached to types.
class Attribute {
public:
  virtual ~Attribute() = default;
};

class ReflectedType;

struct ReflectedMember {
  MemberKind kind = MemberKind::Field;
  std::string name;
  bool isStatic = false;
  const ReflectedType* declaringType = nullptr;
  // Fields and properties: the kind of value they hold, and the type a field path goes on in (a list's
  // element type; empty when the value has no fields).
  std::optional<Engine::FieldKind> valueKind;
  std::optional<std::type_index> pathType;
  // The target is the object for instance members and null for static ones. Fields of records have no
  // accessors of their own: they are read and written through the object that holds the record.
  std::function<Engine::Json(Engine::Object* target)> get;
  std::function<void(Engine::Object* target, const Engine::Json& value)> set;
  std::function<Engine::Json(Engine::Object* target, const std::vector<Engine::Json>& arguments)> invoke;
};

class ReflectedType {
public:
  const std::string& Name() const noexcept { return name_; }
  // Namespaces joined with "." ("Engine.UI.RectTransform").
  const std::string& FullName() const noexcept { return fullName_; }
  const std::string& Module() const noexcept { return module_; }
  // FullName + ", " + Module.
  std::string AssemblyQualifiedName() const { return fullName_ + ", " + module_; }
  const ReflectedType* BaseType() const noexcept { return base_; }
  bool IsAbstract() const noexcept { return abstract_; }
  bool IsClass() const noexcept { return true; }
  bool IsInterface() const noexcept { return false; }
  // The registry entry of a registered type; null for the engine's base classes.
  const Engine::SerialisedType* Serialised() const noexcept { return serialised_; }

  // Members declared in this type: fields (or properties), then static members and methods in the order they
  // were registered.
  const std::deque<ReflectedMember>& DeclaredMembers() const noexcept { return members_; }
  const ReflectedMember* FindDeclared(MemberKind kind, const std::string& name, BindingScope scope) const;

  // This type or one of its bases is `other`.
  bool IsSameOrSubclassOf(const ReflectedType* other) const noexcept;
  bool IsSubclassOf(const ReflectedType* other) const noexcept { return other != this && IsSameOrSubclassOf(other); }
  // A value of `other` can be stored where this type is expected.
  bool IsAssignableFrom(const ReflectedType* other) const noexcept { return other && other->IsSameOrSubclassOf(this); }

  const std::vector<std::shared_ptr<const Attribute>>& Attributes() const noexcept { return attributes_; }

  // Brings the catalog up to date with the engine's registries (every lookup does this first).
  static void Refresh();

  // Lookups (main thread). Null when the type is unknown.
  static const ReflectedType* Of(std::type_index type);
  template <class T>
  static const ReflectedType* Of() { return Of(std::type_index(typeid(T))); }
  // The dynamic type of an engine object (its nearest known type).
  static const ReflectedType* Of(const Engine::Object& object);
  // A type by full name inside a module.
  static const ReflectedType* Find(const std::string& module, const std::string& fullName);
  // The module names in order, and the types of one module in registration order.
  static std::vector<std::string> Modules();
  static std::vector<const ReflectedType*> TypesOf(const std::string& module);
  // Attaches an attribute to a type (known now or later).
  static void AddAttribute(std::type_index type, std::shared_ptr<const Attribute> attribute);

  // Static members of a type (known now or later). Field and property values travel as JSON.
  static void AddStaticField(std::type_index type, std::string name, Engine::FieldKind kind,
                             std::function<Engine::Json()> get, std::function<void(const Engine::Json&)> set);
  static void AddStaticProperty(std::type_index type, std::string name, Engine::FieldKind kind,
                                std::function<Engine::Json()> get, std::function<void(const Engine::Json&)> set);
  static void AddStaticMethod(std::type_index type, std::string name,
                              std::function<Engine::Json(const std::vector<Engine::Json>&)> invoke);
  // A static variable of a plain value type (int, float, bool, text) as a static field of T.
  template <class T, class V>
  static void AddStaticField(std::string name, V* variable) {
    AddStaticField(typeid(T), std::move(name), Engine::FieldCodec<V>::kind, [variable] { return Engine::Json(*variable); },
                   [variable](const Engine::Json& value) { *variable = value.get<V>(); });
  }

private:
  friend struct TypeCatalog;
  std::string name_;
  std::string fullName_;
  std::string module_;
  std::type_index type_ = std::type_index(typeid(void));
  const ReflectedType* base_ = nullptr;
  bool abstract_ = false;
  const Engine::SerialisedType* serialised_ = nullptr;
  std::deque<ReflectedMember> members_;  // a deque: members found earlier stay put as members are added
  std::vector<std::shared_ptr<const Attribute>> attributes_;
};

}  // namespace Zelvane
