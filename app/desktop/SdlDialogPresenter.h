#pragma once
// The host side's dialogs and toasts in a window run. A pop-up or the quit dialog is put
// before the player by the `ask` function (an SDL message box in the game; tests script
// it); when that cannot show it, the game's own dialog overlay does. Either way the
// answer reaches the game through the main-thread queue, in a later frame, never inside
// the call that asked. Toasts go to the toast overlay.
#include "app/desktop/DialogOverlay.h"
#include "app/desktop/DialogRequest.h"
#include "app/desktop/ToastOverlay.h"
#include "platform/host/DialogPresenter.h"

#include <functional>
#include <optional>

namespace app::desktop {

class SdlDialogPresenter : public platform::host::DialogPresenter {
public:
    // Returns the answer the player chose; empty when the dialog could not be shown.
    using Ask = std::function<std::optional<int>(const DialogRequest& request)>;

    SdlDialogPresenter(Ask ask, DialogOverlay& fallback, ToastOverlay& toasts);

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

} // namespace app::desktop
