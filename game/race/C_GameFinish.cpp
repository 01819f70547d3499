/*
 * Brings the finish line down the road and later plays the race's result. C_GameDropCars drives
 * f_ShowFinishLine and f_Moving during the race; f_ActiveOn then starts ShowResult, which waits in
 * turn for the background fade, the win or lose animation and the buttons. A press goes from
 * update to C_GameFinishButton, which raises a click event, and OnButtonMenuClick hears it only
 * after ShowResult has subscribed. f_Reset hides everything and takes that subscription back.
 */
#include "game/race/C_GameFinish.h"

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Pointer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu.h"
#include "game/levels/C_Level.h"
#include "game/progress/C_db.h"
#include "game/race/A_GameRoadPart.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameFinishButton.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GamePanelRed.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_AudioIndex.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Events.h"
#include "game/shell/C_GameTouch.h"

#include <array>

namespace {
constexpr float kFinishLineY = 1.44f;

constexpr float kFonDelay = 0.89f;
// Alpha gained per second, so reaching 0.55 takes about 0.62 seconds.
constexpr float kFonRate = 0.89f;
constexpr float kFonAlpha = 0.55f;
constexpr float kButtonsDelay = 0.5f;

constexpr float kWinRate = 1.44f;
constexpr float kWinStarsDelay = 0.377f;
constexpr float kStarRate = 3.4f;
constexpr float kStarScale = 1.8f;
constexpr float kStarPause = 0.233f;

constexpr float kLetterRate = 3.4f;
constexpr float kLetterPause = 0.1f;
constexpr float kLosePulseDelay = 0.3f;
constexpr float kLosePulseRate = 1.13f;
constexpr float kLoseEndPause = 0.233f;
// Jump height of the letters by index; letters beyond the table jump kLetterHeightOther.
constexpr std::array kLetterHeights{1.3777f, 1.34f, 1.3777f, 1.3023f, 1.34f, 1.3023f};
constexpr float kLetterHeightOther = 1.34f;

// The same scale across and up; depth stays 1.
void setScale(engine::Transform& _trans, float _scale) {
    _trans.setLocalScale({_scale, _scale, 1.0f});
}

void setLocalY(engine::Transform& _trans, float _y) {
    engine::Vec3 position = _trans.localPosition();
    position.y = _y;
    _trans.setLocalPosition(position);
}

float letterHeight(size_t _index) {
    // Of seven letters the last has index 6, past the six entries, and jumps 1.34.
    return _index < kLetterHeights.size() ? kLetterHeights[_index] : kLetterHeightOther;
}
} // namespace

void C_GameFinish::f_Init() {
    mc_this = this;
    f_Reset();
}

A_Scena* C_GameFinish::f_ActiveOn() {
    // f_Reset switches this object off, and a race that ends before the finish line comes out
    // reaches this point with it still off.
    gameObject().setActive(true);
    mh_obFinishResult->setActive(true);
    startSequence("ShowResult", ShowResult());
    return A_Scena::f_ActiveOn();
}

void C_GameFinish::f_Reset() {
    // A race counts as lost unless m_isWin is set again before ShowResult reads it.
    m_isWin = false;
    for (engine::Transform* button : {mh_transButGoMenu, mh_transButGoNext, mh_transButGoReStart}) {
        button->gameObject().setActive(false);
    }
    for (engine::Transform* star : mmh_starWin) {
        star->gameObject().setActive(false);
        setScale(*star, 0.0f);
    }
    mh_obFinishResult->setActive(false);
    mh_spRenFon->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    mh_transWin->gameObject().setActive(false);
    mh_transLose->gameObject().setActive(false);
    f_ResetFinishLine();
    gameObject().setActive(false);
    mh_transFinishLine->gameObject().setActive(false);
    // Takes back what ShowResult subscribes at its end, so the next result also begins with
    // buttons that lead nowhere.
    C_Events::f_Unsubscribe<&C_GameFinish::OnButtonMenuClick>(*this);
}

void C_GameFinish::f_ActiveOff() {
    C_Events::f_Unsubscribe<&C_GameFinish::OnButtonMenuClick>(*this);
    f_Reset();
    A_Scena::f_ActiveOff();
}

void C_GameFinish::f_ShowFinishLine() {
    // Puts the line back at its start height before it becomes visible, as the last race left it
    // further down.
    f_ResetFinishLine();
    gameObject().setActive(true);
    mh_transFinishLine->gameObject().setActive(true);
}

void C_GameFinish::f_Moving() {
    // The step is for one call, so this must run once per frame. The slower the player drives, the
    // less is subtracted: 0.0144 at top speed, 0.0072 at half.
    const float dy =
        A_GameRoadPart::f_GetSpeedCarBot() - C_GameDropCars::mc_this->f_GetCoeficientCarBot();
    mh_transFinishLine->translate({0.0f, dy, 0.0f});
}

void C_GameFinish::OnButtonMenuClick(C_Enums::ButtonMenu _but) {
    switch (_but) {
    case C_Enums::ButtonMenu::quit:
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
        C_Core::mc_this->f_ScenaNext(C_Menu::mc_this);
        break;
    case C_Enums::ButtonMenu::play:
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundSelect);
        C_Core::mc_this->f_ScenaNext(C_Level::mc_this);
        break;
    case C_Enums::ButtonMenu::miss:
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
        // A restart stays in the race scene, so the race is reset and activated here instead of
        // going through f_ScenaNext.
        C_Game::mc_this->f_Reset();
        C_Game::mc_this->f_ActiveOn();
        break;
    default:
        break;
    }
}

void C_GameFinish::update() {
    // Only the frame in which the pointer goes down counts, so holding it does not click again.
    if (!world().pointer().wentDown()) {
        return;
    }
    engine::GameObject* hit = C_GameTouch::f_CastPointer();
    if (!hit || hit->tag() != "but") {
        return;
    }
    if (auto* button = hit->getComponent<C_GameFinishButton>()) {
        button->f_Click();
    }
}

engine::Sequence C_GameFinish::ShowResult() {
    float step = 0.0f;
    co_await engine::WaitSeconds{kFonDelay};
    // The last frame may carry the alpha slightly past 0.55.
    while (step < kFonAlpha) {
        step += engine::Clock::deltaTime() * kFonRate;
        mh_spRenFon->setColor({0.0f, 0.0f, 0.0f, step});
        co_await engine::NextFrame{};
    }
    // Read only after the delay and the fade, about 1.5 seconds in, so m_isWin must keep the
    // outcome until then.
    if (m_isWin) {
        co_await startSequence("ShowResultWin", ShowResultWin());
    } else {
        co_await startSequence("ShowResultLose", ShowResultLose());
    }
    co_await engine::WaitSeconds{kButtonsDelay};
    co_await startSequence("ShowButtons", ShowButtons());
    // Only from now on do the buttons lead anywhere.
    C_Events::f_Subscribe<&C_GameFinish::OnButtonMenuClick>(*this);
}

engine::Sequence C_GameFinish::ShowResultWin() {
    setScale(*mh_transWin, 0.0f);
    mh_transWin->gameObject().setActive(true);
    // Crystals and stars are booked before the first wait, so they count even if the animation is
    // cut short.
    C_GameCar::mc_this->f_AddCristalInPlayer();
    const int stars = C_GamePanel::mc_this->mc_progressRed->f_GetLifeForStart();
    C_db::f_UpdataLevelData(stars);
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundShowFrame);
    float step = 0.0f;
    do {
        step += engine::Clock::deltaTime() * kWinRate;
        // The last step can lie a little past 1, and the label keeps the scale the curve gives
        // there.
        const float c = mac_winShow.evaluate(step);
        setScale(*mh_transWin, c);
        co_await engine::NextFrame{};
    } while (step < 1.0f);
    co_await engine::WaitSeconds{kWinStarsDelay};
    // With two stars the first two entries grow in one after the other, and the third stays hidden
    // as f_Reset left it.
    for (size_t i = 0; i < static_cast<size_t>(stars) && i < mmh_starWin.size(); ++i) {
        engine::Transform& star = *mmh_starWin[i];
        star.gameObject().setActive(true);
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundStar);
        step = 0.0f;
        do {
            step += engine::Clock::deltaTime() * kStarRate;
            // Where the curve gives 1, the star stands at scale 1.8.
            const float c = kStarScale * mac_winShow.evaluate(step);
            setScale(star, c);
            co_await engine::NextFrame{};
        } while (step < 1.0f);
        co_await engine::WaitSeconds{kStarPause};
    }
}

engine::Sequence C_GameFinish::ShowResultLose() {
    mh_transLose->gameObject().setActive(true);
    // All letters go to the baseline first, since a letter keeps the height at which its last jump
    // ended.
    for (engine::Transform* letter : mmh_loseBukvu) {
        setLocalY(*letter, 0.0f);
    }
    // Each letter waits for the one before it: about 0.29 seconds of jump and 0.1 of pause, so
    // seven letters take roughly 2.8 seconds.
    for (size_t i = 0; i < mmh_loseBukvu.size(); ++i) {
        engine::Transform& letter = *mmh_loseBukvu[i];
        const float height = letterHeight(i);
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundLetter);
        float step = 0.0f;
        do {
            step += engine::Clock::deltaTime() * kLetterRate;
            setLocalY(letter, mac_loseShowBukva.evaluate(step) * height);
            co_await engine::NextFrame{};
        } while (step < 1.0f);
        co_await engine::WaitSeconds{kLetterPause};
    }
    co_await engine::WaitSeconds{kLosePulseDelay};
    float step = 0.0f;
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundLose);
    while (step < 1.0f) {
        step += engine::Clock::deltaTime() * kLosePulseRate;
        const float c = 1.0f + mac_loseShowBukvaScale.evaluate(step);
        setScale(*mh_transLose, c);
        co_await engine::NextFrame{};
    }
    // The last step may pass 1 and leave a remainder from the curve, so the scale is set to
    // exactly 1.
    setScale(*mh_transLose, 1.0f);
    co_await engine::WaitSeconds{kLoseEndPause};
}

engine::Sequence C_GameFinish::ShowButtons() {
    mh_transButGoMenu->gameObject().setActive(true);
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundShowFrame);
    float step = 0.0f;
    // The menu button is shown either way; beside it stands next after a win or restart after a
    // loss.
    engine::Transform& second = m_isWin ? *mh_transButGoNext : *mh_transButGoReStart;
    second.gameObject().setActive(true);
    while (step < 1.0f) {
        step += engine::Clock::deltaTime() * kWinRate;
        // The first scale is set before the first frame wait, so the buttons are not drawn at
        // their old size.
        const float c = mac_winShow.evaluate(step);
        setScale(*mh_transButGoMenu, c);
        setScale(second, c);
        co_await engine::NextFrame{};
    }
}

void C_GameFinish::f_ResetFinishLine() {
    // The height is local, so it counts from the line's parent.
    setLocalY(*mh_transFinishLine, kFinishLineY);
}
