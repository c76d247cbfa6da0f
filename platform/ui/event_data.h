// What the event system sends: the ray-cast result, the pointer's event data, and the handler interfaces a
// component implements to receive pointer, drag, selection and keyboard events.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Engine::UI {

class GraphicRaycaster;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  GraphicRaycaster* module = nullptr;
  int layer = 0;           // the hit object's layer
  int sortingOrder = 0;
  int depth = 0;           // drawing order; higher is on top
  float distance = 0.0f;
  int index = 0;           // position in the sorted list
  Vector2 screenPosition;
  Vector3 worldPosition;
  bool isValid() const noexcept { return gameObject != nullptr; }
};

class BaseEventData {
public:
  virtual ~BaseEventData() = default;
  bool used() const noexcept { return used_; }
  void Use() noexcept { used_ = true; }
  void Reset() noexcept { used_ = false; }
  GameObject* selectedObject() const;

private:
  bool used_ = false;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
public:
  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     // the object the pointer is over (that got enter)
  Ref<GameObject> pointerPress;     // the object that handled down (or the click handler above the hit)
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> pointerDrag;      // the drag handler found at the press
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0.0f;
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

// Handler interfaces. A component receives an event when it implements the interface and is active and enabled.
struct IEventSystemHandler {
  virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler { virtual void OnPointerEnter(PointerEventData& eventData) = 0; };
struct IPointerExitHandler : virtual IEventSystemHandler { virtual void OnPointerExit(PointerEventData& eventData) = 0; };
struct IPointerDownHandler : virtual IEventSystemHandler { virtual void OnPointerDown(PointerEventData& eventData) = 0; };
struct IPointerUpHandler : virtual IEventSystemHandler { virtual void OnPointerUp(PointerEventData& eventData) = 0; };
struct IPointerClickHandler : virtual IEventSystemHandler { virtual void OnPointerClick(PointerEventData& eventData) = 0; };
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler { virtual void OnBeginDrag(PointerEventData& eventData) = 0; };
struct IDragHandler : virtual IEventSystemHandler { virtual void OnDrag(PointerEventData& eventData) = 0; };
struct IEndDragHandler : virtual IEventSystemHandler { virtual void OnEndDrag(PointerEventData& eventData) = 0; };
struct IDropHandler : virtual IEventSystemHandler { virtual void OnDrop(PointerEventData& eventData) = 0; };
struct ISelectHandler : virtual IEventSystemHandler { virtual void OnSelect(BaseEventData& eventData) = 0; };
struct IDeselectHandler : virtual IEventSystemHandler { virtual void OnDeselect(BaseEventData& eventData) = 0; };
struct IUpdateSelectedHandler : virtual IEventSystemHandler { virtual void OnUpdateSelected(BaseEventData& eventData) = 0; };
struct ISubmitHandler : virtual IEventSystemHandler { virtual void OnSubmit(BaseEventData& eventData) = 0; };
struct ICancelHandler : virtual IEventSystemHandler { virtual void OnCancel(BaseEventData& eventData) = 0; };

}  // namespace Engine::UI
