/*
 * Records each toast and dialog, then posts the configured answer to the main thread queue, so an
 * ask call returns before its callback runs.
 */
#include "platform/host/HeadlessDialogPresenter.h"

#include "engine/base/MainThreadQueue.h"

namespace platform::host {
namespace {

// A dialog's answer arrives as the user's would: on the main thread, in a later frame.
void answerLater(DialogPresenter::Answer answer, int value) {
    // The value is fixed when the dialog is asked; changing the setting afterwards affects only
    // later dialogs.
    engine::MainThreadQueue::post([answer = std::move(answer), value] {
        // Calling an empty std::function would throw, so a dialog without a callback is just
        // recorded.
        if (answer) {
            answer(value);
        }
    });
}

} // namespace

void HeadlessDialogPresenter::showToast(int showTime, const std::string& message) {
    m_toasts.push_back({showTime, message});
}

void HeadlessDialogPresenter::askPopup(const std::string& title, const std::string& message,
                                       const std::vector<std::string>& buttons, Answer answer) {
    m_popups.push_back({title, message, buttons});
    answerLater(std::move(answer), m_popupButton);
}

void HeadlessDialogPresenter::askQuit(int systemLanguage, Answer answer) {
    m_quitDialogs.push_back(systemLanguage);
    answerLater(std::move(answer), static_cast<int>(m_quitAnswer));
}

} // namespace platform::host
