// Pointer delivery, hover tracking, drags, selection and the keyboard's cancel and submit.
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/raycaster.h"

namespace Engine::UI {
namespace {

// Turns mouse and keyboard state into handler calls on UI objects. Enabled systems register in one
// shared list, and only the most recently enabled one processes input. Each pass casts one ray at
// the mouse, then uses the hits for hover, for the three buttons in turn, and finally sends
// keyboard events to the selected object. Each button keeps its own event data between frames: a
// press fills it, and drags and the release read it. Handlers may destroy objects or change the
// selection, so targets are held as Ref and read again between calls.
std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

// The objects from start up to the root (start first).
std::vector<GameObject*> Chain(GameObject* start) {
  std::vector<GameObject*> chain;
  // A null or destroyed start gives an empty chain, which lets hover treat "over nothing" like any
  // other case.
  if (!Object::IsAlive(start)) return chain;
  for (Transform* at = start->transform(); at != nullptr; at = at->parent()) chain.push_back(at->gameObject());
  return chain;
}

constexpr float kDoubleClickTime = 0.3f;

}  // namespace

GameObject* BaseEventData::selectedObject() const {
  EventSystem* system = EventSystem::current();
  return system == nullptr ? nullptr : system->currentSelectedGameObject();
}

void EventSystem::OnEnable() { Systems().push_back(Ref<EventSystem>(this)); }

// Removing this system makes the one enabled before it current again. Entries whose system is gone
// are dropped in the same pass.
void EventSystem::OnDisable() {
  auto& systems = Systems();
  std::erase_if(systems, [this](const Ref<EventSystem>& s) { return s.Get() == this || s.Get() == nullptr; });
}

EventSystem* EventSystem::current() {
  auto& systems = Systems();
  std::erase_if(systems, [](const Ref<EventSystem>& s) { return s.Get() == nullptr; });
  return systems.empty() ? nullptr : systems.back().Get();
}

void EventSystem::Update() {
  // With several systems enabled, each gets Update; without this test the same input would be
  // delivered more than once.
  if (current() == this) Process();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
  // Selecting the same object again sends no events.
  if (selected_.Get() == selected) return;
  BaseEventData data;
  GameObject* old = selected_.Get();
  // Stored before OnDeselect runs, so a handler that asks for the selection sees the new object.
  selected_ = Ref<GameObject>(selected);
  if (old != nullptr) ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
  // OnDeselect may itself select something else through a nested call. The outer call then skips
  // OnSelect, as its object is no longer the selected one.
  if (selected != nullptr && selected_.Get() == selected) {
    ExecuteEvents::Execute<ISelectHandler>(selected, data, &ISelectHandler::OnSelect);
  }
}

// All hits are examined, not just the top one, so UI on another layer counts even when it lies
// beneath an object on the ignored layer.
bool IsPointerOverUI(Vector2 screenPoint, int ignoredLayer) {
  for (const RaycastResult& hit : UI::RaycastAll(screenPoint)) {
    if (hit.layer != ignoredLayer) return true;
  }
  return false;
}

// The live ray cast misses UI that this frame's press has just closed. The layers recorded before
// the handlers ran still report that press as landing on UI.
bool IsPointerTakenByUI(int ignoredLayer) {
  const Vector3 mouse = Input::mousePosition();
  if (IsPointerOverUI(Vector2(mouse.x, mouse.y), ignoredLayer)) return true;
  const EventSystem* system = EventSystem::current();
  return system != nullptr && system->PressOfThisFrameLandedOnUI(ignoredLayer);
}

bool EventSystem::PressOfThisFrameLandedOnUI(int ignoredLayer) const {
  // The frame number makes an older record expire by itself, so the layers need no clearing
  // between presses.
  if (pressFrame_ != Time::frameCount()) return false;
  return std::any_of(pressLayers_.begin(), pressLayers_.end(), [ignoredLayer](int layer) { return layer != ignoredLayer; });
}

bool EventSystem::IsPointerOverGameObject() const {
  const Vector3 mouse = Input::mousePosition();
  return IsPointerOverUI(Vector2(mouse.x, mouse.y));
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  results = UI::RaycastAll(eventData.position);
}

void EventSystem::Process() {
  const Vector3 mouse = Input::mousePosition();
  const Vector2 position{mouse.x, mouse.y};
  std::vector<RaycastResult> hits = UI::RaycastAll(position);
  const RaycastResult hit = hits.empty() ? RaycastResult{} : hits.front();
  for (int button = 0; button < 3; ++button) {
    PointerEventData& data = pointers_[static_cast<std::size_t>(button)];
    data.button = static_cast<InputButton>(button);
    // The first pass has no earlier position; a zero delta avoids a false jump from the origin.
    data.delta = hasPosition_ ? position - data.position : Vector2::zero();
    data.position = position;
    data.pointerCurrentRaycast = hit;
  }
  hasPosition_ = true;
  // Recorded ahead of the hover and button handlers, which may hide or move what was hit. Only the
  // left button is recorded.
  if (Input::GetMouseButtonDown(0)) {
    pressFrame_ = Time::frameCount();
    pressLayers_.clear();
    for (const RaycastResult& under : hits) pressLayers_.push_back(under.layer);
  }
  // Hover follows the primary pointer: enter before the press, exit as soon as it leaves (held or not).
  HandleHover(pointers_[0], hit.gameObject);
  // The movement flag is taken before the call because Press resets the delta to zero.
  for (int button = 0; button < 3; ++button) ProcessButton(button, hit, pointers_[static_cast<std::size_t>(button)].delta.sqrMagnitude() > 0.0f);

  GameObject* selected = selected_.Get();
  if (selected != nullptr) {
    BaseEventData data;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    if (Input::GetKeyDown(KeyCode::Escape)) {
      // The selection is read again for each key, since the handler before it may have changed or
      // cleared it.
      ExecuteEvents::Execute<ICancelHandler>(selected_.Get(), data, &ICancelHandler::OnCancel);
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
      ExecuteEvents::Execute<ISubmitHandler>(selected_.Get(), data, &ISubmitHandler::OnSubmit);
    }
  }
}

// Press, drag and release are tested in this order, so a button that goes down and up within one
// frame still gets a complete sequence. A release without a recorded press is ignored.
void EventSystem::ProcessButton(int button, const RaycastResult& hit, bool moved) {
  PointerEventData& data = pointers_[static_cast<std::size_t>(button)];
  bool& pressed = pressed_[static_cast<std::size_t>(button)];
  if (Input::GetMouseButtonDown(button)) {
    Press(data, hit);
    pressed = true;
  }
  if (pressed && (moved || data.pointerDrag.Get() != nullptr)) Drag(data);
  if (Input::GetMouseButtonUp(button) && pressed) {
    Release(data, hit.gameObject);
    pressed = false;
    if (button == 0 && data.pointerEnter.Get() != hit.gameObject) HandleHover(data, hit.gameObject);
  }
}

void EventSystem::HandleHover(PointerEventData& data, GameObject* newEnter) {
  GameObject* oldEnter = data.pointerEnter.Get();
  if (oldEnter == newEnter) return;
  // Ancestors shared by both chains get neither event. Moving from C in A/B/C to D in A/D exits C
  // and B and enters D, while A stays hovered.
  const std::vector<GameObject*> oldChain = Chain(oldEnter);
  const std::vector<GameObject*> newChain = Chain(newEnter);
  // Exit the objects the pointer left (deepest first), then enter the new ones (deepest first).
  std::vector<Ref<GameObject>> exits, enters;
  for (GameObject* object : oldChain) {
    if (std::find(newChain.begin(), newChain.end(), object) == newChain.end()) exits.emplace_back(object);
  }
  for (GameObject* object : newChain) {
    if (std::find(oldChain.begin(), oldChain.end(), object) == oldChain.end()) enters.emplace_back(object);
  }
  // Updated before any handler runs, so exit handlers already see the new object here.
  data.pointerEnter = Ref<GameObject>(newEnter);
  for (const Ref<GameObject>& object : exits) {
    ExecuteEvents::Execute<IPointerExitHandler>(object.Get(), data, &IPointerExitHandler::OnPointerExit);
  }
  for (const Ref<GameObject>& object : enters) {
    ExecuteEvents::Execute<IPointerEnterHandler>(object.Get(), data, &IPointerEnterHandler::OnPointerEnter);
  }
}

void EventSystem::Press(PointerEventData& data, const RaycastResult& hit) {
  GameObject* current = hit.gameObject;
  data.Reset();
  data.eligibleForClick = true;
  data.delta = Vector2::zero();
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = hit;

  // Pressing outside the selected object's hierarchy deselects it.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(current) != selected_.Get()) SetSelectedGameObject(nullptr);

  // Held as a Ref because a down handler may destroy the object; the lookups below then start from
  // null instead of a dangling pointer.
  Ref<GameObject> start(current);
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current, data, &IPointerDownHandler::OnPointerDown);
  // When nothing handles the down event, the click handler takes its place as the pressed object,
  // so that Release can still match it for a click.
  if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(start.Get());

  const float now = Time::unscaledTime();
  if (pressed != nullptr && pressed == data.pointerPress.Get() && now - data.clickTime < kDoubleClickTime) {
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  data.pointerPress = Ref<GameObject>(pressed);
  data.rawPointerPress = start;
  // Looked up separately from the pressed object: pressing a button inside a scroll view can
  // record the button for the click and the view for the drag.
  data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(start.Get()));
  if (data.pointerDrag.Get() != nullptr) {
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(data.pointerDrag.Get(), data,
                                                           &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
}

void EventSystem::Drag(PointerEventData& data) {
  GameObject* dragTarget = data.pointerDrag.Get();
  if (dragTarget == nullptr) return;
  if (!data.dragging) {
    const float threshold = static_cast<float>(dragThreshold_);
    // Distance is measured from the press position, not per frame, so slow movement adds up. With
    // a threshold of 10, a move of (6, 8) has squared length 100 and starts the drag.
    const Vector2 moved = data.position - data.pressPosition;
    if (data.useDragThreshold && moved.sqrMagnitude() < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(dragTarget, data, &IBeginDragHandler::OnBeginDrag);
    data.dragging = true;
    // A drag taken by another object (a scroll view around a button) ends the press: up, and no click.
    if (data.pointerPress.Get() != data.pointerDrag.Get()) {
      ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
      data.eligibleForClick = false;
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
    }
  }
  // Also reached in the frame the drag begins, so OnDrag can directly follow OnBeginDrag. A
  // pointer at rest sends no OnDrag.
  if (data.dragging && data.delta.sqrMagnitude() > 0.0f) {
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
  }
}

// The order is up, then click or drop, then end drag.
void EventSystem::Release(PointerEventData& data, GameObject* current) {
  Ref<GameObject> over(current);
  ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
  // A click needs the release to resolve to the pressed object: pressing one button and letting go
  // over another sends only the up event. When a click is sent, no drop follows, even if a drag
  // was under way.
  if (data.pointerPress.Get() != nullptr && data.pointerPress.Get() == clickHandler && data.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, data, &IPointerClickHandler::OnPointerClick);
  } else if (data.dragging && over.Get() != nullptr) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.Get(), data, &IDropHandler::OnDrop);
  }
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  // The press is already cleared here, but dragging and pointerDrag keep their values until
  // OnEndDrag has returned, so its handler can still read them.
  if (data.dragging && data.pointerDrag.Get() != nullptr) {
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
  }
  data.dragging = false;
  data.pointerDrag = nullptr;
}

}  // namespace Engine::UI
