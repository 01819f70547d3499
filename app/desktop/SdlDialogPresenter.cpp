/*
 * Takes a dialog request to the player by one of two routes but sends the chosen number back by a
 * single one, so the game gets its answer the same way whichever route showed the dialog.
 */
#include "app/desktop/SdlDialogPresenter.h"

#include "engine/core/Clock.h"
#include "engine/core/MainThreadQueue.h"

namespace app::desktop {

SdlDialogPresenter::SdlDialogPresenter(Ask ask, DialogOverlay& fallback, ToastOverlay& toasts)
    : m_ask(std::move(ask)), m_fallback(fallback), m_toasts(toasts) {}

void SdlDialogPresenter::showToast(int showTime, const std::string& message) {
    m_toasts.show(showTime, message, engine::Clock::time());
}

void SdlDialogPresenter::askPopup(const std::string& title, const std::string& message,
                                  const std::vector<std::string>& buttons, Answer answer) {
    askThenAnswer(DialogRequest::popup(title, message, buttons), std::move(answer));
}

void SdlDialogPresenter::askQuit(int systemLanguage, Answer answer) {
    askThenAnswer(DialogRequest::quit(systemLanguage), std::move(answer));
}

void SdlDialogPresenter::askThenAnswer(const DialogRequest& request, Answer answer) {
    // This tests whether there is an answer, not its value: a chosen 0 is still an answer and must
    // not open the fallback as well.
    if (const std::optional<int> chosen = m_ask(request)) {
        answerLater(answer, *chosen);
        return;
    }
    m_fallback.open(request,
                    [answer = std::move(answer)](int chosen) { answerLater(answer, chosen); });
}

void SdlDialogPresenter::answerLater(const Answer& answer, int chosen) {
    // The closure keeps its own copy of the answer, since the caller's may be gone by the time the
    // queue runs it.
    engine::MainThreadQueue::post([answer, chosen] {
        if (answer) {
            answer(chosen);
        }
    });
}

} // namespace app::desktop
