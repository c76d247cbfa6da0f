/*
 * Draws a consent panel over the window and turns a press on one of its buttons into a stored
 * answer. Enabling the component registers a screen pass and disabling it removes that pass, while
 * Update does the hit testing. Drawing and hit testing both take their rectangles from the same
 * three static functions, so a layout change there moves the picture and the touch area together.
 * Accept and close store a value and deactivate the object; the privacy button leaves the panel
 * open.
 */
#include "framework/services/ads/gdpr_helper.h"

#include <string>

#include "framework/foundation/storage/storage.h"
#include "framework/services/ads/ad_settings.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/ref.h"
#include "platform/engine/time.h"
#include "platform/render/fps_counter.h"
#include "platform/render/render_pipeline.h"

namespace Zelvane::Monetization {
namespace {

// Stacks rows downwards from 42% of the height, since y grows upwards. On a 1000 by 2000 screen
// each row is 600 wide at x 200, and indexes 0, 1 and 2 give y 840, 690 and 540. Height and gap
// are fixed pixels and do not scale.
Engine::Rect ButtonRow(int w, int h, int index) {
  const float width = static_cast<float>(w) * 0.6f;
  const float height = 120.0f;
  const float x = (static_cast<float>(w) - width) / 2.0f;
  const float y = static_cast<float>(h) * 0.42f - static_cast<float>(index) * (height + 30.0f);
  return Engine::Rect(x, y, width, height);
}

void DrawButton(Engine::DrawList& target, const Engine::Rect& rect, const std::string& label, Engine::Color fill) {
  target.FillRect(rect, fill);
  const int scale = 4;
  const int x = static_cast<int>(rect.x + (rect.width - static_cast<float>(Engine::PixelFont::Width(label, scale))) / 2);
  const int y = static_cast<int>(rect.y + (rect.height - static_cast<float>(Engine::PixelFont::Height(scale))) / 2);
  Engine::PixelFont::Draw(target, x, y, label, scale, Engine::Color(1, 1, 1, 1));
}

void DrawPanel(Engine::DrawList& target) {
  const int w = target.width();
  const int h = target.height();
  // The dimming layer has to come first, because later fills and text are painted over it.
  target.FillRect(Engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), Engine::Color(0, 0, 0, 0.7f));
  target.FillRect(Engine::Rect(static_cast<float>(w) * 0.1f, static_cast<float>(h) * 0.2f, static_cast<float>(w) * 0.8f,
                               static_cast<float>(h) * 0.55f),
                  Engine::Color(0.12f, 0.14f, 0.2f, 1));
  const std::string title = "YOUR PRIVACY";
  Engine::PixelFont::Draw(target, (w - Engine::PixelFont::Width(title, 6)) / 2, static_cast<int>(h * 0.66f), title, 6,
                          Engine::Color(1, 1, 1, 1));
  DrawButton(target, GDPRHelper::AcceptButtonRect(w, h), "ACCEPT", Engine::Color(0.1f, 0.55f, 0.25f, 1));
  DrawButton(target, GDPRHelper::CloseButtonRect(w, h), "CLOSE", Engine::Color(0.4f, 0.4f, 0.45f, 1));
  DrawButton(target, GDPRHelper::PrivacyButtonRect(w, h), "PRIVACY POLICY", Engine::Color(0.2f, 0.3f, 0.6f, 1));
}

// The right and top edges are excluded: a rectangle at x 200 with width 600 contains 200 but not
// 800.
bool Contains(const Engine::Rect& rect, const Engine::Vector3& point) {
  return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

}  // namespace

// A key never written and a cleared one both read as -1, so CheckStatusGDPR treats them alike.
int GDPRHelper::GetValueGDPR() { return Storage::GetInt(GDPR_NPA_KEY, -1); }
bool GDPRHelper::CheckStatusGDPR() { return GetValueGDPR() != -1; }
void GDPRHelper::ClearStatusGDPR() { Storage::SetInt(GDPR_NPA_KEY, -1); }

void GDPRHelper::OnButtonAcceptPressed() {
  Storage::SetInt(GDPR_NPA_KEY, 0);
  gameObject()->SetActive(false);
  Engine::Time::SetTimeScale(1.0f);
}

// Closing counts as an answer too: CheckStatusGDPR returns true afterwards.
void GDPRHelper::OnButtonClosePressed() {
  Storage::SetInt(GDPR_NPA_KEY, 1);
  gameObject()->SetActive(false);
  // Sets normal speed whatever the scale was before; no earlier value is restored.
  Engine::Time::SetTimeScale(1.0f);
}

void GDPRHelper::OnButtonPrivacyPolicyPressed() {
  Engine::Application::OpenURL(AdSettings::AdCommonSettings().privacyPolicyUrl);
}

Engine::Rect GDPRHelper::AcceptButtonRect(int w, int h) { return ButtonRow(w, h, 0); }
Engine::Rect GDPRHelper::CloseButtonRect(int w, int h) { return ButtonRow(w, h, 1); }
Engine::Rect GDPRHelper::PrivacyButtonRect(int w, int h) { return ButtonRow(w, h, 2); }

void GDPRHelper::OnEnable() {
  // The pass holds a weak handle: it draws nothing once this component is gone.
  Engine::Ref<GDPRHelper> self(this);
  pass_ = Engine::RenderPipeline::AddScreenPass(9000, [self](Engine::DrawContext& context) {
    if (self && self->isActiveAndEnabled()) DrawPanel(context.target());
  });
}

void GDPRHelper::OnDisable() {
  if (pass_ != 0) Engine::RenderPipeline::RemoveScreenPass(pass_);
  // Zero marks that no pass is registered, so a repeated call removes nothing.
  pass_ = 0;
}

void GDPRHelper::Update() {
  if (!Engine::Input::GetMouseButtonDown(0)) return;
  const Engine::Vector3 point = Engine::Input::mousePosition();
  const int w = Engine::Screen::width();
  const int h = Engine::Screen::height();
  if (Contains(AcceptButtonRect(w, h), point))
    OnButtonAcceptPressed();
  else if (Contains(CloseButtonRect(w, h), point))
    OnButtonClosePressed();
  else if (Contains(PrivacyButtonRect(w, h), point))
    OnButtonPrivacyPolicyPressed();
}

}  // namespace Zelvane::Monetization
