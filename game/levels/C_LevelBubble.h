#pragma once
// The level map's bubble spawner: while the map is shown, three independent spawners
// release bubbles at random places across the screen's width below the tiles.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/world/World.h"

#include <vector>

namespace engine {
class Transform;
}
class C_LevelBubbleItem;

class C_LevelBubble : public engine::Component {
public:
    // Designer-set: the bubble template (it carries a C_LevelBubbleItem) and the parent
    // of the created bubbles, which lies below this object.
    engine::Template mp_bubble;
    engine::Transform* mh_trans = nullptr;

    // Shows the spawner and starts its three spawning sequences.
    void f_ActiveOn();
    // Stops spawning, removes every bubble still rising and hides the spawner.
    void f_ActiveOff();

    engine::Sequence PullBubbke();

private:
    std::vector<C_LevelBubbleItem*> m_bubblesFound; // f_ActiveOff's list, storage kept
};
