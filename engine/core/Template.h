#pragma once
// An object template: builds an object tree in a world and returns its root. Templates
// are registered by path with the resources and placed by World::instantiate.
#include <functional>

namespace engine {

class GameObject;
class World;

using Template = std::function<GameObject&(World&)>;

} // namespace engine
