#pragma once
// Seeded random presses on a game run, for the long runs of the reliability tests.
#include "GameRun.h"
#include "engine/app/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/world/World.h"

#include <random>
#include <vector>

namespace reliability {

// Seeded presses: mostly on the centre of an active button's collider, otherwise at a
// random point of the screen, held for a random number of frames with a random pause
// before the next one.
class RandomPlayer {
public:
    explicit RandomPlayer(GameRun& run) : m_run(run), m_world(run.world()), m_random(kSoakSeed) {}

    void beforeFrame() {
        if (m_framesLeft > 0) {
            --m_framesLeft;
            return;
        }
        engine::Pointer& pointer = m_world.pointer();
        if (m_down) {
            pointer.release(m_point);
            m_down = false;
            m_framesLeft = pick(0, 30);
            return;
        }
        m_point = chooseTarget();
        pointer.press(m_point);
        m_down = true;
        ++m_presses;
        // Mostly taps; now and then a long hold, as when steering in a race.
        m_framesLeft = pick(0, 9) == 0 ? pick(20, 240) : pick(0, 12);
    }

    long presses() const { return m_presses; }
    long buttonPresses() const { return m_buttonPresses; }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    engine::Vec2 chooseTarget() {
        if (pick(0, 9) < 7) {
            const std::vector<engine::Vec2> buttons = buttonCentres();
            if (!buttons.empty()) {
                ++m_buttonPresses;
                return buttons[static_cast<size_t>(pick(0, static_cast<int>(buttons.size()) - 1))];
            }
        }
        const engine::Screen& screen = m_world.screen();
        return {std::uniform_real_distribution<float>(0.0f, screen.width() - 1)(m_random),
                std::uniform_real_distribution<float>(0.0f, screen.height() - 1)(m_random)};
    }

    // The screen points of the centres of every active collider in view.
    std::vector<engine::Vec2> buttonCentres() const {
        std::vector<engine::Vec2> centres;
        for (const auto& object : m_world.objects()) {
            const auto* collider = object->getComponent<engine::BoxCollider>();
            if (const auto point = collider ? m_run.screenPointOf(*collider) : std::nullopt) {
                centres.push_back(*point);
            }
        }
        return centres;
    }

    GameRun& m_run;
    engine::World& m_world;
    std::mt19937 m_random;
    engine::Vec2 m_point{};
    bool m_down = false;
    int m_framesLeft = 0;
    long m_presses = 0;
    long m_buttonPresses = 0;
};

} // namespace reliability
