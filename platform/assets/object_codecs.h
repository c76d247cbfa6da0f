// Codecs for references: Ref<T> to an object or component in the same template (by path, remapped on copy), and
// Ref<T> to a settings asset (by name, shared). Other asset handles (sprites, sounds) plug in through AssetLoader.
#pragma once

#include <string>
#include <type_traits>

#include "platform/assets/field_codec.h"
#include "platform/assets/field_table.h"
#include "platform/assets/resources.h"
#include "platform/assets/scriptable_object.h"
#include "platform/assets/type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace Engine {

// A path through a reference goes on in the referenced type.
template <class T>
struct FieldPath<Ref<T>> {
  static std::type_index Type() { return typeid(T); }
  static const FieldTableBase* Fields() { return nullptr; }
};

namespace Detail {
std::string ReferencedTypeName(const std::type_info& type);
}

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr bool isAsset = std::is_base_of_v<ScriptableObject, T>;
  static constexpr FieldKind kind = isAsset ? FieldKind::AssetRef : FieldKind::ObjectRef;

  static void Read(const JsonReader& in, Ref<T>& out, ReadContext& ctx) {
    if (in.IsNull()) { out = nullptr; return; }
    std::string path = in.String();
    if constexpr (isAsset) {
      T* asset = Resources::Load<T>(path);
      if (asset == nullptr) in.Fail("settings asset '" + path + "' not found");
      out = asset;
    } else {
      GameObject* object = ctx.ResolveObject(in, path);
      if (object == nullptr) {  // checking only: the object is not built yet
        if constexpr (!std::is_same_v<T, GameObject> && !std::is_same_v<T, Transform>) {
          if (!ctx.ResolvedObjectHas([](const SerialisedType& type) { return type.template IsA<T>(); })) {
            in.Fail("no " + Detail::ReferencedTypeName(typeid(T)) + " on '" + path + "'");
          }
        }
        out = nullptr;
        return;
      }
      if constexpr (std::is_same_v<T, GameObject>) {
        out = object;
      } else if constexpr (std::is_same_v<T, Transform>) {
        out = object->transform();
      } else {
        T* component = object->GetComponent<T>();
        if (component == nullptr) in.Fail("no " + Detail::ReferencedTypeName(typeid(T)) + " on '" + path + "'");
        out = component;
      }
    }
  }
  static Json Write(const Ref<T>& v, WriteContext& ctx) {
    T* object = v.Get();
    if (object == nullptr) return nullptr;
    if constexpr (isAsset) {
      return object->name();
    } else if constexpr (std::is_same_v<T, GameObject>) {
      return ctx.PathOf(object);
    } else {
      return ctx.PathOf(object->gameObject());
    }
  }
  static void Copy(const Ref<T>& src, Ref<T>& dst, const InstantiateMap& map) {
    T* object = src.Get();
    if constexpr (isAsset) {
      dst = object;
    } else {
      dst = object == nullptr ? nullptr : map.RemapAs<T>(object);
    }
  }
};

// Other shared assets (sprites, sounds, clips) become field types by specialising:
//   template <> struct AssetLoader<SpriteHandle> {
//     static SpriteHandle Load(const std::string& name);        // empty handle when missing
//     static std::string NameOf(const SpriteHandle& handle);     // "" for an empty handle
//     static bool IsEmpty(const SpriteHandle& handle);
//   };
template <class H>
struct AssetLoader;

template <class H>
concept LoadableAsset = requires(const H& h, const std::string& name) {
  { AssetLoader<H>::Load(name) } -> std::convertible_to<H>;
  { AssetLoader<H>::NameOf(h) } -> std::convertible_to<std::string>;
  { AssetLoader<H>::IsEmpty(h) } -> std::convertible_to<bool>;
};

template <class H>
struct FieldCodec<H, std::enable_if_t<LoadableAsset<H>>> : PlainCopy<H> {
  static constexpr FieldKind kind = FieldKind::AssetRef;
  static void Read(const JsonReader& in, H& out, ReadContext&) {
    if (in.IsNull()) { out = H{}; return; }
    std::string name = in.String();
    H loaded = AssetLoader<H>::Load(name);
    if (AssetLoader<H>::IsEmpty(loaded)) in.Fail("asset '" + name + "' not found");
    out = std::move(loaded);
  }
  static Json Write(const H& v, WriteContext&) {
    if (AssetLoader<H>::IsEmpty(v)) return nullptr;
    return AssetLoader<H>::NameOf(v);
  }
};

}  // namespace Engine
