// InputField: an editable single-line text. The character limit counts UTF-16 units (0 = no limit) and applies to
// typed text and to text set from code; a code point never gets split. Setting text raises onValueChanged when it
// changes. A press (or ActivateInputField) gives it focus; while focused it takes typed text, Backspace removes
// the last code point, Return ends the edit (onEndEdit) and Escape ends it too.
#pragma once

#include "platform/assets/field_codec.h"
#include <string>

#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace Engine::UI {

enum class ContentType { Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4,
                         Name = 5, EmailAddress = 6, Password = 7, Pin = 8 };

ZELVANE_ENUM(ContentType, {"Standard", ContentType::Standard}, {"Autocorrected", ContentType::Autocorrected}, {"IntegerNumber", ContentType::IntegerNumber}, {"DecimalNumber", ContentType::DecimalNumber}, {"Alphanumeric", ContentType::Alphanumeric}, {"Name", ContentType::Name}, {"EmailAddress", ContentType::EmailAddress}, {"Password", ContentType::Password}, {"Pin", ContentType::Pin})

class InputField : public Selectable,
                   public virtual IPointerClickHandler,
                   public virtual IUpdateSelectedHandler,
                   public virtual ISubmitHandler {
public:
  using OnChangeEvent = UIEvent<std::string>;

  void OnEnable() override;
  void OnDisable() override;

  const std::string& text() const noexcept { return text_; }
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  int characterLimit() const noexcept { return characterLimit_; }
  void SetCharacterLimit(int value);
  ContentType contentType() const noexcept { return contentType_; }
  void SetContentType(ContentType value) noexcept { contentType_ = value; }
  OnChangeEvent& onValueChanged() noexcept { return onValueChanged_; }
  OnChangeEvent& onEndEdit() noexcept { return onEndEdit_; }

  bool isFocused() const noexcept { return focused_; }
  // Focus from the next event-system update on (as a press would give it).
  void ActivateInputField();
  void DeactivateInputField();
  void Select() override;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnUpdateSelected(BaseEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  // The text as the limit and content type allow it.
  std::string Validate(const std::string& value) const;

  OnChangeEvent onValueChanged_;
  OnChangeEvent onEndEdit_;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;

private:
  void Apply(const std::string& value, bool notify);
  void ShowText();
  bool Accepts(char32_t codePoint, const std::string& before) const;

  std::string text_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  bool focused_ = false;
  bool activateNext_ = false;
  long long endedFrame_ = -1;
};

}  // namespace Engine::UI
