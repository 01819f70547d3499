/*
 * Routes each dialog to the `ask` function first and to the overlay when that gives no answer.
 * Both routes end in answerLater(), which posts the reply to the main-thread queue.
 */
#include "app/overlay/OverlayDialogPresenter.h"

#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"

namespace app::overlay {

OverlayDialogPresenter::OverlayDialogPresenter(Ask ask, DialogOverlay& fallback,
                                               ToastOverlay& toasts)
    : m_ask(std::move(ask)), m_fallback(fallback), m_toasts(toasts) {}

void OverlayDialogPresenter::showToast(int showTime, const std::string& message) {
    m_toasts.show(showTime, message, engine::Clock::time());
}

void OverlayDialogPresenter::askPopup(const std::string& title, const std::string& message,
                                      const std::vector<std::string>& buttons, Answer answer) {
    askThenAnswer(DialogRequest::popup(title, message, buttons), std::move(answer));
}

void OverlayDialogPresenter::askQuit(int systemLanguage, Answer answer) {
    askThenAnswer(DialogRequest::quit(systemLanguage), std::move(answer));
}

void OverlayDialogPresenter::askThenAnswer(const DialogRequest& request, Answer answer) {
    // Tests whether there is an answer, not its value: kLater is 0 and still counts as one.
    if (const std::optional<int> chosen = m_ask ? m_ask(request) : std::nullopt) {
        answerLater(answer, *chosen);
        return;
    }
    m_fallback.open(request,
                    [answer = std::move(answer)](int chosen) { answerLater(answer, chosen); });
}

void OverlayDialogPresenter::answerLater(const Answer& answer, int chosen) {
    // Captures copies, because the task runs after the caller's `answer` may be gone.
    engine::MainThreadQueue::post([answer, chosen] {
        if (answer) {
            answer(chosen);
        }
    });
}

} // namespace app::overlay
