// The framework's popup component: a canvas with the children "Background" and "Container" that the popup
// manager stacks. A show plays the display motion on the container, waits for a close button or the back key,
// asks the manager to close it, and the close plays the hide motion before the popup deactivates itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/tween/core/i_tween.h"
#include "framework/tween/ease/interpolator.h"
#include "framework/ui/popups/ipopup.h"
#include "platform/assets/field_codec.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_event.h"

namespace Engine::UI {
class CanvasGroup;
class GraphicRaycaster;
class RectTransform;
}  // namespace Engine::UI

namespace Zelvane::UI {

enum class EMotionAffect { Scale = 0, Position = 1, PositionAndScale = 2 };

ZELVANE_ENUM(EMotionAffect, {"Scale", EMotionAffect::Scale}, {"Position", EMotionAffect::Position},
             {"PositionAndScale", EMotionAffect::PositionAndScale})

class UIPopup : public Engine::MonoBehaviour, public IPopup {
 public:
  // Template fields (editor values).
  std::string uniqueId;
  bool ignoreTimeScale = false;  // kept in templates; the motions do not read it
  Engine::UI::UIEvent<> onBeforeShow;
  Engine::UI::UIEvent<> onAfterShow;
  Engine::UI::UIEvent<> onBeforeClose;
  Engine::UI::UIEvent<> onAfterClose;
  bool closeByClickContainer = false;
  bool closeByClickBackground = false;
  bool closeByBackButton = false;
  std::vector<Engine::Ref<Engine::UI::Button>> closeButtons;

  EMotionAffect motionAffectDisplay = EMotionAffect::Scale;
  Engine::Vector2 endValueDisplay{1.0F, 1.0F};
  Engine::Vector2 positionToDisplay{0.0F, 0.0F};
  Engine::Vector2 positionFromDisplay{0.0F, 0.0F};
  float durationDisplay = 0.25F;
  Zelvane::Tween::Interpolator interpolatorDisplay;

  EMotionAffect motionAffectHide = EMotionAffect::Scale;
  Engine::Vector2 endValueHide{0.0F, 0.0F};
  Engine::Vector2 positionToHide{0.0F, 0.0F};
  float durationHide = 0.25F;
  Zelvane::Tween::Interpolator interpolatorHide;

  UIPopup() = default;
  UIPopup(const UIPopup&) = delete;
  UIPopup& operator=(const UIPopup&) = delete;
  // A popup that goes away ends the waits of its show: they must not outlive it.
  ~UIPopup() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  // IPopup.
  std::string Id() const override { return uniqueId; }
  Engine::GameObject* gameObject() const override { return Engine::MonoBehaviour::gameObject(); }
  bool Active() const override { return active_.load(std::memory_order_acquire); }
  bool BackButtonPressed() const override { return backButtonPressed_.load(std::memory_order_acquire); }
  Engine::UI::Canvas* Canvas() const override;

  // Plays the display motion and waits for a close button (or the back key with closeByBackButton); then asks
  // the manager to close this popup and raises onAfterShow. A cancelled or failed wait ends the task with that
  // failure, without onAfterShow.
  Engine::Task<void> Show(Engine::CancellationToken token = {}) override;
  virtual std::vector<Engine::UI::Button*> GetClosePopupButtons() const;
  // OnBeforeClose, the hide motion, then (once it has ended) DeActivePopup and OnAfterClose.
  void Close() override;
  virtual Engine::Task<void> ActuallyClose();
  void UpdateSortingOrder(int order) override;
  void Refresh() override {}
  void ActivePopup() override;
  void DeActivePopup() override;
  void Rise() override;
  void Collapse() override;

  virtual void OnBeforeShow();
  virtual void OnAfterShow();
  virtual void OnBeforeClose();
  virtual void OnAfterClose();
  virtual void MotionDisplay();
  virtual void MotionHide();

  // Cached parts (found on first use; null when the popup lacks them).
  Engine::UI::GraphicRaycaster* GraphicRaycaster() const;
  Engine::UI::RectTransform* BackgroundTransform() const;
  Engine::UI::CanvasGroup* BackgroundCanvasGroup() const;
  Engine::UI::RectTransform* ContainerTransform() const;
  Engine::UI::CanvasGroup* ContainerCanvasGroup() const;
  // The cancellation source of the current show; a new one is made when there is none.
  Engine::CancellationTokenSource& TokenSourceCheckPressButton();

  bool CloseByBackButton() const noexcept { return closeByBackButton; }
  bool CloseByClickBackground() const noexcept { return closeByClickBackground; }
  bool CloseByClickContainer() const noexcept { return closeByClickContainer; }
  bool ConditionDisplayPosition() const noexcept { return motionAffectDisplay != EMotionAffect::Scale; }
  bool ConditionHidePosition() const noexcept { return motionAffectHide != EMotionAffect::Scale; }
  // The hide motion has ended (the popup may deactivate).
  bool CanActuallyClose() const noexcept { return _canActuallyClose; }
  Engine::Vector3 DefaultContainerScale() const noexcept { return _defaultContainerScale; }

  // Editing helpers: store the container's current local position (x, y) as a motion position and put the
  // container back at the local origin; the Clear forms zero the positions.
  void SaveFromPosition();
  void SaveToPosition();
  void SaveHideToPosition();
  void ClearPosition();
  void ClearHidePosition();
  // Editing reactions to the close-by-click flags: make the child a close button (adding a blank button when
  // it has none), or remove its button when the flag is off.
  void OnCloseByClickBackgroundChanged();
  void OnCloseByClickContainerChanged();

 private:
  // A show's cancellation source, shared between the show and the popup so either may end it exactly once.
  struct ShowSource {
    std::unique_ptr<Engine::CancellationTokenSource> source;
    bool disposed = false;
    void CancelIfLive();
    void Dispose();
  };

  template <class T>
  T* CachedChild(Engine::Ref<T>& cache, const char* childName) const;
  void ContainerBlocksInput(bool blocks) const;
  void StartMotion(std::shared_ptr<Zelvane::Tween::ITween> motion);
  void KillMotion();
  void DisposeShowSource(const std::shared_ptr<ShowSource>& source);
  void PutContainerAtOrigin();
  void OnCloseByClickChanged(bool flag, const char* childName);
  // Where this popup stands on the manager's stack.
  bool IsTopOfStack() const;
  bool IsOnStack() const;

  Engine::Vector2 _startScale{0.0F, 0.0F};
  bool _canActuallyClose = false;
  Engine::Vector3 _defaultContainerScale{1.0F, 1.0F, 1.0F};
  std::shared_ptr<ShowSource> _tokenSourceCheckPressButton;
  std::atomic<bool> backButtonPressed_{false};
  std::atomic<bool> active_{false};
  // Counts activations, so a close that a later show overtook does not deactivate the popup shown again.
  std::uint64_t showGeneration_ = 0;
  std::shared_ptr<Zelvane::Tween::ITween> motion_;

  mutable Engine::Ref<Engine::UI::Canvas> canvas_;
  mutable Engine::Ref<Engine::UI::GraphicRaycaster> graphicRaycaster_;
  mutable Engine::Ref<Engine::UI::RectTransform> backgroundTransform_;
  mutable Engine::Ref<Engine::UI::CanvasGroup> backgroundCanvasGroup_;
  mutable Engine::Ref<Engine::UI::RectTransform> containerTransform_;
  mutable Engine::Ref<Engine::UI::CanvasGroup> containerCanvasGroup_;
};

// Registers UIPopup with the template loader.
void RegisterUIPopupComponents();

}  // namespace Zelvane::UI
