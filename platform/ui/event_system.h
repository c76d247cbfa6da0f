// The event system: one per scene (the current one is the last enabled). Its Update (an ordinary per-frame
// update, so it runs in the Update phase in enable order) reads the frame's Engine::Input snapshot and sends
// pointer and keyboard events to UI objects:
//  - enter/exit as the pointer moves between objects (exit also while the pointer is held and dragged off);
//  - down to the first handler up from the hit object, then (on release) up to that object, then click when the
//    release is over the object that took the press; drags after the pointer moves past the drag threshold;
//  - Escape sends cancel and Return sends submit to the selected object.
// Handlers are called whether or not a selectable is interactable; selectables check that themselves.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/event_data.h"

namespace Engine::UI {

class EventSystem : public MonoBehaviour {
public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The active event system, or null.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Deselects the old object (OnDeselect) and selects the new one (OnSelect).
  void SetSelectedGameObject(GameObject* selected);

  int pixelDragThreshold() const noexcept { return dragThreshold_; }
  void SetPixelDragThreshold(int pixels) noexcept { dragThreshold_ = pixels; }

  // Whether the pointer is over any UI object that ray casts hit (asked at the current pointer position).
  bool IsPointerOverGameObject() const;
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

  // One pass over the input (what Update does); tests with their own loop may call it.
  void Process();

  // Whether the primary pointer's press of this frame landed on a UI object (ignoring one layer; -1 ignores none),
  // judged by what was under it when this system took the press. A click that closes a screen removes the objects
  // it landed on within the same frame; code that reads the pointer later in the frame must still see it as taken.
  bool PressOfThisFrameLandedOnUI(int ignoredLayer = -1) const;

private:
  void ProcessButton(int button, const RaycastResult& hit, bool moved);
  void HandleHover(PointerEventData& data, GameObject* newEnter);
  void Press(PointerEventData& data, const RaycastResult& hit);
  void Drag(PointerEventData& data);
  void Release(PointerEventData& data, GameObject* current);

  std::array<PointerEventData, 3> pointers_;
  std::array<bool, 3> pressed_{};
  Ref<GameObject> selected_;
  int pressFrame_ = -1;
  std::vector<int> pressLayers_;  // the layers of the objects under the primary pointer's last press
  int dragThreshold_ = 10;
  bool hasPosition_ = false;
};

// Whether a screen point is over a UI object that ray casts hit, optionally ignoring objects on one layer
// (-1 ignores none). Works without an event system.
bool IsPointerOverUI(Vector2 screenPoint, int ignoredLayer = -1);

// Whether the pointer belongs to the UI in this frame: it is over a UI object now, or the current event system took
// this frame's press on one (see EventSystem::PressOfThisFrameLandedOnUI). What the world does with the pointer
// asks this, so a press on a button never also acts on what lies behind it.
bool IsPointerTakenByUI(int ignoredLayer = -1);

}  // namespace Engine::UI
