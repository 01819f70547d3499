/*
 * Chooses each frame whether the player's car accelerates, brakes or changes lane. decide()
 * measures the player, rebuilds the list of bot cars, lets notice() settle which of them the
 * player has seen, then dodges a threat or weighs the items in both lanes. It is to be called once
 * a frame, since a bot's speed is its movement since the previous call and reaction time is
 * counted in calls. A bot's memory passes from the last list to the new one until reset() starts
 * another race.
 */
#include "app/autopilot/RaceDriver.h"

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameDropPart.h"

#include <algorithm>
#include <cmath>

namespace app::autopilot {

namespace {

// The rate of a lane change's progress per second and unit of the side-change skill.
constexpr float kChangeRate = 0.03f;
// A bot car is treated as approaching at least this fast, in world units per frame.
constexpr float kMinApproach = 0.004f;
// Size of the player car assumed when it has no trigger box.
constexpr engine::Vec2 kCarSize{0.2f, 0.35f};

engine::Rect merge(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

float laneOf(float x) {
    return x < 0 ? -1.0f : 1.0f;
}

} // namespace

void RaceDriver::reset() {
    m_bots.clear();
    m_lastBots.clear();
    // A new race number makes boundsOf() fetch each box list again, so pointers from the last race
    // are not used.
    ++m_race;
}

RaceDriver::Action RaceDriver::decide() {
    if (!C_GameCar::mc_this || !C_GameDropCars::mc_this) {
        return Action::Accelerate;
    }
    m_side = C_GameCar::m_carPosSide;
    m_player = playerBounds();
    const float frameTime = std::max(engine::Clock::deltaTime(), 1e-3f);
    // The floors on skill and frame time keep the division finite. A skill of 10 at 0.02 s moves
    // 0.006 of the change a frame, so the change takes about 167 frames.
    m_changeFrames =
        1.0f / (kChangeRate * std::max(C_GameCar::m_carSpeedRot.value(), 1.0f) * frameTime);
    // Runs even during a lane change: a skipped frame would make the next movement, and so the
    // speed, look too large.
    observeBots();
    if (m_side == 0) {
        return Action::Accelerate; // a lane change is running
    }
    if (notice()) {
        return Action::Accelerate; // the player does not see it coming and drives on
    }
    if (threatens(m_side, m_changeFrames + kMarginFrames, true)) {
        return dodge();
    }
    return itemsWorthChange() ? Action::ChangeLane : Action::Accelerate;
}

std::optional<engine::Rect> RaceDriver::boundsOf(const engine::GameObject& object) {
    Boxes& boxes = m_boxes[&object];
    // The boxes are fetched once a race, but whether each is enabled is checked at each call.
    if (boxes.race != m_race) {
        boxes.race = m_race;
        boxes.list.clear();
        object.getComponentsInChildren(boxes.list);
    }
    std::optional<engine::Rect> bounds;
    for (const engine::BoxCollider2D* box : boxes.list) {
        if (box->isActiveAndEnabled()) {
            bounds = bounds ? merge(*bounds, box->worldBounds()) : box->worldBounds();
        }
    }
    return bounds;
}

engine::Rect RaceDriver::playerBounds() {
    const C_GameCar& car = *C_GameCar::mc_this;
    if (auto bounds = boundsOf(car.mh_trans->gameObject())) {
        return *bounds;
    }
    const engine::Vec3 at = car.f_GetPosCur();
    return {at.x - kCarSize.x / 2, at.y - kCarSize.y / 2, kCarSize.x, kCarSize.y};
}

void RaceDriver::observeBots() {
    std::swap(m_bots, m_lastBots);
    m_bots.clear();
    for (const C_GameDropCar* car : C_GameDropCars::mm_dropCar) {
        if (!car || !car->gameObject().activeInHierarchy()) {
            continue;
        }
        const auto last = std::find_if(m_lastBots.begin(), m_lastBots.end(),
                                       [car](const Bot& bot) { return bot.car == car; });
        // A bot that was not in the last list starts with no memory and no movement, so it gets
        // the least approach speed.
        Memory memory = last == m_lastBots.end() ? Memory{} : last->memory;
        const float y = car->f_GetPosY();
        const float moved = last == m_lastBots.end() ? 0.0f : memory.y - y;
        memory.y = y;
        // Without an enabled box the bot is not solid and threatens no lane, though its items
        // still count.
        const auto body = boundsOf(car->mh_transCarOnly->gameObject());
        m_bots.push_back({car, car->m_isSideLeft, body.value_or(engine::Rect{}),
                          std::max(moved, kMinApproach), body.has_value(), false, memory});
    }
}

bool RaceDriver::notice() {
    bool missing = false;
    const float horizon = m_changeFrames + kMarginFrames;
    for (Bot& bot : m_bots) {
        Memory& memory = bot.memory;
        const auto frames = framesToContact(bot);
        const bool danger = bot.solid && bot.lane == m_side && frames && *frames <= horizon;
        if (!danger) {
            memory.dangerFrames = 0;
        } else if (memory.dangerFrames++ == 0 && !memory.missed) {
            // Drawn once, as the danger begins, not each frame. A miss lasts as long as the bot
            // stays listed, even if the danger passes.
            memory.missed = m_random.chance(m_errorRate);
        }
        // With 6 reaction frames the bot is seen in its seventh frame of danger, with 0 in the
        // first.
        bot.seen = !memory.missed && memory.dangerFrames > m_reactionFrames;
        missing = missing || (danger && memory.missed);
    }
    return missing;
}

// A car ahead in this lane: change lanes if the other one stays clear for the change and
// a while after it, else brake and let it drive away.
RaceDriver::Action RaceDriver::dodge() const {
    return threatens(-m_side, 2.0f * m_changeFrames + kMarginFrames) ? Action::Brake
                                                                     : Action::ChangeLane;
}

bool RaceDriver::itemsWorthChange() const {
    // Asks for one margin more than dodge() does, as this change is optional.
    if (threatens(-m_side, 2.0f * m_changeFrames + 2.0f * kMarginFrames)) {
        return false;
    }
    // Items in the other lane count only if reached after the change ends, and a tie keeps the
    // lane.
    return itemsAhead(-m_side, m_changeFrames) > itemsAhead(m_side, 0.0f);
}

std::optional<float> RaceDriver::framesToContact(const Bot& bot) const {
    const float playerTop = m_player.y + m_player.height;
    if (bot.body.y + bot.body.height < m_player.y) {
        return std::nullopt;
    }
    const float gap = bot.body.y - playerTop;
    // A gap of 0.4 at 0.004 a frame is 100 frames; overlap counts as contact now.
    return gap <= 0 ? 0.0f : gap / bot.approach;
}

bool RaceDriver::threatens(float lane, float withinFrames, bool seenOnly) const {
    return std::any_of(m_bots.begin(), m_bots.end(), [&](const Bot& bot) {
        if (!bot.solid || bot.lane != lane || (seenOnly && !bot.seen)) {
            return false;
        }
        const auto frames = framesToContact(bot);
        return frames && *frames <= withinFrames;
    });
}

int RaceDriver::itemsAhead(float lane, float leadFrames) const {
    int count = 0;
    for (const Bot& bot : m_bots) {
        for (const C_GameDropPart* part : bot.car->mmh_dropPart) {
            if (!part || !part->gameObject().activeInHierarchy()) {
                continue;
            }
            const engine::Vec3 at = part->transform().position();
            // Items are taken to move with their bot; one below the player's lower edge gives
            // negative frames and is not counted.
            const float frames = (at.y - m_player.y) / bot.approach;
            if (laneOf(at.x) == lane && frames >= leadFrames && frames <= kItemHorizonFrames) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace app::autopilot
