// One table per serialised type (component, settings asset or plain struct): its fields by name, each with a
// reader, a writer and a copier. The same table loads templates, copies live objects and lists fields.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/assets/field_codec.h"

namespace Engine {

class FieldTableBase;

// What a field path reaches through a value of type V: the value's own type (a list's element type for a
// list) and, for a record, its field table. Values without fields of their own reach nothing.
template <class V, class Enable = void>
struct FieldPath {
  static std::type_index Type() { return typeid(void); }
  static const FieldTableBase* Fields() { return nullptr; }
};

struct FieldInfo {
  std::string name;
  FieldKind kind;
  // The object pointer is the exact type the table belongs to.
  std::function<void(void* object, const JsonReader& in, ReadContext& ctx)> read;
  std::function<Json(const void* object, WriteContext& ctx)> write;
  std::function<void(const void* source, void* target, const InstantiateMap& ctx)> copy;
  // Reads the value into a scratch value: checks kinds and reference paths without an object.
  std::function<void(const JsonReader& in, ReadContext& ctx)> validate;
  // Where a path through this field goes on (see FieldPath): typeid(void) when it cannot.
  std::type_index pathType = typeid(void);
  const FieldTableBase* (*pathFields)() = nullptr;
};

class FieldTableBase {
public:
  const std::vector<FieldInfo>& Fields() const noexcept { return fields_; }
  const FieldInfo* Find(std::string_view name) const {
    for (const auto& f : fields_) {
      if (f.name == name) return &f;
    }
    return nullptr;
  }

  // Reads every member of a JSON object into the object; an unknown member is an error at that member.
  void ReadAll(void* object, const JsonReader& in, ReadContext& ctx, const std::string& typeName) const {
    in.RequireObject();
    for (auto it = in.Value().begin(); it != in.Value().end(); ++it) {
      JsonReader member(it.value(), in.File(), in.MemberPath(it.key()));
      const FieldInfo* field = Find(it.key());
      if (!field) member.Fail("unknown field of " + typeName);
      field->read(object, member, ctx);
    }
  }
  void ValidateAll(const JsonReader& in, ReadContext& ctx, const std::string& typeName) const {
    in.RequireObject();
    for (auto it = in.Value().begin(); it != in.Value().end(); ++it) {
      JsonReader member(it.value(), in.File(), in.MemberPath(it.key()));
      const FieldInfo* field = Find(it.key());
      if (!field) member.Fail("unknown field of " + typeName);
      field->validate(member, ctx);
    }
  }
  void CopyAll(const void* source, void* target, const InstantiateMap& ctx) const {
    for (const auto& f : fields_) f.copy(source, target, ctx);
  }
  Json WriteAll(const void* object, WriteContext& ctx) const {
    Json out = Json::object();
    for (const auto& f : fields_) out[f.name] = f.write(object, ctx);
    return out;
  }

protected:
  std::vector<FieldInfo> fields_;
};

template <class T>
class FieldTable : public FieldTableBase {
public:
  // A data member, of T or of a base class of T.
  template <class C, class V>
    requires std::is_base_of_v<C, T> && Serialisable<V>
  FieldTable& Add(std::string name, V C::*member) {
    using Codec = FieldCodec<V>;
    fields_.push_back(FieldInfo{
        std::move(name), Codec::kind,
        [member](void* o, const JsonReader& in, ReadContext& ctx) { Codec::Read(in, Self(o).*member, ctx); },
        [member](const void* o, WriteContext& ctx) { return Codec::Write(Self(o).*member, ctx); },
        [member](const void* s, void* t, const InstantiateMap& ctx) { Codec::Copy(Self(s).*member, Self(t).*member, ctx); },
        [](const JsonReader& in, ReadContext& ctx) { V scratch{}; Codec::Read(in, scratch, ctx); }});
    DescribePath<V>(fields_.back());
    return *this;
  }

  // A property through a getter and a setter (member functions or callables taking T).
  template <class Getter, class Setter>
    requires std::is_invocable_v<Getter, const T&>
  FieldTable& Add(std::string name, Getter getter, Setter setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
    static_assert(Serialisable<V>, "the property's type has no FieldCodec");
    using Codec = FieldCodec<V>;
    fields_.push_back(FieldInfo{
        std::move(name), Codec::kind,
        [getter, setter](void* o, const JsonReader& in, ReadContext& ctx) {
          V value = std::invoke(getter, std::as_const(Self(o)));
          Codec::Read(in, value, ctx);
          std::invoke(setter, Self(o), std::move(value));
        },
        [getter](const void* o, WriteContext& ctx) { return Codec::Write(std::invoke(getter, Self(o)), ctx); },
        [getter, setter](const void* s, void* t, const InstantiateMap& ctx) {
          V value{};
          Codec::Copy(std::invoke(getter, Self(s)), value, ctx);
          std::invoke(setter, Self(t), std::move(value));
        },
        [](const JsonReader& in, ReadContext& ctx) { V scratch{}; Codec::Read(in, scratch, ctx); }});
    DescribePath<V>(fields_.back());
    return *this;
  }

private:
  template <class V>
  static void DescribePath(FieldInfo& field) {
    field.pathType = FieldPath<V>::Type();
    field.pathFields = &FieldPath<V>::Fields;
  }
  static T& Self(void* o) { return *static_cast<T*>(o); }
  static const T& Self(const void* o) { return *static_cast<const T*>(o); }
};

// Plain structs become serialisable by declaring, next to the struct (found by argument-dependent lookup):
//   inline void DescribeFields(Engine::FieldTable<UnitIds>& fields) { fields.Add("android", &UnitIds::android); }
template <class S>
concept DescribedStruct = std::is_class_v<S> && requires(FieldTable<S>& table) { DescribeFields(table); };

template <class S>
const FieldTable<S>& StructFieldTable() {
  static const FieldTable<S> table = [] {
    FieldTable<S> t;
    DescribeFields(t);
    return t;
  }();
  return table;
}

template <class S>
struct FieldCodec<S, std::enable_if_t<DescribedStruct<S>>> {
  static constexpr FieldKind kind = FieldKind::Struct;
  static void Read(const JsonReader& in, S& out, ReadContext& ctx) {
    StructFieldTable<S>().ReadAll(&out, in, ctx, "record");
  }
  static Json Write(const S& v, WriteContext& ctx) { return StructFieldTable<S>().WriteAll(&v, ctx); }
  static void Copy(const S& src, S& dst, const InstantiateMap& ctx) { StructFieldTable<S>().CopyAll(&src, &dst, ctx); }
};

template <class S>
struct FieldPath<S, std::enable_if_t<DescribedStruct<S>>> {
  static std::type_index Type() { return typeid(S); }
  static const FieldTableBase* Fields() { return &StructFieldTable<S>(); }
};

// A path through a list goes on in its element type.
template <class E>
struct FieldPath<std::vector<E>> : FieldPath<E> {};

}  // namespace Engine
