/*
 * Draws the test buttons from a table and runs the pressed one's action on the plug-in manager.
 * Each table entry pairs a label with a function, and its position in the table decides its cell
 * on the screen. Pop-up and reward requests pass this class's static functions as callbacks, which
 * write the answers to the log.
 */
#include "plugin/platforms/GuiExample.h"

#include "plugin/PellixManager.h"

#include "engine/app/Gui.h"
#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/world/World.h"

namespace PellixPlugin::Main {
namespace {

constexpr const char* kRewardKey = "keyTest";
constexpr const char* kRewardValue = "valueTest";
constexpr const char* kPopupParams = "Test popup";
constexpr const char* kTitle = "title";
constexpr const char* kMessage = "mess";
constexpr const char* kYes = "ok";
constexpr const char* kNo = "cancel";
constexpr const char* kLater = "laiter";
constexpr int kCancelButton = -99;

struct PanelButton {
    const char* label;
    // A plain function pointer, which the table's lambdas can become only because they capture
    // nothing.
    void (*press)(PellixManager&);
};

// In grid order: left to right, then the next row.
constexpr PanelButton kButtons[] = {
    {"Rate", [](PellixManager& m) { m.RateApp(); }},
    {"Site", [](PellixManager& m) { m.OpenSite(); }},
    {"MoreGames", [](PellixManager& m) { m.MoreGames(); }},
    {"b_Show", [](PellixManager& m) { m.BannerShow(); }},
    {"b_Hide", [](PellixManager& m) { m.BannerHide(); }},
    {"i_Show", [](PellixManager& m) { m.InterstitialShow(); }},
    {"r_Show",
     [](PellixManager& m) { m.RewardShow(GuiExample::OnRewarded, kRewardKey, kRewardValue); }},
    {"r_ig_Show",
     [](PellixManager& m) {
         m.RewardShowIgnore(GuiExample::OnRewarded, kRewardKey, kRewardValue);
     }},
    {"toast", [](PellixManager& m) { m.ToastShow(0, "test toats"); }},
    {"popups_1",
     [](PellixManager& m) {
         m.PopupsShow(GuiExample::OnPopupsShow, kPopupParams, kTitle, kMessage, kYes);
     }},
    {"popups_2",
     [](PellixManager& m) {
         m.PopupsShow(GuiExample::OnPopupsShow, kPopupParams, kTitle, kMessage, kYes, kNo);
     }},
    {"popups _3",
     [](PellixManager& m) {
         m.PopupsShow(GuiExample::OnPopupsShow, kPopupParams, kTitle, kMessage, kYes, kNo, kLater);
     }},
    {"TryQuit", [](PellixManager& m) { m.AppTryQuit(); }},
    {"Quit", [](PellixManager& m) { m.AppQuit(); }},
};

} // namespace

void GuiExample::onGui() {
    const engine::Screen& screen = world().screen();
    const float width = screen.width() / kButtonsPerSide;
    const float height = screen.height() / kButtonsPerSide;
    int index = 0;
    for (const PanelButton& button : kButtons) {
        // The remainder gives the column and the whole quotient the row. Entry 7 has 7 % 6 = 1 and
        // 7 / 6 = 1, so it sits second in the second row; the 14 entries fill two rows and two
        // cells of a third.
        const engine::Rect rect{static_cast<float>(index % kButtonsPerSide) * width,
                                static_cast<float>(index / kButtonsPerSide) * height, width,
                                height};
        // Counted before the press test, since the continue below would otherwise leave the next
        // button in the same cell.
        ++index;
        if (!world().gui().button(rect, button.label)) {
            continue;
        }
        // Without a manager the press is dropped, but the buttons are still drawn.
        if (PellixManager* manager = PellixManager::getInstance()) {
            button.press(*manager);
        }
    }
}

void GuiExample::OnPopupsShow(const std::string&, int _butClick) {
    const char* name = nullptr;
    // Must be tested before the general negative case, or -99 would be reported as "Esc".
    if (_butClick == kCancelButton) {
        name = "Cancel";
    } else if (_butClick < 0) {
        name = "Esc";
    } else if (_butClick == 1) {
        name = "Yes";
    } else if (_butClick == 0) {
        name = "Latter";
    }
    // Numbers above 1 have no name and write nothing.
    if (name) {
        engine::Log::error(std::string("OnPopupsShow pressed the button \"") + name + "\"",
                           engine::LogKind::Routine);
    }
}

void GuiExample::OnRewarded(bool _isRewarded, const std::string& _key, const std::string& _value) {
    const char* result = _isRewarded ? "REWARDED FINISH -> key=" : "NOT SHOW REWARDED -> key=";
    engine::Log::error(result + _key + " value=" + _value, engine::LogKind::Routine);
}

} // namespace PellixPlugin::Main
