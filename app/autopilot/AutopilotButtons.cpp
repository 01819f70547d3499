/*
 * Finds the scene's pressable colliders in one walk over the world's objects and answers later
 * lookups from five lists, one for each button component. refresh() rebuilds the lists and must
 * run before a lookup can find anything. A lookup tests an entry's active state and value at the
 * time of the call, so a button that was hidden or carried another value during refresh() can
 * still be found. The entries are plain pointers into the scene, so once objects they point to are
 * destroyed, refresh() has to run again before the next lookup.
 */
#include "app/autopilot/AutopilotButtons.h"

#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu_Button.h"
#include "game/garage/C_Menu_ButtonSpeedAdd.h"
#include "game/levels/C_LevelBut.h"
#include "game/levels/C_LevelItem.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameFinishButton.h"

namespace app::autopilot {

namespace {

template <class T, class Entries>
void collect(const engine::GameObject& object, const engine::BoxCollider* collider,
             Entries& entries) {
    if (const T* component = object.getComponent<T>()) {
        entries.push_back({component, collider});
    }
}

// The traffic root, under which the bot cars are: most of the scene's objects, none of
// them a button, so the search passes them by.
const engine::GameObject* trafficRoot() {
    // Null while there is no traffic; isUnder() then answers false for each object and refresh()
    // searches the whole scene.
    const C_GameDropCars* traffic = C_GameDropCars::mc_this;
    return traffic && traffic->mh_transCars ? &traffic->mh_transCars->gameObject() : nullptr;
}

// Climbs from the object through its parents, so the root itself counts as being under the root.
bool isUnder(const engine::GameObject& object, const engine::GameObject* root) {
    for (const engine::GameObject* at = &object; root && at; at = at->parent()) {
        if (at == root) {
            return true;
        }
    }
    return false;
}

} // namespace

void AutopilotButtons::refresh(const engine::World& world) {
    m_menu.clear();
    m_skillAdd.clear();
    m_tiles.clear();
    m_levelArrows.clear();
    m_finish.clear();
    m_framesBackground = nullptr;
    const engine::GameObject* traffic = trafficRoot();
    for (const auto& object : world.objects()) {
        if (isUnder(*object, traffic)) {
            continue;
        }
        const auto* collider = object->getComponent<engine::BoxCollider>();
        if (!collider) {
            continue;
        }
        collect<C_Menu_Button>(*object, collider, m_menu);
        collect<C_Menu_ButtonSpeedAdd>(*object, collider, m_skillAdd);
        collect<C_LevelItem>(*object, collider, m_tiles);
        collect<C_LevelBut>(*object, collider, m_levelArrows);
        collect<C_GameFinishButton>(*object, collider, m_finish);
        // Found by name instead of component; the collider is kept without an active check, and
        // the last object of that name wins.
        if (object->name() == content::names::kFramesBackground) {
            m_framesBackground = collider;
        }
    }
}

template <class T, class Match>
const engine::BoxCollider* AutopilotButtons::first(const std::vector<Entry<T>>& entries,
                                                   Match match) {
    for (const Entry<T>& entry : entries) {
        // Inactive buttons stay in the lists and are passed over here, where the first active
        // match in scene order wins.
        if (entry.component->gameObject().activeInHierarchy() && match(*entry.component)) {
            return entry.collider;
        }
    }
    return nullptr;
}

const engine::BoxCollider* AutopilotButtons::menu(ButtonMenu value) const {
    return first(m_menu, [value](const C_Menu_Button& button) { return button.me_but == value; });
}

const engine::BoxCollider* AutopilotButtons::skillAdd(C_Enums::CarSkill skill) const {
    return first(m_skillAdd, [skill](const C_Menu_ButtonSpeedAdd& button) {
        return button.me_carSkill == skill;
    });
}

const engine::BoxCollider* AutopilotButtons::levelTile(int levelIndex) const {
    return first(m_tiles,
                 [levelIndex](const C_LevelItem& tile) { return tile.m_levelIndex == levelIndex; });
}

const engine::BoxCollider* AutopilotButtons::levelArrow(ButtonMenu value) const {
    return first(m_levelArrows,
                 [value](const C_LevelBut& button) { return button.me_batton == value; });
}

const engine::BoxCollider* AutopilotButtons::finish(ButtonMenu value) const {
    return first(m_finish,
                 [value](const C_GameFinishButton& button) { return button.me_but == value; });
}

} // namespace app::autopilot
