#pragma once
// Shows the host side's toasts and dialogs. A dialog's answer comes back later, on the
// main thread, through the callback it was given.
#include <functional>
#include <string>
#include <vector>

namespace platform::host {

class DialogPresenter {
public:
    using Answer = std::function<void(int answer)>;

    virtual ~DialogPresenter() = default;

    virtual void showToast(int showTime, const std::string& message) = 0;
    // One to three buttons; the answer is the button number.
    virtual void askPopup(const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttons, Answer answer) = 0;
    // The answer: below 0 escape, 0 continue, above 0 exit.
    virtual void askQuit(int systemLanguage, Answer answer) = 0;
};

} // namespace platform::host
