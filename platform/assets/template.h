// A template asset: a compiled tree of objects loaded from assets/Resources/<path>.json, shared by every holder,
// and TemplateRef<T>, a holder typed to the component its root carries (or GameObject for any template).
#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "platform/assets/field_codec.h"
#include "platform/assets/template_def.h"

namespace Engine {

class Template {
public:
  Template(std::string path, std::string rootName) : path_(std::move(path)), rootName_(std::move(rootName)) {}

  // The resource path it was loaded from ("Levels/Level 1").
  const std::string& Path() const noexcept { return path_; }
  // The root's name; an instantiated copy keeps it.
  const std::string& RootName() const noexcept { return rootName_; }
  // False while the template is still being compiled (a template that refers to itself) or after it failed.
  bool IsReady() const noexcept { return def_ != nullptr; }
  const TemplateDef* Def() const noexcept { return def_.get(); }

  // True when the root carries a component that is (or derives from) T.
  template <class T>
  bool RootHas() const {
    if (!def_) return false;
    for (const auto& component : def_->nodes[0].components) {
      if (component.type->template IsA<T>()) return true;
    }
    return false;
  }

  void SetDef(std::shared_ptr<const TemplateDef> def) {
    def_ = std::move(def);
    if (def_) rootName_ = def_->nodes[0].name;
  }

private:
  std::string path_;
  std::string rootName_;
  std::shared_ptr<const TemplateDef> def_;
};

// A shared reference to a template whose root carries a T (T = GameObject for any template). Null when the
// template is missing, malformed, or its root has no T.
template <class T>
class TemplateRef {
public:
  TemplateRef() = default;
  TemplateRef(std::nullptr_t) {}
  explicit TemplateRef(std::shared_ptr<Template> t) : template_(std::move(t)) {}

  explicit operator bool() const noexcept { return template_ && template_->IsReady(); }
  friend bool operator==(const TemplateRef& a, std::nullptr_t) noexcept { return !a; }
  friend bool operator==(const TemplateRef& a, const TemplateRef& b) noexcept { return a.template_ == b.template_; }

  Template* Get() const noexcept { return template_.get(); }
  const std::shared_ptr<Template>& Shared() const noexcept { return template_; }
  // The template root's name ("Level 1"), "" when null.
  std::string name() const { return template_ ? template_->RootName() : std::string(); }
  const std::string& Path() const {
    static const std::string none;
    return template_ ? template_->Path() : none;
  }

private:
  std::shared_ptr<Template> template_;
};

namespace Detail {
// Loads a template for a field or a Resources call: null when missing; raises AssetError when malformed.
std::shared_ptr<Template> LoadTemplateOrThrow(const std::string& path);
}  // namespace Detail

// A template field is the template's resource path, shared by every copy.
template <class T>
struct FieldCodec<TemplateRef<T>> : PlainCopy<TemplateRef<T>> {
  static constexpr FieldKind kind = FieldKind::AssetRef;
  static void Read(const JsonReader& in, TemplateRef<T>& out, ReadContext&) {
    if (in.IsNull()) { out = nullptr; return; }
    std::string path = in.String();
    auto loaded = Detail::LoadTemplateOrThrow(path);
    if (!loaded) in.Fail("template '" + path + "' not found");
    // A template that refers to itself is still compiling here: accept it; its root is checked once ready.
    if constexpr (!std::is_same_v<T, GameObject>) {
      if (loaded->IsReady() && !loaded->template RootHas<T>()) in.Fail("template '" + path + "' has no such root component");
    }
    out = TemplateRef<T>(std::move(loaded));
  }
  static Json Write(const TemplateRef<T>& v, WriteContext&) {
    if (!v.Get()) return nullptr;
    return v.Path();
  }
};

}  // namespace Engine
