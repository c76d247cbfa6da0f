// TweenExtension shortcuts on a material. Every member addresses its property by id: the main property's id, the
// interned id of the name (the same for the whole run), or the id given; so the three addressings share one form.
#include "framework/tween/shortcuts/tween_extension_material.h"

#include <functional>
#include <string>

#include "framework/helpers/c.h"
#include "framework/tween/values/tween_to.h"
#include "platform/engine/ref.h"

namespace Zelvane::Tween {
// Tweens one property of a material; the public overloads of a shortcut differ only in how they
// find the property's id. Each settles the id first and passes it to one of three private
// builders: the whole value, a colour without its alpha, or the alpha alone. The builder puts
// material, target and id in one shared record and hands Tween::To functions over it to read,
// write, give the target and test existence. Reads and writes dereference the material without a
// check of their own, so they depend on that test being passed along.
inline namespace TweenExtension {

namespace {
using Engine::Color;
using Engine::Material;
using Engine::Vector2;
using Engine::Vector4;

// The capture record of a material member: the material, the destination and the property's id.
template <class Value>
struct PropertyCapture {
  PropertyCapture(Material* material_, Value to_, int propertyID_)
      : material(material_), to(to_), propertyID(propertyID_) {}
  // Held as a Ref and not as a raw pointer because MaterialExists needs Get() to turn null once
  // the material is destroyed; a raw pointer would stay non-null and dangle.
  Engine::Ref<Material> material;
  Value to;
  // An id rather than a name, so no string has to outlive the call that built the tween.
  int propertyID;
};

// The record is shared, not copied: the functions of one tween each hold this pointer, so the
// record lives until the last of them is gone.
template <class Value>
using PropertyCapturePtr = std::shared_ptr<PropertyCapture<Value>>;

template <class Value>
std::function<bool()> MaterialExists(const PropertyCapturePtr<Value>& capture) {
  return [capture] { return capture->material.Get() != nullptr; };
}

template <class Value>
PropertyCapturePtr<Value> MakePropertyCapture(Material* material, Value to, int propertyID) {
  return std::make_shared<PropertyCapture<Value>>(material, to, propertyID);
}

// A string_view does not convert to std::string implicitly, hence the explicit copy. The lookup
// runs once per shortcut call, not per write.
int IdOf(std::string_view property) { return Engine::Shader::PropertyToID(std::string(property)); }

// The by-id accessors of each property kind.
constexpr Color (Material::*GetColorOf)(int) const = &Material::GetColor;
// Spelling out the pointer types, instead of using auto, selects the overload that takes an int id
// if the name has several. A getter's return type must match its setter's value type, since
// Property passes one Value through both.
constexpr void (Material::*SetColorOf)(int, Color) = &Material::SetColor;
constexpr float (Material::*GetFloatOf)(int) const = &Material::GetFloat;
constexpr void (Material::*SetFloatOf)(int, float) = &Material::SetFloat;
constexpr Vector4 (Material::*GetVectorOf)(int) const = &Material::GetVector;
constexpr void (Material::*SetVectorOf)(int, Vector4) = &Material::SetVector;
constexpr Vector2 (Material::*GetOffsetOf)(int) const = &Material::GetTextureOffset;
constexpr void (Material::*SetOffsetOf)(int, Vector2) = &Material::SetTextureOffset;
constexpr Vector2 (Material::*GetScaleOf)(int) const = &Material::GetTextureScale;
constexpr void (Material::*SetScaleOf)(int, Vector2) = &Material::SetTextureScale;

// Whole value of one property.
template <auto Get, auto Set, class Value>
std::shared_ptr<ITween> Property(Material* material, Value to, int propertyID, float duration) {
  // Value is deduced from `to`, so the destination's type also fixes the type the tween works in,
  // and it must suit both Get and Set.
  auto capture = MakePropertyCapture(material, to, propertyID);
  return Tween::To([capture] { return std::invoke(Get, *capture->material, capture->propertyID); },
                   [capture](Value value) { std::invoke(Set, *capture->material, capture->propertyID, value); },
                   [capture] { return capture->to; }, duration, MaterialExists(capture));
}

// A colour property without its alpha: every write keeps the alpha the property has then.
std::shared_ptr<ITween> PropertyColorNoAlpha(Material* material, Color to, int propertyID, float duration) {
  auto capture = MakePropertyCapture(material, to, propertyID);
  // The start is the full colour, alpha included, because the tween runs on Color; the alpha it
  // works out is discarded at the write.
  return Tween::To([capture] { return capture->material->GetColor(capture->propertyID); },
                   [capture](Color value) {
                     Material& live = *capture->material;
                     // With a tween value of (1, 0, 0, 0.8) and a live alpha of 0.3, the material
                     // gets (1, 0, 0, 0.3). Reading the alpha here, and not once at the start,
                     // lets something else fade the same property meanwhile.
                     live.SetColor(capture->propertyID, C::ChangeAlpha(value, live.GetColor(capture->propertyID).a));
                   },
                   [capture] { return capture->to; }, duration, MaterialExists(capture));
}

// The alpha of a colour property: every write reads the colour again and replaces only its alpha.
std::shared_ptr<ITween> PropertyColorAlpha(Material* material, float to, int propertyID, float duration) {
  auto capture = MakePropertyCapture(material, to, propertyID);
  return Tween::To([capture] { return capture->material->GetColor(capture->propertyID).a; },
                   [capture](float value) {
                     Material& live = *capture->material;
                     // With a live colour of (0.2, 0.4, 0.6, 1) and a tween value of 0.5, the
                     // write is (0.2, 0.4, 0.6, 0.5). It can therefore run beside
                     // PropertyColorNoAlpha on the same property without either undoing the other.
                     live.SetColor(capture->propertyID, C::ChangeAlpha(live.GetColor(capture->propertyID), value));
                   },
                   [capture] { return capture->to; }, duration, MaterialExists(capture));
}
}  // namespace

std::shared_ptr<ITween> TweenColor(Material* material, Color to, float duration) {
  return Property<GetColorOf, SetColorOf>(material, to, Material::ColorId(), duration);
}
std::shared_ptr<ITween> TweenColor(Material* material, Color to, std::string_view property, float duration) {
  return Property<GetColorOf, SetColorOf>(material, to, IdOf(property), duration);
}
std::shared_ptr<ITween> TweenColor(Material* material, Color to, int propertyID, float duration) {
  return Property<GetColorOf, SetColorOf>(material, to, propertyID, duration);
}

// The alpha in `to` has no effect on what is written, so callers may leave it at any value.
std::shared_ptr<ITween> TweenColorNoAlpha(Material* material, Color to, float duration) {
  return PropertyColorNoAlpha(material, to, Material::ColorId(), duration);
}
std::shared_ptr<ITween> TweenColorNoAlpha(Material* material, Color to, std::string_view property, float duration) {
  return PropertyColorNoAlpha(material, to, IdOf(property), duration);
}
std::shared_ptr<ITween> TweenColorNoAlpha(Material* material, Color to, int propertyID, float duration) {
  return PropertyColorNoAlpha(material, to, propertyID, duration);
}

std::shared_ptr<ITween> TweenColorAlpha(Material* material, float to, float duration) {
  return PropertyColorAlpha(material, to, Material::ColorId(), duration);
}
std::shared_ptr<ITween> TweenColorAlpha(Material* material, float to, std::string_view property, float duration) {
  return PropertyColorAlpha(material, to, IdOf(property), duration);
}
std::shared_ptr<ITween> TweenColorAlpha(Material* material, float to, int propertyID, float duration) {
  return PropertyColorAlpha(material, to, propertyID, duration);
}

// Floats and vectors have no form without a property: a default id is used here only for the main
// colour and the main texture.
std::shared_ptr<ITween> TweenFloat(Material* material, float to, std::string_view property, float duration) {
  return Property<GetFloatOf, SetFloatOf>(material, to, IdOf(property), duration);
}
std::shared_ptr<ITween> TweenFloat(Material* material, float to, int propertyID, float duration) {
  return Property<GetFloatOf, SetFloatOf>(material, to, propertyID, duration);
}

std::shared_ptr<ITween> TweenVector(Material* material, Vector4 to, std::string_view property, float duration) {
  return Property<GetVectorOf, SetVectorOf>(material, to, IdOf(property), duration);
}
std::shared_ptr<ITween> TweenVector(Material* material, Vector4 to, int propertyID, float duration) {
  return Property<GetVectorOf, SetVectorOf>(material, to, propertyID, duration);
}

std::shared_ptr<ITween> TweenTextureOffset(Material* material, Vector2 to, float duration) {
  return Property<GetOffsetOf, SetOffsetOf>(material, to, Material::MainTexId(), duration);
}
std::shared_ptr<ITween> TweenTextureOffset(Material* material, Vector2 to, std::string_view property,
                                           float duration) {
  return Property<GetOffsetOf, SetOffsetOf>(material, to, IdOf(property), duration);
}
std::shared_ptr<ITween> TweenTextureOffset(Material* material, Vector2 to, int propertyID, float duration) {
  return Property<GetOffsetOf, SetOffsetOf>(material, to, propertyID, duration);
}

// Offset and scale share the texture's id but go through different accessors, so each needs its
// own tween even when both change on one texture.
std::shared_ptr<ITween> TweenTextureScale(Material* material, Vector2 to, float duration) {
  return Property<GetScaleOf, SetScaleOf>(material, to, Material::MainTexId(), duration);
}
std::shared_ptr<ITween> TweenTextureScale(Material* material, Vector2 to, std::string_view property,
                                          float duration) {
  return Property<GetScaleOf, SetScaleOf>(material, to, IdOf(property), duration);
}
std::shared_ptr<ITween> TweenTextureScale(Material* material, Vector2 to, int propertyID, float duration) {
  return Property<GetScaleOf, SetScaleOf>(material, to, propertyID, duration);
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
