#pragma once
// The game's content: every resource the game loads by path, and the scene itself with
// its object trees, references, layout, colliders, curves and templates.
namespace engine {
class Resources;
class World;
} // namespace engine

namespace content {

// Art, sounds, the bot-car, effect and bubble templates and the plug-in's templates.
void registerResources(engine::Resources& _resources);
// The whole scene: root, cameras, fader, sound, effects and the three screens.
void buildScene(engine::World& _world);
// Registers the resources, makes buildScene the world's scene builder and loads the scene.
void build(engine::World& _world);

} // namespace content
