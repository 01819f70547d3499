/*
 * Fills an engine world with the game: the resources are registered first, then the scene is
 * built, its three screens placed under the root that the shell layout makes. The core object that
 * comes with the shell is given a pointer to each screen, so code that holds the core can reach
 * them all.
 */
#include "content/Content.h"

#include "content/art/ArtResources.h"
#include "content/scene/BotCarTemplates.h"
#include "content/scene/EffectTemplates.h"
#include "content/scene/GarageLayout.h"
#include "content/scene/LevelMapLayout.h"
#include "content/scene/RaceLayout.h"
#include "content/scene/SceneKit.h"
#include "content/scene/ShellLayout.h"
#include "content/sound/SoundResources.h"
#include "engine/resources/Resources.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu.h"
#include "game/levels/C_Level.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameFinish.h"
#include "game/shell/C_Core.h"
#include "plugin/PluginTemplates.h"

namespace content {

void registerResources(engine::Resources& _resources) {
    registerArtResources(_resources);
    registerSoundResources(_resources);
    BotCarTemplates::registerAll(_resources);
    EffectTemplates::registerAll(_resources);
    PluginTemplates::Register(_resources);
}

void buildScene(engine::World& _world) {
    const SceneKit kit(_world);
    const ShellLayout::Parts shell = ShellLayout::build(kit);
    C_Core& core = *shell.core;
    core.mc_menu = &GarageLayout::build(kit, *shell.root);
    core.mc_level = &LevelMapLayout::build(kit, *shell.root);
    C_Game& game = RaceLayout::build(kit, *shell.root, *shell.mainCamera);
    core.mc_game = &game;
    // The finish screen is made as part of the race tree, so there is nothing to take until
    // RaceLayout has run.
    core.mc_finish = game.mc_finish;
}

void build(engine::World& _world) {
    registerResources(_world.resources());
    _world.setSceneBuilder(buildScene);
    _world.loadScene();
}

} // namespace content
