// Input-field editing, limits and content filters.
#include "platform/ui/input_field.h"

#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/system/text.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text_input.h"

namespace Engine::UI {

// ShowText runs on each enable because textComponent and placeholder are public and may have been
// assigned or changed since the last refresh.
void InputField::OnEnable() {
  Selectable::OnEnable();
  ShowText();
}

// Ends a running edit before the base class disables, so a field disabled while focused still
// stops text input and raises onEndEdit.
void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

// `before` holds the characters already accepted, which makes the sign and the decimal point
// depend on position: as an integer "12-3" becomes "123", and as a decimal "1.2.3" becomes "1.23".
bool InputField::Accepts(char32_t c, const std::string& before) const {
  if (c < 0x20 || c == 0x7F) return false;  // single line: no control characters
  switch (contentType_) {
    case ContentType::IntegerNumber:
    case ContentType::Pin:
      return (c >= '0' && c <= '9') || (c == '-' && before.empty() && contentType_ == ContentType::IntegerNumber);
    case ContentType::DecimalNumber:
      if (c >= '0' && c <= '9') return true;
      if (c == '-') return before.empty();
      if (c == '.') return before.find('.') == std::string::npos;
      return false;
    case ContentType::Alphanumeric:
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    default:
      return true;
  }
}

std::string InputField::Validate(const std::string& value) const {
  const std::u16string units = System::Utf8ToUtf16(System::SanitizeUtf8(value));
  std::string out;
  std::size_t used = 0;
  for (std::size_t i = 0; i < units.size();) {
    char32_t c = units[i];
    std::size_t width = 1;
    // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
    // 0x1F600. It then counts as two units against the limit.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      width = 2;
    }
    i += width;
    // Stops before a character that would not fit whole: with a limit of 3, "ab" plus a two-unit
    // character stays "ab". Rejected characters never add to `used`.
    if (characterLimit_ > 0 && used + width > static_cast<std::size_t>(characterLimit_)) break;
    if (!Accepts(c, out)) continue;
    out += System::CodePointToUtf8(c);
    used += width;
  }
  return out;
}

void InputField::Apply(const std::string& value, bool notify) {
  const std::string valid = Validate(value);
  // Compares the validated text, so input that is filtered back to the current value raises no
  // event, though the label is still refreshed.
  if (valid == text_) {
    ShowText();
    return;
  }
  text_ = valid;
  ShowText();
  if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetText(const std::string& value) { Apply(value, true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Apply(value, false); }

// Negative limits become 0, meaning none. Text already held is validated again, so a lower limit
// can shorten it and raise onValueChanged.
void InputField::SetCharacterLimit(int value) {
  characterLimit_ = value < 0 ? 0 : value;
  Apply(text_, true);
}

void InputField::ShowText() {
  if (Text* label = textComponent.Get()) {
    // Masks with one asterisk per UTF-16 unit, so a character outside the basic plane shows as
    // two.
    label->SetText(contentType_ == ContentType::Password ? std::string(System::Utf16Length(text_), '*') : text_);
  }
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  activateNext_ = true;
  Select();
}

// Also cancels a pending activation. State is updated before onEndEdit runs, so a listener sees
// the field unfocused and a nested call returns early without a second event.
void InputField::DeactivateInputField() {
  activateNext_ = false;
  if (!focused_) return;
  focused_ = false;
  endedFrame_ = Time::frameCount();
  TextInput::Stop();
  onEndEdit_.Invoke(text_);
}

void InputField::Select() {
  Selectable::Select();
}

void InputField::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  activateNext_ = true;
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  if (!focused_ && IsActive() && IsInteractable()) ActivateInputField();
}

// Activation uses up a whole update: the buffer is cleared and keys are ignored until the next
// one, so the Return that activated the field cannot also end the edit.
void InputField::OnUpdateSelected(BaseEventData&) {
  if (activateNext_) {
    activateNext_ = false;
    if (!focused_) {
      focused_ = true;
      TextInput::Clear();
      TextInput::Start();
    }
    return;
  }
  if (!focused_) return;
  std::string next = text_;
  const std::string typed = TextInput::Take();
  if (!typed.empty()) next = Validate(text_ + typed);
  if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) {
    // Remove the last code point (continuation bytes are 10xxxxxx).
    std::size_t end = next.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(next[end]) & 0xC0) == 0x80) --end;
    // Cuts from the lead byte: "aé" is 61 C3 A9, so `end` moves from 2 to 1 and "a" remains.
    next.erase(end);
  }
  // Stores the text before the end keys are checked, so onEndEdit receives this update's typing.
  if (next != text_) SetText(next);
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  // The Return that ended an edit must not start a new one in the same frame.
  if (endedFrame_ == Time::frameCount()) return;
  if (!focused_ && IsActive() && IsInteractable()) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
}

}  // namespace Engine::UI
