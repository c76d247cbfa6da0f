// The render components' serialised fields, so templates and scenes can carry them.
#include "platform/render/render_registration.h"

#include "platform/assets/component_registration.h"
#include "platform/render/render.h"

namespace Engine {

// Describes the render components to the registry as tables of named fields, so that their
// settings can be read and written by name. The enum tables give names to the values that fields
// such as clearFlags and stopAction hold. Each component block fills its own table, and two
// templates add the fields that several components have in common. A field is either a getter with
// its setter or a plain public member. RegisterRenderComponents then names every component
// described here.
ZELVANE_ENUM(CameraClearFlags, {"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor},
             {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing})
ZELVANE_ENUM(ParticleSystemStopAction, {"None", ParticleSystemStopAction::None},
             {"Disable", ParticleSystemStopAction::Disable}, {"Destroy", ParticleSystemStopAction::Destroy})
ZELVANE_ENUM(ScreenCorner, {"TopLeft", ScreenCorner::TopLeft}, {"TopRight", ScreenCorner::TopRight},
             {"BottomLeft", ScreenCorner::BottomLeft}, {"BottomRight", ScreenCorner::BottomRight})
ZELVANE_ENUM(LightType, {"Spot", LightType::Spot}, {"Directional", LightType::Directional},
             {"Point", LightType::Point})

namespace {

// The fields every renderer shares.
template <class R>
void RendererFields(FieldTable<R>& fields) {
  // The material field goes through sharedMaterial because material() makes a private copy for the
  // renderer on its first call, so merely reading the field would create one. The layer is carried
  // as a name; the pipeline looks up its place in the current layer list when it draws, so the
  // name still fits after the layers are reordered.
  fields.Add("enabled", &R::enabled, &R::SetEnabled)
      .Add("material", &R::sharedMaterial, &R::SetSharedMaterial)
      .Add("sortingOrder", &R::sortingOrder, &R::SetSortingOrder)
      .Add("sortingLayerName", [](const R& r) { return r.sortingLayerName(); }, &R::SetSortingLayerName);
}

// The stroke's width and colour settings, shared by line and trail renderers.
template <class R>
void StrokeFields(FieldTable<R>& fields) {
  // R needs no common stroke base class: a type that offers these getters and setters fits.
  fields.Add("startWidth", &R::startWidth, &R::SetStartWidth)
      .Add("endWidth", &R::endWidth, &R::SetEndWidth)
      .Add("widthMultiplier", &R::widthMultiplier, &R::SetWidthMultiplier)
      .Add("startColor", &R::startColor, &R::SetStartColor)
      .Add("endColor", &R::endColor, &R::SetEndColor);
}

}  // namespace

ZELVANE_COMPONENT(Camera) {
  // The viewport field packs a Rect into a Vector4 with the width in z and the height in w.
  // Rect(0.5, 0, 0.25, 1) becomes x 0.5, y 0, z 0.25, w 1, and the setter unpacks it in the same
  // order, so the two lambdas must change together.
  fields.Add("enabled", &Camera::enabled, &Camera::SetEnabled)
      .Add("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
      .Add("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
      .Add("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
      .Add("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
      .Add("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
      .Add("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor)
      .Add("clearFlags", &Camera::clearFlags, &Camera::SetClearFlags)
      .Add("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask)
      .Add("depth", &Camera::depth, &Camera::SetDepth)
      .Add("viewport", [](const Camera& c) { const Rect r = c.rect(); return Vector4{r.x, r.y, r.width, r.height}; },
           [](Camera& c, Vector4 v) { c.SetRect(Rect(v.x, v.y, v.z, v.w)); });
}

ZELVANE_COMPONENT(SpriteRenderer) {
  RendererFields(fields);
  fields.Add("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite)
      .Add("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
      .Add("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX)
      .Add("flipY", &SpriteRenderer::flipY, &SpriteRenderer::SetFlipY);
}

ZELVANE_COMPONENT(LineRenderer) {
  RendererFields(fields);
  StrokeFields(fields);
  // The points form one field that holds the whole list, so there is no separate count to keep in
  // step with it.
  fields.Add("positions", [](const LineRenderer& l) { return l.positions(); },
             [](LineRenderer& l, std::vector<Vector3> points) { l.SetPositions(points); })
      .Add("useWorldSpace", &LineRenderer::useWorldSpace, &LineRenderer::SetUseWorldSpace)
      .Add("loop", &LineRenderer::loop, &LineRenderer::SetLoop);
}

ZELVANE_COMPONENT(TrailRenderer) {
  RendererFields(fields);
  StrokeFields(fields);
  // Just the settings are listed. The points of a trail in progress are not a field, so they are
  // not carried along.
  fields.Add("time", &TrailRenderer::time, &TrailRenderer::SetTime)
      .Add("emitting", &TrailRenderer::emitting, &TrailRenderer::SetEmitting)
      .Add("minVertexDistance", &TrailRenderer::minVertexDistance, &TrailRenderer::SetMinVertexDistance);
}

ZELVANE_COMPONENT(MeshFilter) {
  // This is the one table here without an enabled field.
  fields.Add("mesh", &MeshFilter::sharedMesh, &MeshFilter::SetSharedMesh);
}

ZELVANE_COMPONENT(MeshRenderer) { RendererFields(fields); }

ZELVANE_COMPONENT(Light) {
  fields.Add("enabled", &Light::enabled, &Light::SetEnabled)
      .Add("type", &Light::type, &Light::SetType)
      .Add("color", &Light::color, &Light::SetColor)
      .Add("intensity", &Light::intensity, &Light::SetIntensity)
      .Add("range", &Light::range, &Light::SetRange)
      .Add("shadowStrength", &Light::shadowStrength, &Light::SetShadowStrength);
}

ZELVANE_COMPONENT(ParticleSystem) {
  // Apart from enabled, these are plain data members written directly, so no setter sees or
  // adjusts a loaded value. The clock, the play flags and the live sparks are left out, which
  // means a stored effect carries its settings but not its progress through a burst.
  fields.Add("enabled", &ParticleSystem::enabled, &ParticleSystem::SetEnabled)
      .Add("duration", &ParticleSystem::duration)
      .Add("loop", &ParticleSystem::loop)
      .Add("playOnAwake", &ParticleSystem::playOnAwake)
      .Add("burstCount", &ParticleSystem::burstCount)
      .Add("startLifetime", &ParticleSystem::startLifetime)
      .Add("startSpeed", &ParticleSystem::startSpeed)
      .Add("startSize", &ParticleSystem::startSize)
      .Add("startColor", &ParticleSystem::startColor)
      .Add("startColor2", &ParticleSystem::startColor2)
      .Add("gravityModifier", &ParticleSystem::gravityModifier)
      .Add("stopAction", &ParticleSystem::stopAction);
}

// The shared renderer fields are enough, since the sparks' sizes and colours are settings of the
// ParticleSystem.
ZELVANE_COMPONENT(ParticleSystemRenderer) { RendererFields(fields); }

ZELVANE_COMPONENT(FPSCounter) {
  // As with the particle settings, everything after enabled is a bare member; corner holds a
  // ScreenCorner, whose names are in the table above.
  fields.Add("enabled", &FPSCounter::enabled, &FPSCounter::SetEnabled)
      .Add("updateInterval", &FPSCounter::updateInterval)
      .Add("corner", &FPSCounter::corner)
      .Add("scale", &FPSCounter::scale)
      .Add("textColor", &FPSCounter::textColor)
      .Add("panelColor", &FPSCounter::panelColor);
}

void RegisterRenderComponents() {
  // The ten lines match the ten component blocks above; a new block needs its own line here.
  ZELVANE_USE_COMPONENT(Camera);
  ZELVANE_USE_COMPONENT(SpriteRenderer);
  ZELVANE_USE_COMPONENT(LineRenderer);
  ZELVANE_USE_COMPONENT(TrailRenderer);
  ZELVANE_USE_COMPONENT(MeshFilter);
  ZELVANE_USE_COMPONENT(MeshRenderer);
  ZELVANE_USE_COMPONENT(Light);
  ZELVANE_USE_COMPONENT(ParticleSystem);
  ZELVANE_USE_COMPONENT(ParticleSystemRenderer);
  ZELVANE_USE_COMPONENT(FPSCounter);
}

}  // namespace Engine
