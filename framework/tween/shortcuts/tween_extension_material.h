// TweenExtension shortcuts on a material: a colour (whole, without alpha, alpha only), a float, a 4-vector and a
// texture's offset and scale, each on the material's main property of its kind ("_Color", "_MainTex"), on the
// property named `property` or on the property with the id `propertyID` (Shader::PropertyToID). Each returns a
// value tween, not playing; a material destroyed before or during the run ends the tween as completed without
// touching it. A property the material lacks reads as the engine's default and is added by the first write.
#pragma once

#include <memory>
#include <string_view>

#include "framework/tween/core/i_tween.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector4.h"
#include "platform/render/material.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenColor(Engine::Material* material, Engine::Color to, float duration);
std::shared_ptr<ITween> TweenColor(Engine::Material* material, Engine::Color to, std::string_view property,
                                   float duration);
std::shared_ptr<ITween> TweenColor(Engine::Material* material, Engine::Color to, int propertyID, float duration);

// All four channels tween; every write keeps the alpha the property has at that moment.
std::shared_ptr<ITween> TweenColorNoAlpha(Engine::Material* material, Engine::Color to, float duration);
std::shared_ptr<ITween> TweenColorNoAlpha(Engine::Material* material, Engine::Color to, std::string_view property,
                                          float duration);
std::shared_ptr<ITween> TweenColorNoAlpha(Engine::Material* material, Engine::Color to, int propertyID,
                                          float duration);

// Each write reads the property again and replaces only its alpha.
std::shared_ptr<ITween> TweenColorAlpha(Engine::Material* material, float to, float duration);
std::shared_ptr<ITween> TweenColorAlpha(Engine::Material* material, float to, std::string_view property,
                                        float duration);
std::shared_ptr<ITween> TweenColorAlpha(Engine::Material* material, float to, int propertyID, float duration);

std::shared_ptr<ITween> TweenFloat(Engine::Material* material, float to, std::string_view property, float duration);
std::shared_ptr<ITween> TweenFloat(Engine::Material* material, float to, int propertyID, float duration);

std::shared_ptr<ITween> TweenVector(Engine::Material* material, Engine::Vector4 to, std::string_view property,
                                    float duration);
std::shared_ptr<ITween> TweenVector(Engine::Material* material, Engine::Vector4 to, int propertyID, float duration);

std::shared_ptr<ITween> TweenTextureOffset(Engine::Material* material, Engine::Vector2 to, float duration);
std::shared_ptr<ITween> TweenTextureOffset(Engine::Material* material, Engine::Vector2 to, std::string_view property,
                                           float duration);
std::shared_ptr<ITween> TweenTextureOffset(Engine::Material* material, Engine::Vector2 to, int propertyID,
                                           float duration);

std::shared_ptr<ITween> TweenTextureScale(Engine::Material* material, Engine::Vector2 to, float duration);
std::shared_ptr<ITween> TweenTextureScale(Engine::Material* material, Engine::Vector2 to, std::string_view property,
                                          float duration);
std::shared_ptr<ITween> TweenTextureScale(Engine::Material* material, Engine::Vector2 to, int propertyID,
                                          float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
