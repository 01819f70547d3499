#pragma once
// The autopilot's driving: once per frame of a race it looks at the player car, the bot
// cars on the road and the items they carry, and chooses what the finger does: stay off
// the screen (accelerate), tap (change lanes, to dodge a car ahead or to take items), or
// hold (brake, when a car ahead can be dodged no other way). A simulated player reacts
// to a car ahead only after it has been a danger for its reaction time, and now and then
// misses a dodge altogether.
#include "app/autopilot/AutopilotRandom.h"
#include "engine/base/Math.h"

#include <optional>
#include <unordered_map>
#include <vector>

class C_GameDropCar;
namespace engine {
class BoxCollider2D;
class GameObject;
} // namespace engine

namespace app::autopilot {

class RaceDriver {
public:
    enum class Action { Accelerate, ChangeLane, Brake };

    // Frames of safety kept beyond a lane change's own length.
    static constexpr float kMarginFrames = 14.0f;
    // How far ahead, in frames of approach, items are worth a lane change.
    static constexpr float kItemHorizonFrames = 150.0f;

    RaceDriver(int reactionFrames, double errorRate, AutopilotRandom& random)
        : m_reactionFrames(reactionFrames), m_errorRate(errorRate), m_random(random) {}

    // Reads the race as the last frame left it.
    Action decide();
    // Forgets what it saw of the previous race.
    void reset();

private:
    // What the player remembers of a bot car while it is on the road.
    struct Memory {
        float y = 0;
        int dangerFrames = 0; // frames in a row it threatened the player's lane
        bool missed = false;  // the player will not dodge it
    };
    struct Bot {
        const C_GameDropCar* car = nullptr;
        float lane = 0;     // -1 left, +1 right
        engine::Rect body;  // its trigger boxes
        float approach = 0; // world units per frame, downwards
        bool solid = false; // false once crashed into: only its items matter
        bool seen = false;  // noticed as a danger: the player acts on it
        Memory memory;
    };

    void observeBots();
    // Counts how long each car has threatened the player's lane and rolls, once per car,
    // whether the player misses it; true while a missed car comes at the player.
    bool notice();
    // The union of the active trigger boxes under an object; its boxes are looked up once.
    std::optional<engine::Rect> boundsOf(const engine::GameObject& object);
    engine::Rect playerBounds();
    Action dodge() const;
    bool itemsWorthChange() const;
    // Frames until the bot's body reaches the player's; 0 while they overlap; empty once
    // it has passed.
    std::optional<float> framesToContact(const Bot& bot) const;
    bool threatens(float lane, float withinFrames, bool seenOnly = false) const;
    // Items in the lane that the car can still reach after `leadFrames`.
    int itemsAhead(float lane, float leadFrames) const;

    float m_side = 0;         // the player's lane
    engine::Rect m_player;    // the player's trigger boxes
    float m_changeFrames = 0; // frames a lane change takes
    std::vector<Bot> m_bots;
    std::vector<Bot> m_lastBots; // the previous frame's, kept to reuse their storage
    // The trigger boxes under each object, looked up again once per race (the object may be
    // gone and its address taken by another); the lists keep their storage across races.
    struct Boxes {
        unsigned race = 0; // the race they were looked up in; 0: not yet
        std::vector<engine::BoxCollider2D*> list;
    };
    std::unordered_map<const engine::GameObject*, Boxes> m_boxes;
    unsigned m_race = 1;

    int m_reactionFrames;
    double m_errorRate;
    AutopilotRandom& m_random;
};

} // namespace app::autopilot
