// EventTrigger: receives every pointer, drag, selection and keyboard event and raises the entries listed for that
// event type, in list order. Each entry's callback takes the event data.
#pragma once

#include <vector>

#include "platform/assets/field_codec.h"
#include "platform/engine/component.h"
#include "platform/ui/event_data.h"
#include "platform/ui/ui_event.h"

namespace Engine::UI {

// Routes UI events to callbacks held in a list, so an object can react without a handler class of
// its own. EventTrigger implements the handler interfaces, and each override passes its event type
// and data to Raise, which invokes the entries with that type. The name table and DescribeFields
// expose the entries to the field codec by text name.
enum class EventTriggerType {
  PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5, Drop = 6,
  Scroll = 7, UpdateSelected = 8, Select = 9, Deselect = 10, Move = 11, InitializePotentialDrag = 12,
  BeginDrag = 13, EndDrag = 14, Submit = 15, Cancel = 16
};
// Pairs each enumerator with a text name spelled the same way. A new event type needs a pair here,
// and an override that raises it.
ZELVANE_ENUM(EventTriggerType, {"PointerEnter", EventTriggerType::PointerEnter},
             {"PointerExit", EventTriggerType::PointerExit}, {"PointerDown", EventTriggerType::PointerDown},
             {"PointerUp", EventTriggerType::PointerUp}, {"PointerClick", EventTriggerType::PointerClick},
             {"Drag", EventTriggerType::Drag}, {"Drop", EventTriggerType::Drop}, {"Scroll", EventTriggerType::Scroll},
             {"UpdateSelected", EventTriggerType::UpdateSelected}, {"Select", EventTriggerType::Select},
             {"Deselect", EventTriggerType::Deselect}, {"Move", EventTriggerType::Move},
             {"InitializePotentialDrag", EventTriggerType::InitializePotentialDrag},
             {"BeginDrag", EventTriggerType::BeginDrag}, {"EndDrag", EventTriggerType::EndDrag},
             {"Submit", EventTriggerType::Submit}, {"Cancel", EventTriggerType::Cancel})

using TriggerEvent = UIEvent<BaseEventData&>;

// The callback takes the base type even for pointer events, so a listener that needs the position
// or button must cast to PointerEventData. Select, deselect, update, submit and cancel arrive
// through overrides that promise only BaseEventData.
struct EventTriggerEntry {
  EventTriggerType eventID = EventTriggerType::PointerClick;
  TriggerEvent callback;
};

// The strings are the fields' outside names, independent of the member names, so renaming a member
// need not change them.
inline void DescribeFields(FieldTable<EventTriggerEntry>& fields) {
  fields.Add("eventID", &EventTriggerEntry::eventID).Add("callback", &EventTriggerEntry::callback);
}

// While active and enabled it counts as a handler for all these interfaces, even with an empty
// list. The upward search in ExecuteEvents therefore stops here: a drag begun on a trigger inside
// a scroll view goes to the trigger, not to the scroll view.
class EventTrigger : public MonoBehaviour,
                     public virtual IPointerEnterHandler, public virtual IPointerExitHandler,
                     public virtual IPointerDownHandler, public virtual IPointerUpHandler,
                     public virtual IPointerClickHandler, public virtual IInitializePotentialDragHandler,
                     public virtual IBeginDragHandler, public virtual IDragHandler, public virtual IEndDragHandler,
                     public virtual IDropHandler, public virtual IUpdateSelectedHandler,
                     public virtual ISelectHandler, public virtual IDeselectHandler,
                     public virtual ISubmitHandler, public virtual ICancelHandler {
public:
  using Entry = EventTriggerEntry;

  // Hands out the list itself, so edits apply from the next event raised.
  std::vector<Entry>& triggers() noexcept { return triggers_; }
  const std::vector<Entry>& triggers() const noexcept { return triggers_; }

  // The data is passed on by reference, so a callback that calls Use() marks the sender's own
  // event.
  void OnPointerEnter(PointerEventData& e) override { Raise(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Raise(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Raise(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Raise(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Raise(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Raise(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Raise(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Raise(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Raise(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Raise(EventTriggerType::Drop, e); }
  void OnUpdateSelected(BaseEventData& e) override { Raise(EventTriggerType::UpdateSelected, e); }
  void OnSelect(BaseEventData& e) override { Raise(EventTriggerType::Select, e); }
  void OnDeselect(BaseEventData& e) override { Raise(EventTriggerType::Deselect, e); }
  void OnSubmit(BaseEventData& e) override { Raise(EventTriggerType::Submit, e); }
  void OnCancel(BaseEventData& e) override { Raise(EventTriggerType::Cancel, e); }

  std::vector<Entry> triggers_;

private:
  // With entries for click, down and click, a click invokes the first and third. An entry removed
  // by a callback still runs in this pass, and one added waits for the next event.
  void Raise(EventTriggerType type, BaseEventData& data) {
    const std::vector<Entry> entries = triggers_;  // a callback may edit the list
    for (const Entry& entry : entries) {
      if (entry.eventID == type) entry.callback.Invoke(data);
    }
  }
};

}  // namespace Engine::UI
