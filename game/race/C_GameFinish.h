#pragma once
// The end of a race: the finish line that comes down the road once the level's length is
// driven, and the result shown over the race when the car has stopped — a darkened
// background, the win label with one to three stars or the jumping letters of the lose
// word, then the buttons. A win stores the race's crystals and the level's stars.
#include "engine/base/ProcessStatic.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Sequence.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Enums.h"

#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace engine

class C_GameFinish : public A_Scena {
public:
    static inline engine::ProcessStatic<C_GameFinish*> mc_this{nullptr};

    // Designer-set: the finish line (its collider is tagged "fin"), the result overlay
    // and its parts.
    engine::Transform* mh_transFinishLine = nullptr;
    engine::GameObject* mh_obFinishResult = nullptr;
    engine::SpriteRenderer* mh_spRenFon = nullptr;
    engine::Transform* mh_transWin = nullptr;
    engine::Transform* mh_transLose = nullptr;
    std::vector<engine::Transform*> mmh_starWin = std::vector<engine::Transform*>(3);
    // The letters of the lose word, in the order they jump in.
    std::vector<engine::Transform*> mmh_loseBukvu = std::vector<engine::Transform*>(7);
    // Scale over a step of 0 to 1 for the win label, the stars and the buttons.
    engine::AnimationCurve mac_winShow;
    // One letter's jump over a step of 0 to 1, as a factor of its jump height.
    engine::AnimationCurve mac_loseShowBukva;
    // The lose word's pulse over a step of 0 to 1, added to scale 1.
    engine::AnimationCurve mac_loseShowBukvaScale;
    engine::Transform* mh_transButGoMenu = nullptr;
    engine::Transform* mh_transButGoNext = nullptr;
    engine::Transform* mh_transButGoReStart = nullptr;

    // The outcome of the race.
    static inline engine::ProcessStatic<bool> m_isWin{false};

    void f_Init() override;
    // Shows the result over the race.
    A_Scena* f_ActiveOn() override;
    // Back to hidden: no line, no overlay, buttons without effect.
    void f_Reset() override;
    void f_ActiveOff() override;

    // The level's length is driven: the finish line appears at the top of the road.
    void f_ShowFinishLine();
    // One frame of the finish line coming down, at the pace of a bot car at top speed.
    void f_Moving();
    void OnButtonMenuClick(C_Enums::ButtonMenu _but);

    void update() override;

    engine::Sequence ShowResult();
    engine::Sequence ShowResultWin();
    engine::Sequence ShowResultLose();
    engine::Sequence ShowButtons();

private:
    void f_ResetFinishLine();
};
