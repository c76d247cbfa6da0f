// The UI's field tables. Values that depend on one another load through setters that do not notify listeners
// (a toggle's isOn, a slider's value, an input field's text), so loading a template calls no game code.
#include "platform/ui/ui_registration.h"

#include "platform/assets/component_registration.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/effects.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/raycaster.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scroller.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_draw.h"

namespace Engine::UI {
namespace {

// Adds the fields that Button, Toggle, Slider, Scrollbar and InputField have in common. It is a
// template because each component fills a table of its own type; a key added here appears in all
// five.
template <class T>
void SelectableFields(FieldTable<T>& fields) {
  fields.Add("interactable", &T::interactable, &T::SetInteractable)
      .Add("transition", &T::transition, &T::SetTransition)
      .Add("targetGraphic", &T::targetGraphicRef, &T::SetTargetGraphicRef);
}

// The same idea for the drawable components, Image and Text: both get their colour and raycast
// keys from here, so neither block below lists them again.
template <class T>
void GraphicFields(FieldTable<T>& fields) {
  // The lambda fixes the call to SetColor with one Color. A bare member pointer could neither
  // carry default arguments nor choose an overload by the call.
  fields.Add("color", &T::color, [](T& g, Color c) { g.SetColor(c); })
      .Add("raycastTarget", &T::raycastTarget, &T::SetRaycastTarget);
}

}  // namespace

ZELVANE_COMPONENT(RectTransform) {
  // The anchors, pivot and size go in through Load setters of their own, while anchoredPosition
  // uses the ordinary setter and stands last. Keep the pairs as they are: the Load setters are not
  // interchangeable with the Set ones by name alone.
  fields.Add("anchorMin", &RectTransform::anchorMin, &RectTransform::LoadAnchorMin)
      .Add("anchorMax", &RectTransform::anchorMax, &RectTransform::LoadAnchorMax)
      .Add("pivot", &RectTransform::pivot, &RectTransform::LoadPivot)
      .Add("sizeDelta", &RectTransform::sizeDelta, &RectTransform::LoadSizeDelta)
      .Add("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
}

ZELVANE_COMPONENT(Canvas) {
  // Most entries pair a getter with a setter. worldCamera needs two adapters because Canvas deals
  // in a camera pointer while the table stores a Ref<Camera>: writing wraps the pointer, reading
  // unwraps it with Get().
  fields.Add("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode)
      .Add("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
      .Add("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting)
      .Add("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor)
      .Add("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit, &Canvas::SetReferencePixelsPerUnit)
      .Add("worldCamera", [](const Canvas& c) { return Ref<Camera>(c.worldCamera()); },
           [](Canvas& c, Ref<Camera> camera) { c.SetWorldCamera(camera.Get()); });
}

ZELVANE_COMPONENT(CanvasScaler) {
  // scaleFactor and referencePixelsPerUnit are also keys of Canvas. The tables are separate, so a
  // value given here goes to the scaler's setter and not to the canvas's.
  fields.Add("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::SetUiScaleMode)
      .Add("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::SetReferenceResolution)
      .Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight)
      .Add("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor)
      .Add("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit, &CanvasScaler::SetReferencePixelsPerUnit);
}

ZELVANE_COMPONENT(CanvasGroup) {
  // DrawUI asks CanvasGroup::StateOf for the alpha of each graphic and skips the graphic, its
  // outlines and its shine when the result is zero or less.
  fields.Add("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
      .Add("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
      .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
      .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}

// The table is empty because the mask has no stored settings, but the type still needs its block
// so that templates can name it.
ZELVANE_COMPONENT(RectMask2D) {}

ZELVANE_COMPONENT(GraphicRaycaster) {
  fields.Add("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics,
             &GraphicRaycaster::SetIgnoreReversedGraphics);
}

ZELVANE_COMPONENT(Image) {
  GraphicFields(fields);
  fields.Add("sprite", &Image::sprite, &Image::SetSprite)
      .Add("type", &Image::type, &Image::SetType)
      .Add("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
      .Add("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
      .Add("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Add("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
      .Add("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect);
}

ZELVANE_COMPONENT(Text) {
  GraphicFields(fields);
  // Loaded text passes through SetText, so invalid UTF-8 in a template becomes U+FFFD just as it
  // does for text set by code. faceColor has no key because it is only a byte view of color, which
  // GraphicFields already stores. The spacings are relative to the font size: characterSpacing 10
  // at fontSize 20 means 2 canvas units.
  fields.Add("text", &Text::text, &Text::SetText)
      .Add("fontSize", &Text::fontSize, &Text::SetFontSize)
      .Add("fontStyle", &Text::fontStyle, &Text::SetFontStyle)
      .Add("alignment", &Text::alignment, &Text::SetAlignment)
      .Add("wrapping", &Text::wrapping, &Text::SetWrapping)
      .Add("maxVisibleCharacters", &Text::maxVisibleCharacters, &Text::SetMaxVisibleCharacters)
      .Add("characterSpacing", &Text::characterSpacing, &Text::SetCharacterSpacing)
      .Add("wordSpacing", &Text::wordSpacing, &Text::SetWordSpacing)
      .Add("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
      .Add("paragraphSpacing", &Text::paragraphSpacing, &Text::SetParagraphSpacing);
}

ZELVANE_COMPONENT(Outline) {
  // DrawOutlines mirrors the distance over both axes, so the signs do not matter: (2, -2) and (-2,
  // 2) give the same four copies.
  fields.Add("effectColor", &Outline::effectColor, &Outline::SetEffectColor)
      .Add("effectDistance", &Outline::effectDistance, &Outline::SetEffectDistance)
      .Add("useGraphicAlpha", &Outline::useGraphicAlpha, &Outline::SetUseGraphicAlpha);
}

ZELVANE_COMPONENT(LayoutElement) {
  fields.Add("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
      .Add("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
      .Add("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
      .Add("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
      .Add("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight)
      .Add("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth)
      .Add("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::SetFlexibleHeight)
      .Add("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::SetLayoutPriority);
}

ZELVANE_COMPONENT(ShineEffect) {
  // width is a fraction of the graphic's width, not a length: DrawShine turns 0.25 on a box 200
  // wide into a band of 50.
  fields.Add("shineColor", &ShineEffect::shineColor, &ShineEffect::SetShineColor)
      .Add("width", &ShineEffect::width, &ShineEffect::SetWidth)
      .Add("duration", &ShineEffect::duration, &ShineEffect::SetDuration)
      .Add("delay", &ShineEffect::delay, &ShineEffect::SetDelay);
}

ZELVANE_COMPONENT(Button) {
  SelectableFields(fields);
  // A single pointer binds the data member itself, with no setter run. For an event,
  // FieldCodec<UIEvent> then reads a list of persistent calls, checks their methods and replaces
  // the old list; listeners added by code are neither written nor touched.
  fields.Add("onClick", &Button::onClick_);
}

ZELVANE_COMPONENT(Toggle) {
  SelectableFields(fields);
  // isOn_ starts as true, so a new Toggle is on until this key or code turns it off. The graphic
  // key writes graphic_ directly and does not go through SetGraphic.
  fields.Add("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
      .Add("graphic", &Toggle::graphic_)
      .Add("onValueChanged", &Toggle::onValueChanged_);
}

ZELVANE_COMPONENT(Slider) {
  SelectableFields(fields);
  // The limits and wholeNumbers stand ahead of value, so a value applied in table order meets the
  // slider's final range. Keep value below them when adding fields.
  fields.Add("minValue", &Slider::minValue, [](Slider& s, float v) { s.SetMinValue(v); })
      .Add("maxValue", &Slider::maxValue, [](Slider& s, float v) { s.SetMaxValue(v); })
      .Add("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
      .Add("value", &Slider::value, &Slider::SetValueWithoutNotify)
      .Add("direction", &Slider::direction, &Slider::SetDirection)
      .Add("fillRect", &Slider::fillRect)
      .Add("handleRect", &Slider::handleRect)
      .Add("onValueChanged", &Slider::onValueChanged_);
}

ZELVANE_COMPONENT(Scrollbar) {
  SelectableFields(fields);
  // As with the slider, value uses the setter that does not notify, so the calls listed under
  // onValueChanged do not run during a load.
  fields.Add("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify)
      .Add("size", &Scrollbar::size, &Scrollbar::SetSize)
      .Add("direction", &Scrollbar::direction, &Scrollbar::SetDirection)
      .Add("handleRect", &Scrollbar::handleRect)
      .Add("onValueChanged", &Scrollbar::onValueChanged_);
}

ZELVANE_COMPONENT(ScrollRect) {
  // Each entry here binds a data member, so loading runs no ScrollRect setter. Logic that must
  // react to a loaded value cannot rely on one being called.
  fields.Add("content", &ScrollRect::content_)
      .Add("viewport", &ScrollRect::viewport_)
      .Add("horizontal", &ScrollRect::horizontal)
      .Add("vertical", &ScrollRect::vertical)
      .Add("movementType", &ScrollRect::movementType)
      .Add("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Add("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Add("horizontalScrollbarVisibility", &ScrollRect::horizontalScrollbarVisibility)
      .Add("verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility)
      .Add("onValueChanged", &ScrollRect::onValueChanged_);
}

ZELVANE_COMPONENT(InputField) {
  SelectableFields(fields);
  // characterLimit and contentType stand ahead of text, so text applied in table order arrives
  // when both are already set. The lambda for text also selects the setter that leaves
  // onValueChanged silent.
  fields.Add("characterLimit", &InputField::characterLimit, [](InputField& f, int v) { f.SetCharacterLimit(v); })
      .Add("contentType", &InputField::contentType, &InputField::SetContentType)
      .Add("text", &InputField::text, [](InputField& f, std::string v) { f.SetTextWithoutNotify(v); })
      .Add("textComponent", &InputField::textComponent)
      .Add("placeholder", &InputField::placeholder)
      .Add("onValueChanged", &InputField::onValueChanged_)
      .Add("onEndEdit", &InputField::onEndEdit_);
}

ZELVANE_COMPONENT(EventTrigger) { fields.Add("triggers", &EventTrigger::triggers_); }

ZELVANE_COMPONENT(EventSystem) {
  fields.Add("pixelDragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::SetPixelDragThreshold);
}

ZELVANE_COMPONENT(Scroller) {
  // The strings are the template format and the members are not: scrollDirection fills direction_.
  // A member can be renamed freely, but changing a string stops existing templates from matching
  // it.
  fields.Add("scrollDirection", &Scroller::direction_)
      .Add("spacing", &Scroller::spacing_)
      .Add("scrollbarVisibility", &Scroller::scrollbarVisibility_);
}

void RegisterUIComponents() {
  // InstallUIPass guards itself with a static, so calling this function again does not draw the UI
  // twice per frame.
  InstallUIPass();
  // This list names each component defined above, in the same order. A new component needs both
  // its ZELVANE_COMPONENT block and a line here.
  ZELVANE_USE_COMPONENT(RectTransform);
  ZELVANE_USE_COMPONENT(Canvas);
  ZELVANE_USE_COMPONENT(CanvasScaler);
  ZELVANE_USE_COMPONENT(CanvasGroup);
  ZELVANE_USE_COMPONENT(RectMask2D);
  ZELVANE_USE_COMPONENT(GraphicRaycaster);
  ZELVANE_USE_COMPONENT(Image);
  ZELVANE_USE_COMPONENT(Text);
  ZELVANE_USE_COMPONENT(Outline);
  ZELVANE_USE_COMPONENT(LayoutElement);
  ZELVANE_USE_COMPONENT(ShineEffect);
  ZELVANE_USE_COMPONENT(Button);
  ZELVANE_USE_COMPONENT(Toggle);
  ZELVANE_USE_COMPONENT(Slider);
  ZELVANE_USE_COMPONENT(Scrollbar);
  ZELVANE_USE_COMPONENT(ScrollRect);
  ZELVANE_USE_COMPONENT(InputField);
  ZELVANE_USE_COMPONENT(EventTrigger);
  ZELVANE_USE_COMPONENT(EventSystem);
  ZELVANE_USE_COMPONENT(Scroller);
}

}  // namespace Engine::UI
