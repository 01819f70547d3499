#pragma once
// The host side's dialogs and toasts in a window or page run. A pop-up or the quit dialog
// is put before the player by the `ask` function where there is one (the system's message
// box on the desktop; tests script it); where there is none or it cannot show the dialog,
// the game's own dialog overlay does. Either way the answer reaches the game through the
// main-thread queue, in a later frame, never inside the call that asked. Toasts go to the
// toast overlay.
#include "app/overlay/DialogOverlay.h"
#include "app/overlay/DialogRequest.h"
#include "app/overlay/ToastOverlay.h"
#include "platform/host/DialogPresenter.h"

#include <functional>
#include <optional>

namespace app::overlay {

class OverlayDialogPresenter : public platform::host::DialogPresenter {
public:
    // Returns the answer the player chose; empty when the dialog could not be shown.
    using Ask = std::function<std::optional<int>(const DialogRequest& request)>;

    // An empty `ask` leaves every dialog to the overlay.
    OverlayDialogPresenter(Ask ask, DialogOverlay& fallback, ToastOverlay& toasts);

    void showToast(int showTime, const std::string& message) override;
    void askPopup(const std::string& title, const std::string& message,
                  const std::vector<std::string>& buttons, Answer answer) override;
    void askQuit(int systemLanguage, Answer answer) override;

private:
    void askThenAnswer(const DialogRequest& request, Answer answer);
    static void answerLater(const Answer& answer, int chosen);

    Ask m_ask;
    DialogOverlay& m_fallback;
    ToastOverlay& m_toasts;
};

} // namespace app::overlay
