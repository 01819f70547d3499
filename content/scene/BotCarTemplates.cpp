/*
 * Builds the bot-car templates and registers each under its numbered path. The pictures and the
 * body's box are worked out once, at registration; the template carries them and assembles a fresh
 * object tree in the given world on every call. The root's C_GameDropCar gets pointers to the
 * body, the crash effect and the item slots, and the effect and slots start switched off.
 */
#include "content/scene/BotCarTemplates.h"

#include "content/art/Art.h"
#include "content/scene/CrashEffectHide.h"
#include "content/scene/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCar.h"
#include "game/race/C_GameDropPart.h"

namespace content {

namespace {

// The body's box is a little smaller than its picture, so a near miss stays a miss.
constexpr float kBodyBoxShare = 0.85f;
constexpr engine::Vec2 kItemBox{0.1f, 0.1f};
constexpr int kSlotsPerSet = 4;
constexpr float kSlotAhead = 0.34f;
constexpr float kSlotSpacing = 0.14f;
constexpr float kSlotBeside = -0.2f;
// Items above the body, the crash effect above both.
constexpr float kItemZ = -0.1f;
constexpr float kCrashZ = -0.2f;

// The trigger sits on the slot itself, so one box serves whichever picture shows. Both pictures
// are created without a sprite and switched off, and so is the slot: to show an item, its sprite
// has to be set and both picture and slot activated.
C_GameDropPart& buildSlot(const SceneKit& _kit, engine::GameObject& _car, int _slot) {
    engine::GameObject& object =
        _kit.object("slot" + std::to_string(_slot), &_car, BotCarTemplates::slotPosition(_slot));
    SceneKit::addTrigger(object, kItemBox, "cri");
    auto& part = object.addComponent<C_GameDropPart>();
    part.mh_spRenCristal = &_kit.sprite("cristal", object, {}, nullptr);
    part.mh_spRenDiamant = &_kit.sprite("diamant", object, {}, nullptr);
    part.mh_objCristal = &part.mh_spRenCristal->gameObject();
    part.mh_objDiamant = &part.mh_spRenDiamant->gameObject();
    part.mh_objCristal->setActive(false);
    part.mh_objDiamant->setActive(false);
    object.setActive(false);
    return part;
}

} // namespace

std::string BotCarTemplates::path(int _index) {
    return std::string(kFolder) + std::to_string(_index);
}

void BotCarTemplates::registerAll(engine::Resources& _resources) {
    for (int i = 0; i < kCount; ++i) {
        _resources.addTemplate(path(i), botCar(i));
    }
}

// Slots run in sets of four, each a column. Slot 6 is set 1, row 2: 2 * 0.14 - 0.2 puts it at
// 0.08, two side widths to the left. Any slot from 8 up counts as the right-hand set, so a slot 12
// would land on slot 8.
engine::Vec3 BotCarTemplates::slotPosition(int _slot) {
    const int set = _slot / kSlotsPerSet;
    const float row = static_cast<float>(_slot % kSlotsPerSet) * kSlotSpacing;
    if (set == 0) {
        return {0.0f, kSlotAhead + row, kItemZ};
    }
    // Right-lane cars carry these in the left lane, left-lane cars in the right lane.
    const float across = (set == 1 ? -2.0f : 2.0f) * C_GameCar::m_posSideWidth;
    return {across, kSlotBeside + row, kItemZ};
}

engine::Template BotCarTemplates::botCar(int _index) {
    Art::SpriteRef body = Art::botCar(_index);
    Art::SpriteRef crash = Art::crash();
    const engine::Vec2 size = body->worldSize();
    const engine::Vec2 bodyBox{size.x * kBodyBoxShare, size.y * kBodyBoxShare};
    // Captured by value, since the template is called after this function has returned.
    return [body, crash, bodyBox](engine::World& _world) -> engine::GameObject& {
        const SceneKit kit(_world);
        engine::GameObject& root = kit.object("bot", nullptr);
        auto& car = root.addComponent<C_GameDropCar>();
        car.mh_transMain = &root.transform();

        engine::GameObject& bodyObject = kit.sprite("body", root, {}, body).gameObject();
        SceneKit::addTrigger(bodyObject, bodyBox, "car");
        car.mh_transCarOnly = &bodyObject.transform();

        // A sibling of the body, not its child, so the effect can show while the body is inactive.
        engine::GameObject& effect = kit.sprite("poke", root, {0, 0, kCrashZ}, crash).gameObject();
        auto& hide = effect.addComponent<CrashEffectHide>();
        hide.m_body = &bodyObject;
        hide.m_period = kCrashSeconds;
        effect.setActive(false);
        car.mh_objEffectPoke = &effect;

        for (int slot = 0; slot < C_GameDropCar::kDropPartCount; ++slot) {
            car.mmh_dropPart[static_cast<size_t>(slot)] = &buildSlot(kit, root, slot);
        }
        return root;
    };
}

} // namespace content
