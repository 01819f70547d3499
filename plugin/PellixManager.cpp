/*
 * Creates the plug-in on the first getInstance call and handles the quit answer. Create spawns the
 * manager object, then the ads object, and gives the latter a callback that leads back to
 * OnAppTryQuit.
 */
#include "plugin/PellixManager.h"

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/world/World.h"
#include "plugin/adsonly/PellixSDKOnlyAdmob.h"

#include <string>

namespace {

// Builds the template at `path` into a scene object of the same name that outlives
// every scene load; null when the template is missing.
engine::GameObject* spawnPersistent(engine::World& world, const std::string& path) {
    const engine::Template* source = world.resources().findTemplate(path);
    if (!source) {
        return nullptr;
    }
    engine::GameObject& object = world.instantiate(*source, {});
    object.setName(path);
    // Without this a scene load could remove the object while mc_this still points to its
    // component.
    world.keepAcrossLoads(object);
    return &object;
}

void logCreated(const engine::GameObject& object) {
    engine::Log::warning("Create " + object.name() + " ...", engine::LogKind::Routine);
}

} // namespace

PellixManager* PellixManager::getInstance() {
    if (mc_this) {
        return mc_this;
    }
    Create();
    // Null even when Create succeeded, so callers must check. If the manager could not be made,
    // mc_this stays null and the next call tries again.
    return nullptr;
}

void PellixManager::Create() {
    engine::World& world = engine::World::current();
    world.screen().setSleepTimeout(engine::Screen::kNeverSleep);

    engine::GameObject* managerObject = spawnPersistent(world, kManagerTemplate);
    // Set before the ads object is initialised, so a getInstance call from there finds the manager
    // and does not enter Create again.
    mc_this = managerObject ? managerObject->getComponent<PellixManager>() : nullptr;
    if (!mc_this) {
        return;
    }
    logCreated(*managerObject);

    engine::GameObject* adsObject = spawnPersistent(world, kAdsOnlyTemplate);
    auto* adsOnly =
        adsObject ? adsObject->getComponent<PellixSDKOnlyAdmob::PellixSDKOnlyAdmob>() : nullptr;
    if (!adsOnly) {
        // The manager stays in place without ads; as mc_this is set, later calls do not retry this
        // half.
        return;
    }
    PellixManager* manager = mc_this;
    // The callback holds a raw pointer, so the manager must live as long as it can be called.
    adsOnly->Init([manager](int _answer) { manager->OnAppTryQuit(_answer); });
    logCreated(*adsObject);
}

void PellixManager::OnAppTryQuit(int _answer) {
    // Only the sign counts: -1 and 0 just log, 1 logs and quits.
    if (_answer < 0) {
        engine::Log::error("pressed the button \"Esc\"", engine::LogKind::Routine);
    } else if (_answer == 0) {
        engine::Log::error("pressed the button \"Continue\"", engine::LogKind::Routine);
    } else {
        engine::Log::error("pressed the button \"Exit\"", engine::LogKind::Routine);
        AppQuit();
    }
}
