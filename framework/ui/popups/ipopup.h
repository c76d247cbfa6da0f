// The interface a popup component implements so the framework's popup manager can stack, show and close it.
#pragma once

#include <string>

#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/engine/fwd.h"

namespace Engine::UI {
class Canvas;
}

namespace Zelvane::UI {

// Implemented by an engine component (class X : public Engine::MonoBehaviour, public IPopup), so the manager can
// hold it through Engine::Ref<IPopup> and notice when it is destroyed. All members are called on the main
// thread, except Active() and BackButtonPressed(), which must be safe to read from any thread (atomic flags).
class IPopup {
 public:
  virtual ~IPopup() = default;

  // Identity that tells popups apart on the stack.
  virtual std::string Id() const = 0;
  // The object that carries the popup; a component implements it as `return Engine::MonoBehaviour::gameObject();`.
  virtual Engine::GameObject* gameObject() const = 0;
  virtual bool Active() const = 0;
  virtual bool BackButtonPressed() const = 0;
  // The popup's own canvas (its sorting order orders popups); may be null.
  virtual Engine::UI::Canvas* Canvas() const = 0;

  // Shows the popup and completes when its showing has ended.
  virtual Engine::Task<void> Show(Engine::CancellationToken token = {}) = 0;
  virtual void Close() = 0;
  virtual void UpdateSortingOrder(int order) = 0;
  virtual void Refresh() = 0;
  virtual void ActivePopup() = 0;
  virtual void DeActivePopup() = 0;
  // Becomes the top popup again / is covered by another popup.
  virtual void Rise() = 0;
  virtual void Collapse() = 0;
};

}  // namespace Zelvane::UI
