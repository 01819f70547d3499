#pragma once
// Dialogs without a window: each is answered in a later frame from the settings (the
// quit answer and the pop-up button), and every toast and dialog is recorded.
#include "platform/host/DialogPresenter.h"
#include "platform/host/QuitAnswer.h"

#include <string>
#include <vector>

namespace platform::host {

class HeadlessDialogPresenter : public DialogPresenter {
public:
    struct Toast {
        int showTime;
        std::string message;
    };
    struct Popup {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
    };

    static constexpr int kDefaultPopupButton = 1;

    void showToast(int showTime, const std::string& message) override;
    void askPopup(const std::string& title, const std::string& message,
                  const std::vector<std::string>& buttons, Answer answer) override;
    void askQuit(int systemLanguage, Answer answer) override;

    void setQuitAnswer(QuitAnswer answer) { m_quitAnswer = answer; }
    QuitAnswer quitAnswer() const { return m_quitAnswer; }
    void setPopupButton(int button) { m_popupButton = button; }

    const std::vector<Toast>& toasts() const { return m_toasts; }
    const std::vector<Popup>& popups() const { return m_popups; }
    // The language code of every quit dialog asked.
    const std::vector<int>& quitDialogs() const { return m_quitDialogs; }

private:
    QuitAnswer m_quitAnswer = QuitAnswer::Exit;
    int m_popupButton = kDefaultPopupButton;
    std::vector<Toast> m_toasts;
    std::vector<Popup> m_popups;
    std::vector<int> m_quitDialogs;
};

} // namespace platform::host
