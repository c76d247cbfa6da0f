// How each kind of serialised value is read from JSON, written back, and copied between instances. A field table
// (field_table.h) is built from these codecs; new value kinds plug in by specialising FieldCodec<V>.
#pragma once

#include <concepts>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/assets/json_reader.h"
#include "platform/engine/fwd.h"
#include "platform/engine/instantiate.h"

namespace Engine {

struct SerialisedType;

// What a listing of fields reports for each field.
enum class FieldKind { Int, Float, Bool, String, Enum, Vector2, Vector3, Vector4, Quaternion, Color, ObjectRef, AssetRef,
                       List, Struct };

// Resolves references by path while a template or scene is read. During validation (no objects built yet) the
// context only checks that the path names an object and answers null.
class ReadContext {
public:
  virtual ~ReadContext() = default;
  // The object a reference path names ("Hand/Tray", "#root"); raises AssetError at `at` when nothing matches.
  virtual GameObject* ResolveObject(const JsonReader& at, const std::string& path) = 0;
  // While checking: whether the object the last path named will carry a component matching the predicate.
  virtual bool ResolvedObjectHas(bool (*matches)(const SerialisedType& type)) {
    (void)matches;
    return true;
  }
};

// Describes references for a listing (the path of a referenced object, or its name).
class WriteContext {
public:
  virtual ~WriteContext() = default;
  virtual std::string PathOf(const GameObject* object) = 0;
};

template <class V, class Enable = void>
struct FieldCodec;  // Read(const JsonReader&, V&, ReadContext&), Write(const V&, WriteContext&), Copy(src, dst, map)

template <class V>
concept Serialisable = requires { FieldCodec<V>::kind; };

// Plain values: copied by assignment (a copy of a tree maps references through the InstantiateMap).
template <class V>
struct PlainCopy {
  static void Copy(const V& src, V& dst, const InstantiateMap&) { dst = src; }
};

template <>
struct FieldCodec<int> : PlainCopy<int> {
  static constexpr FieldKind kind = FieldKind::Int;
  static void Read(const JsonReader& in, int& out, ReadContext&) { out = in.Int(); }
  static Json Write(const int& v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<float> : PlainCopy<float> {
  static constexpr FieldKind kind = FieldKind::Float;
  static void Read(const JsonReader& in, float& out, ReadContext&) { out = in.Float(); }
  static Json Write(const float& v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
  static void Read(const JsonReader& in, bool& out, ReadContext&) { out = in.Bool(); }
  static Json Write(const bool& v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
  static void Read(const JsonReader& in, std::string& out, ReadContext&) { out = in.String(); }
  static Json Write(const std::string& v, WriteContext&) { return v; }
};

// Enums: stored by name where the enum declares names (ZELVANE_ENUM), or by number (content keeps the
// underlying values, so a number is always accepted).
template <class E>
struct EnumName {
  const char* name;
  E value;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { ZelvaneEnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

template <class E>
std::span<const EnumName<E>> EnumNamesOf() {
  if constexpr (NamedEnum<E>) return ZelvaneEnumNames(E{});
  else return {};
}

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
  static constexpr FieldKind kind = FieldKind::Enum;
  static void Read(const JsonReader& in, E& out, ReadContext&) {
    if (in.IsString()) {
      std::string name = in.String();
      for (const auto& entry : EnumNamesOf<E>()) {
        if (name == entry.name) { out = entry.value; return; }
      }
      in.Fail("unknown value '" + name + "'");
    }
    if (!in.IsNumber()) in.Fail("expected a name or a number");
    out = static_cast<E>(in.Int());
  }
  static Json Write(const E& v, WriteContext&) {
    for (const auto& entry : EnumNamesOf<E>()) {
      if (entry.value == v) return entry.name;
    }
    return static_cast<long long>(v);
  }
};

template <class V>
struct FieldCodec<std::vector<V>, std::enable_if_t<Serialisable<V>>> {
  static constexpr FieldKind kind = FieldKind::List;
  static void Read(const JsonReader& in, std::vector<V>& out, ReadContext& ctx) {
    std::size_t n = in.Size();
    std::vector<V> values(n);
    for (std::size_t i = 0; i < n; ++i) FieldCodec<V>::Read(in.At(i), values[i], ctx);
    out = std::move(values);
  }
  static Json Write(const std::vector<V>& v, WriteContext& ctx) {
    Json list = Json::array();
    for (const auto& item : v) list.push_back(FieldCodec<V>::Write(item, ctx));
    return list;
  }
  static void Copy(const std::vector<V>& src, std::vector<V>& dst, const InstantiateMap& ctx) {
    std::vector<V> values(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<V>::Copy(src[i], values[i], ctx);
    dst = std::move(values);
  }
};

}  // namespace Engine

// Declares the names of an enum's values for templates and listings, next to the enum:
//   ZELVANE_ENUM(ETypeMove, {"Horizontal", ETypeMove::Horizontal}, {"Vertical", ETypeMove::Vertical})
#define ZELVANE_ENUM(E, ...)                                                       \
  inline std::span<const ::Engine::EnumName<E>> ZelvaneEnumNames(E) {              \
    static const ::Engine::EnumName<E> names[] = {__VA_ARGS__};                    \
    return names;                                                                  \
  }
