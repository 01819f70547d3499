#pragma once
// The desktop host side: registers its host classes with the bridge and holds the
// dialog presenter they use (headless until a window backend installs its own).
#include "platform/host/DialogPresenter.h"
#include "platform/host/HeadlessDialogPresenter.h"

#include "engine/base/ProcessStatic.h"

#include <memory>

namespace platform::host {

class DesktopHost {
public:
    DesktopHost() = delete;

    // The host classes of the desktop side; the bridge calls it on first use.
    static void registerClasses();

    static DialogPresenter& presenter();
    static void setPresenter(std::unique_ptr<DialogPresenter> presenter);
    // The default presenter, for settings and records; null once another is installed.
    static HeadlessDialogPresenter* headless();
    // How many "com.pellixplugin.support.Quit" objects were made.
    static int quitObjectsMade() { return s_quitObjectsMade; }
    static void noteQuitObjectMade() { ++s_quitObjectsMade; }

private:
    static inline engine::ProcessStatic<std::unique_ptr<DialogPresenter>> s_presenter;
    static inline engine::ProcessStatic<int> s_quitObjectsMade{0};
};

} // namespace platform::host
