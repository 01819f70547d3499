#pragma once
// What every platform client does with the host side's callbacks: the ready call and
// the pop-up button go to the bridge; a quit answer that no quit dialog of ours asked
// for is only written to the error log, as ">> >> >> " and the answer.
#include "plugin/platforms/IPlatformClient.h"

namespace PellixPlugin::Platforms {

class ClientCallbacks : public IPlatformClient {
public:
    void OnGetInstance() override;
    void OnPopupsShow(int _butClick) override;
    void OnAppTryQuit(int _answer) override;

    static void LogAppTryQuit(int _answer);
};

} // namespace PellixPlugin::Platforms
