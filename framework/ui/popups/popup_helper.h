// The two waits with which a shown popup waits for its end: a click on one of its buttons, or the back key.
#pragma once

#include <vector>

#include "framework/ui/popups/ipopup.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Engine::UI {
class Button;
}

namespace Zelvane::UI {

class PopupHelper {
 public:
  // The label that marks popup templates among the addressable assets.
  static constexpr const char* POPUP_LABEL = "ui_popup";

  // Completes with the first of `buttons` clicked, or null once `token` is cancelled (the token is checked first).
  // The selection is polled on the worker pool; the click listeners are removed again when the wait ends.
  // Call and await on the main thread.
  static Engine::Task<Engine::UI::Button*> SelectButton(Engine::CancellationToken token,
                                                        std::vector<Engine::UI::Button*> buttons);

  // Completes with false once the popup is no longer Active (or is destroyed), as cancelled when `token` is
  // cancelled, and with true once its BackButtonPressed is set; checked in that order, polled on the worker pool.
  // The popup itself is read only on the main thread (once per frame), so it may be destroyed while the wait runs.
  static Engine::Task<bool> WaitForPressBackButton(IPopup* popup, Engine::CancellationToken token);
};

}  // namespace Zelvane::UI
