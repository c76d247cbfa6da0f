// Selectables and their events: template-bound and code-added button listeners, toggles, sliders, input fields
// with multi-byte text at the character limit, and event triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/component_registration.h"
#include "platform/assets/template.h"
#include "platform/assets/template_instantiate.h"
#include "platform/engine/input.h"
#include "platform/system/text.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_fixture.h"

namespace Engine::UI::Testing {

// A popup script whose methods templates bind by name.
class PopupProbe : public MonoBehaviour {
public:
  void OnOk() { ++okClicks; }
  void OnTesting(bool value) { testingStates.push_back(value); }
  int okClicks = 0;
  std::vector<bool> testingStates;
};

// kPopup lists this component by its type name and gives it no fields. What a listener did is read
// from its public members after each tap.
ZELVANE_COMPONENT(PopupProbe) {}

namespace {

class WidgetsTest : public UITest {
protected:
  // The base set-up runs first because it registers the UI components that the templates name. The
  // two method names must match the "method" strings in kPopup letter for letter, since a listener
  // naming an unregistered method makes the template fail to load.
  void SetUp() override {
    UITest::SetUp();
    InvokableMethods::Register<PopupProbe>("PopupProbe.OnOk", &PopupProbe::OnOk);
    InvokableMethods::Register<PopupProbe>("PopupProbe.OnTesting", &PopupProbe::OnTesting);
    // Taps and input-field focus both go through the event system, so each test in this fixture
    // starts with one.
    MakeEventSystem();
  }

  // Compiles the JSON, wraps it in a Template and returns the root of a new instance. Nothing is
  // caught here, so a load error reaches the calling test as an exception.
  GameObject* Instantiate(const std::string& json) {
    auto source = std::make_shared<Template>("Popups/Test", "Popup");
    source->SetDef(CompileTemplateJson(Json::parse(json), "Popups/Test.json", "Popup"));
    // InstantiateTemplate gets a bare pointer, so the shared pointer is stored to keep the
    // template alive after this method returns.
    templates_.push_back(source);
    return InstantiateTemplate(source.get(), nullptr);
  }

  // Press and release are both issued before the one step, so a whole click is handled in a single
  // frame. Callers can check results right after the call.
  void Tap(float x, float y) {
    driver.PointerDown(x, y);
    driver.PointerUp(x, y);
    driver.Step(1);
  }

  // Owns the templates for the length of a test. As a member of the derived class it is destroyed
  // after TearDown but before the base class's driver.
  std::vector<std::shared_ptr<Template>> templates_;
};

// With anchors and pivots at zero, Ok covers x 10 to 110 and Testing x 200 to 250, both y 10 to
// 60. The tests tap (20, 20) and (210, 20), so moving a box means moving its taps. A listener
// target is either "#root" or the name of a child.
const char* kPopup = R"({
  "name": "Popup",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "PopupProbe"}],
  "children": [
    {"name": "Ok", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                           "sizeDelta": [100, 50], "anchoredPosition": [10, 10]}},
      {"type": "Image", "fields": {"color": [0.2, 0.6, 0.2]}},
      {"type": "Button", "fields": {"transition": "None", "onClick": [
        {"target": "#root", "method": "PopupProbe.OnOk"},
        {"target": "Panel", "method": "GameObject.SetActive", "bool": false}]}}]},
    {"name": "Testing", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                           "sizeDelta": [50, 50], "anchoredPosition": [200, 10]}},
      {"type": "Image"},
      {"type": "Toggle", "fields": {"isOn": false, "onValueChanged": [{"target": "#root", "method": "PopupProbe.OnTesting"}]}}]},
    {"name": "Panel"}
  ]
})";

TEST_F(WidgetsTest, TemplateBoundAndCodeListenersOfAButton) {
  GameObject* popup = Instantiate(kPopup);
  auto* probe = popup->GetComponent<PopupProbe>();
  auto* button = popup->transform()->Find("Ok")->gameObject()->GetComponent<Button>();
  GameObject* panel = popup->transform()->Find("Panel")->gameObject();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->transition(), Transition::None);
  EXPECT_EQ(button->onClick().GetPersistentEventCount(), 2);

  int codeClicks = 0;
  // Kept as a named object because RemoveListener has to be given the same listener that was
  // added.
  Button::ButtonClickedEvent::Listener counter([&] { ++codeClicks; });
  button->onClick().AddListener(counter);
  Tap(20, 20);
  EXPECT_EQ(probe->okClicks, 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(codeClicks, 1);

  button->onClick().RemoveListener(counter);
  Tap(20, 20);
  EXPECT_EQ(probe->okClicks, 2);
  EXPECT_EQ(codeClicks, 1);

  button->onClick().AddListener(counter);
  // Adding 10 instead of 1 shows which listener survived if the check below fails: 2 means the
  // counter, 11 this one, 12 both, where 1 is expected.
  button->onClick().AddListener([&] { codeClicks += 10; });
  button->onClick().RemoveAllListeners();  // only code listeners go
  Tap(20, 20);
  EXPECT_EQ(probe->okClicks, 3);
  EXPECT_EQ(codeClicks, 1);

  // A copy's template-bound calls target the copy, not the original.
  popup->SetActive(false);
  // Both popups have their Ok button at the same place, so the original stays inactive and the tap
  // can reach only the copy. The copy is made from an inactive object and has to be switched on
  // first.
  GameObject* copy = Object::Instantiate(*popup);
  copy->SetActive(true);
  Tap(20, 20);
  // The original's count stands at 3, so 1 here also shows that the copy began from its own zero;
  // a carried-over count would give 4.
  EXPECT_EQ(copy->GetComponent<PopupProbe>()->okClicks, 1);
  EXPECT_EQ(probe->okClicks, 3);
  EXPECT_FALSE(copy->transform()->Find("Panel")->gameObject()->activeSelf());
}

TEST_F(WidgetsTest, UnknownListenerMethodIsALoadError) {
  const std::string bad = R"({"name": "Popup", "components": [{"type": "Button", "fields": {"onClick": [
      {"target": "#root", "method": "PopupProbe.Missing"}]}}]})";
  try {
    Instantiate(bad);
    // FAIL leaves the test at once, so this line is reached only when loading did not throw.
    FAIL() << "expected a load error";
  } catch (const std::exception& error) {
    // The message must name the method, otherwise any other load error, such as a bad component
    // type, would pass as the expected one.
    EXPECT_NE(std::string(error.what()).find("PopupProbe.Missing"), std::string::npos) << error.what();
  }
}

TEST_F(WidgetsTest, ToggleNotifiesOnlyThroughTheNotifyingSetterAndClicks) {
  GameObject* popup = Instantiate(kPopup);
  auto* probe = popup->GetComponent<PopupProbe>();
  auto* toggle = popup->transform()->Find("Testing")->gameObject()->GetComponent<Toggle>();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_TRUE(probe->testingStates.empty());  // loading the template notifies nobody

  // Of these three calls only the first raises an event: false to true notifies, true to true does
  // not, and the last one goes back to false silently.
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);  // no change, no event
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(probe->testingStates, (std::vector<bool>{true}));
  // The tap flips false to true. Had the silent setter left the toggle on, this tap would record
  // false instead.
  Tap(210, 20);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(probe->testingStates, (std::vector<bool>{true, true}));
}

TEST_F(WidgetsTest, SliderValueIsClampedToItsRange) {
  auto* slider = GameObject::Create("Slider")->AddComponent<Slider>();
  slider->SetMaxValue(10.0f);
  std::vector<float> changes;
  slider->onValueChanged().AddListener([&](float v) { changes.push_back(v); });
  // The minimum is never set, so -3 ending at 0 shows the default lower bound. The 10 directly
  // follows 12, which was already clamped to 10, so it changes nothing.
  struct Case {
    float set, expected;
  } const cases[] = {{5.0f, 5.0f}, {-3.0f, 0.0f}, {12.0f, 10.0f}, {10.0f, 10.0f}, {0.25f, 0.25f}};
  for (const Case& c : cases) {
    slider->SetValue(c.set);
    EXPECT_EQ(slider->value(), c.expected) << c.set;
  }
  // Five calls give four events: listeners receive the clamped value, and the repeated 10 is not
  // reported.
  EXPECT_EQ(changes, (std::vector<float>{5.0f, 0.0f, 10.0f, 0.25f}));
  slider->SetMaxValue(0.1f);  // lowering the maximum pulls the value down with it
  EXPECT_EQ(slider->value(), 0.1f);
  slider->SetWholeNumbers(true);
  // The maximum is still 0.1 here and must go up before the next value is set, or 3.6 would be
  // clamped to it. The result 4 shows rounding to the nearest whole number, not truncation.
  slider->SetMaxValue(10.0f);
  slider->SetValue(3.6f);
  EXPECT_EQ(slider->value(), 4.0f);
}

TEST_F(WidgetsTest, InputFieldLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* box = MakeBox("Name", canvas->transform(), 0, 0, 200, 40);
  auto* field = box->gameObject()->AddComponent<InputField>();
  auto* label = MakeBox("Label", box->transform(), 0, 0, 200, 40)->gameObject()->AddComponent<Text>();
  // Links the field to the label that displays it; the loop below checks that both hold the same
  // shortened text.
  field->textComponent = Ref<Text>(label);
  field->SetCharacterLimit(15);
  std::vector<std::string> changes;
  field->onValueChanged().AddListener([&](std::string text) { changes.push_back(text); });

  // The limit is 15 UTF-16 units. Sixteen accented letters lose the last one. Fourteen letters
  // plus an emoji of two units make 16, so the whole emoji goes and 14 remain; thirteen plus two
  // fit exactly. The eight Japanese characters take 24 bytes in UTF-8 but only 8 units, so a limit
  // on bytes would cut them.
  struct Case {
    const char* name;
    std::string set;
    std::string expected;
  } const cases[] = {
      {"two-byte letters over the limit", "ÅÄÖåäöÉÈÊËéèêëÑñ", "ÅÄÖåäöÉÈÊËéèêëÑ"},
      {"a pair that would cross the limit is left out", "abcdefghijklmn😀", "abcdefghijklmn"},
      {"a pair that fits", "abcdefghijklm😀", "abcdefghijklm😀"},
      {"three-byte characters", "日本語の名前です", "日本語の名前です"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->SetText(c.set);
    EXPECT_EQ(field->text(), c.expected);
    EXPECT_LE(System::Utf16Length(field->text()), 15u);
    EXPECT_EQ(label->text(), c.expected);
  }
  // One event per SetText, also when the text was shortened.
  EXPECT_EQ(changes.size(), 4u);

  // Typing at the limit: focus comes with the next event-system update.
  field->SetText("ÅÄÖåäöÉÈÊËéèêëÑ");
  // Drops the event of the SetText above, so that the list holds only what typing causes.
  changes.clear();
  field->ActivateInputField();
  driver.Step(1);
  ASSERT_TRUE(field->isFocused());
  TextInput::Queue("ü");
  driver.Step(1);
  EXPECT_EQ(field->text(), "ÅÄÖåäöÉÈÊËéèêëÑ");
  // Backspace removes the whole last letter, two bytes in UTF-8, and leaves 14 units, which makes
  // room for one more.
  driver.KeyDown(KeyCode::Backspace);
  driver.Step(1);
  driver.KeyUp(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "ÅÄÖåäöÉÈÊËéèêë");
  TextInput::Queue("😀");  // two units, one too many
  driver.Step(1);
  EXPECT_EQ(field->text(), "ÅÄÖåäöÉÈÊËéèêë");
  TextInput::Queue("ß");
  driver.Step(1);
  EXPECT_EQ(field->text(), "ÅÄÖåäöÉÈÊËéèêëß");
  // Only the deletion and the accepted letter are reported; the two refused inputs raise no event.
  EXPECT_EQ(changes, (std::vector<std::string>{"ÅÄÖåäöÉÈÊËéèêë", "ÅÄÖåäöÉÈÊËéèêëß"}));

  std::vector<std::string> ended;
  field->onEndEdit().AddListener([&](std::string text) { ended.push_back(text); });
  driver.KeyDown(KeyCode::Return);
  driver.Step(1);
  driver.KeyUp(KeyCode::Return);
  driver.Step(1);
  EXPECT_FALSE(field->isFocused());
  // Return ends the edit and reports the final text once, although two frames were run.
  EXPECT_EQ(ended, (std::vector<std::string>{"ÅÄÖåäöÉÈÊËéèêëß"}));
}

TEST_F(WidgetsTest, IntegerInputKeepsDigitsAndALeadingSign) {
  auto* field = GameObject::Create("Level")->AddComponent<InputField>();
  field->SetContentType(ContentType::IntegerNumber);
  // Unwanted characters are skipped one by one and do not end the text: the letter and the second
  // minus go, while the digits after them stay.
  field->SetText("-12a3-4");
  EXPECT_EQ(field->text(), "-1234");
}

TEST_F(WidgetsTest, EventTriggerRaisesEntriesOfTheEventType) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* trigger = MakeBox("Area", canvas->transform(), 0, 0, 100, 100)->gameObject()->AddComponent<EventTrigger>();
  std::vector<std::string> log;
  TriggerEvent::Listener onDown([&](BaseEventData&) { log.push_back("down"); });
  EventTrigger::Entry down;
  down.eventID = EventTriggerType::PointerDown;
  down.callback.AddListener(onDown);
  EventTrigger::Entry click;
  click.eventID = EventTriggerType::PointerClick;
  click.callback.AddListener([&](BaseEventData&) { log.push_back("click"); });
  // Click is added before down on purpose of the check below: the log order follows the pointer
  // events, not the order of this list.
  trigger->triggers().push_back(click);
  trigger->triggers().push_back(down);
  Tap(50, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "click"}));

  // Index 1 is the down entry, because click was added first. The list holds its own copy of the
  // entry, so the listener is removed there and not from the local variable. The entry itself
  // stays, without a listener.
  trigger->triggers()[1].callback.RemoveListener(onDown);
  Tap(50, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "click"}));
}

}  // namespace
}  // namespace Engine::UI::Testing
