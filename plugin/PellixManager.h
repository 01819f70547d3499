#pragma once
// The plug-in's singleton: the first read of getInstance in a process creates the
// plug-in's two persistent scene objects and starts the ad-network-only manager; it
// also answers the quit dialog.
#include "engine/base/ProcessStatic.h"
#include "plugin/PxManager.h"

class PellixManager : public PellixPlugin::Support::PxManager {
public:
    // Resource paths of the two object templates, also the names of their objects.
    static constexpr const char* kManagerTemplate = "_PellixManager";
    static constexpr const char* kAdsOnlyTemplate = "_PellixSDKOnlyAdmob";

    // Null on the read that creates the plug-in (the process's first start), the
    // instance on every later read.
    static PellixManager* getInstance();

    // The quit dialog's answer: below 0 escape, 0 continue, above 0 exit.
    void OnAppTryQuit(int _answer);

private:
    static void Create();

    static inline engine::ProcessStatic<PellixManager*> mc_this{nullptr};
};
