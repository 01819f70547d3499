/*
 * Passes a pop-up from host arguments to the installed presenter and routes the chosen button back
 * to the proxy through callBack.
 */
#include "platform/host/HostDialogs.h"

#include "platform/host/DesktopHost.h"
#include "platform/host/HostProxy.h"

#include <string>
#include <vector>

namespace platform::host {

DialogPresenter::Answer HostDialogs::answerTo(const HostProxyRef& proxy, const char* callback) {
    // The lambda holds its own copy of the reference, so an answer that comes after the proxy died
    // is dropped in callBack. The callback name is kept as a bare pointer and must outlive the
    // dialog, as a string literal does.
    return [proxy, callback](int answer) { callBack(proxy, callback, {HostValue(answer)}); };
}

void HostDialogs::askPopup(const HostArgs& args, const HostProxyRef& proxy) {
    constexpr size_t kLeastTexts = 3;
    constexpr size_t kMostTexts = 5;
    if (args.size() < kLeastTexts || args.size() > kMostTexts) {
        throw HostError("PopupsShow takes three to five texts");
    }
    std::vector<std::string> buttons;
    // Indices 0 and 1 are title and message; five arguments leave 2, 3 and 4, three buttons.
    for (size_t i = 2; i < args.size(); ++i) {
        buttons.push_back(hostArg<std::string>(args, i));
    }
    DesktopHost::presenter().askPopup(hostArg<std::string>(args, 0), hostArg<std::string>(args, 1),
                                      buttons, answerTo(proxy, "OnPopupsShow"));
}

} // namespace platform::host
