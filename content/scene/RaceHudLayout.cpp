/*
 * Draws the race's heads-up display and the how-to-play board, and hands their components the
 * objects they work on. The build method hangs everything from the panel and bars its caller has
 * already made, while buildHowToPlay hangs its board from the race screen itself. The pause panel
 * and the board are put together in full and then switched off, each under a parent that stays
 * active and carries the component holding a pointer to it. Positions are local to the parent, so
 * moving a parent moves all that was laid out on it.
 */
#include "content/scene/RaceHudLayout.h"

#include "content/art/Art.h"
#include "content/art/ArtResources.h"
#include "content/scene/SceneKit.h"
#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/Resources.h"
#include "engine/world/World.h"
#include "game/race/C_GameHowToPlay.h"
#include "game/race/C_GameHud.h"
#include "game/race/C_GamePause.h"
#include "game/race/C_GamePauseButton.h"

#include <array>
#include <string>

namespace content {

namespace {

using Color = engine::Color;
using Action = C_GamePauseButton::Action;

constexpr Color kWhite{1, 1, 1, 1};
// Black that lets part of the road show through; shared by the distance track, the pause panel and
// the how-to-play board.
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.62f};

// Left of the bars' start (the bars' own units: a bar row every 0.065 below the first).
constexpr float kBarIconX = -0.045f;
// Must equal the bar spacing in RaceLayout.cpp, which is declared separately. If one changes
// alone, the icons drift away from their bars, further with each row.
constexpr float kBarSpacing = 0.065f;

// The top left corner: the race's crystals.
constexpr engine::Vec3 kCristalsIcon{-0.5f, 0.93f, 0.0f};
// The count starts 0.045 to the right of the icon's middle and is anchored by its left edge, so
// more digits grow away from the icon.
constexpr engine::Vec3 kCristalsText{-0.455f, 0.93f, 0.0f};
constexpr float kCounterText = 0.06f;

// Up the right edge of the view, clear of the right lane's car.
constexpr float kDistanceX = 0.52f;
constexpr float kDistanceStartY = -0.45f;
constexpr float kDistanceFinishY = 0.66f;
constexpr float kDistanceTrackWidth = 0.014f;

// The top right corner; the button is as large as a fingertip.
constexpr engine::Vec3 kPauseButton{0.465f, 0.9f, -0.05f};
constexpr float kPauseScale = 0.8f;

// The panel dims the whole view; its buttons sit in a row under the title.
constexpr engine::Vec3 kViewCover{1.2f, 2.1f, 1.0f};
// Nearer the camera than the pause button at -0.05, so the dimming covers that button too. The
// panel's items add their own -0.05 to this and end up in front of the dimming.
constexpr float kPanelZ = -0.3f;
constexpr float kPanelItemZ = -0.05f;
constexpr engine::Vec3 kPauseTitle{0.0f, 0.32f, kPanelItemZ};
constexpr float kPauseTitleText = 0.11f;
constexpr float kPanelButtonsY = 0.04f;
constexpr float kPanelButtonsX = 0.33f;
constexpr float kPanelLabelY = -0.13f;
constexpr float kPanelLabelText = 0.05f;

// How to play: a dark board over the road between the bars and the start hint.
constexpr engine::Vec3 kHowToPlay{0.0f, 0.0f, -1.0f};
// The slightly larger z puts the dark board behind the title and rows, which stand at 0.
constexpr engine::Vec3 kBoard{0.0f, 0.38f, 0.01f};
constexpr engine::Vec3 kBoardScale{1.06f, 0.68f, 1.0f};
constexpr engine::Vec3 kHowToTitle{0.0f, 0.64f, 0.0f};
constexpr float kHowToTitleText = 0.065f;
constexpr float kRowTopY = 0.5f;
// Four rows run from 0.5 down to 0.11. A fifth would fall at -0.02, so the board would need a new
// place and height.
constexpr float kRowStepY = 0.13f;
constexpr float kRowIconX = -0.41f;
constexpr float kRowTextX = -0.33f;
constexpr float kRowText = 0.046f;
constexpr float kBotCarIconScale = 0.3f;

Art::SpriteRef ui(const SceneKit& _kit, std::string_view _path) {
    return _kit.world().resources().sprite(_path);
}

// Returns the button so that the caller can store it in C_GamePause. The action is set here, as
// the same component serves all four buttons.
C_GamePauseButton& pauseButton(const SceneKit& _kit, engine::GameObject& _parent,
                               std::string_view _name, engine::Vec3 _at, Art::ButtonIcon _icon,
                               float _scale, Action _action) {
    // The press animation scales the button's own object, so the drawing is a child of it.
    engine::GameObject& object = _kit.object(std::string(_name), &_parent, _at);
    engine::SpriteRenderer& picture = _kit.sprite("picture", object, {}, Art::button(_icon));
    picture.transform().setLocalScale({_scale, _scale, 1.0f});
    // The scale is on the picture and the box on its unscaled parent, so the box has to be
    // multiplied by hand. A picture 0.2 wide at scale 0.8 gets a box 0.16 wide.
    const engine::Vec2 size = picture.sprite()->worldSize();
    SceneKit::addBox(object, {size.x * _scale, size.y * _scale}, "but");
    C_GamePauseButton& button = object.addComponent<C_GamePauseButton>();
    button.me_action = _action;
    return button;
}

struct HowToRow {
    std::string_view picture; // a resource path; empty: a bot car
    const char* text;
};

// The count is written out: an extra row fails to compile, but a missing one would be filled with
// an empty picture and a null text, so change both together.
constexpr std::array<HowToRow, 4> kHowToRows{{
    {kTapPath, "TAP: CHANGE LANES"},
    {kHoldPath, "HOLD: BRAKE"},
    {"", "EVERY CAR YOU HIT\nCOSTS A LIFE"},
    {kCristalsPath, "DRIVE INTO THE CRYSTALS\nTHE CARS CARRY"},
}};

} // namespace

void RaceHudLayout::build(const SceneKit& _kit, engine::GameObject& _panel,
                          engine::GameObject& _bars) {
    buildBarIcons(_kit, _bars);
    buildCounters(_kit, _panel);
    buildPause(_kit, _panel);
}

void RaceHudLayout::buildBarIcons(const SceneKit& _kit, engine::GameObject& _bars) {
    // In the order of the bars in RaceLayout: red is row 0, green row 1 and blue row 2.
    const std::string_view icons[] = {kHeartPath, kTimerGreenPath, kTimerBluePath};
    for (size_t row = 0; row < std::size(icons); ++row) {
        _kit.sprite("icon" + std::to_string(row), _bars,
                    {kBarIconX, -kBarSpacing * static_cast<float>(row), 0.0f},
                    ui(_kit, icons[row]));
    }
}

void RaceHudLayout::buildCounters(const SceneKit& _kit, engine::GameObject& _panel) {
    engine::GameObject& object = _kit.object(std::string(names::kRaceHud), &_panel);
    C_GameHud& hud = object.addComponent<C_GameHud>();
    engine::GameObject& cristals = _kit.object(std::string(names::kRaceCristals), &object);
    _kit.sprite("icon", cristals, kCristalsIcon, ui(_kit, kCristalsPath));
    hud.mh_cristals = &_kit.label("count", cristals, kCristalsText, "0", kCounterText, kWhite);
    hud.mh_cristals->setAnchor(engine::TextAnchor::MiddleLeft);

    engine::GameObject& distance =
        _kit.object(std::string(names::kRaceDistance), &object, {kDistanceX, 0.0f, 0.0f});
    // The track is a white sprite stretched to this length about its middle: 0.66 + 0.45 = 1.11
    // long, centred at 0.105.
    const float length = kDistanceFinishY - kDistanceStartY;
    _kit.sprite("track", distance, {0.0f, (kDistanceStartY + kDistanceFinishY) / 2, 0.01f},
                Art::white(), kDim)
        .transform()
        .setLocalScale({kDistanceTrackWidth, length, 1.0f});
    _kit.sprite("flag", distance, {0.0f, kDistanceFinishY, 0.0f}, ui(_kit, kFlagPath));
    hud.mh_marker =
        &_kit.sprite("marker", distance, {0.0f, kDistanceStartY, -0.01f}, ui(_kit, kMarkerPath))
             .transform();
    // The same two constants place the track, the flag and the marker, so the ends the marker is
    // given match the drawn ones. They are local heights within the distance object, which itself
    // stands at y 0.
    hud.m_markerStartY = kDistanceStartY;
    hud.m_markerFinishY = kDistanceFinishY;
}

void RaceHudLayout::buildPause(const SceneKit& _kit, engine::GameObject& _panel) {
    engine::GameObject& object = _kit.object("Pause", &_panel);
    C_GamePause& pause = object.addComponent<C_GamePause>();
    // Hangs from the Pause object and not from the panel, so switching the panel off leaves this
    // button in place.
    pause.mc_butPause = &pauseButton(_kit, object, names::kRaceButPause, kPauseButton,
                                     Art::ButtonIcon::pause, kPauseScale, Action::pause);

    engine::GameObject& panel =
        _kit.object(std::string(names::kPausePanel), &object, {0.0f, 0.0f, kPanelZ});
    _kit.sprite("Fon", panel, {}, Art::white(), kDim).transform().setLocalScale(kViewCover);
    _kit.label("title", panel, kPauseTitle, "PAUSED", kPauseTitleText, kWhite);
    struct Item {
        std::string_view name;
        Art::ButtonIcon icon;
        Action action;
        const char* label;
        // Points at the member of C_GamePause that receives the button, so the loop can fill three
        // different fields with one statement.
        C_GamePauseButton** field;
    };
    const Item items[] = {
        {names::kPauseButResume, Art::ButtonIcon::play, Action::resume, "CONTINUE",
         &pause.mc_butResume},
        {names::kPauseButRestart, Art::ButtonIcon::restart, Action::restart, "RESTART",
         &pause.mc_butRestart},
        {names::kPauseButLevels, Art::ButtonIcon::levels, Action::levels, "LEVELS",
         &pause.mc_butLevels},
    };
    for (size_t i = 0; i < std::size(items); ++i) {
        // Centred on index 1, so three buttons stand at -0.33, 0 and 0.33; adding an item means
        // changing the 1.0f as well.
        const float x = kPanelButtonsX * (static_cast<float>(i) - 1.0f);
        *items[i].field = &pauseButton(_kit, panel, items[i].name, {x, kPanelButtonsY, kPanelItemZ},
                                       items[i].icon, 1.0f, items[i].action);
        // A child of the panel rather than of the button, so the press animation does not scale
        // the caption.
        _kit.label("label", panel, {x, kPanelLabelY, kPanelItemZ}, items[i].label, kPanelLabelText,
                   kWhite);
    }
    // Switched off after its children are made. C_GamePause is on the parent, which stays active
    // and can bring the panel back.
    panel.setActive(false);
    pause.mh_objPanel = &panel;
}

void RaceHudLayout::buildHowToPlay(const SceneKit& _kit, engine::GameObject& _screen) {
    engine::GameObject& object =
        _kit.object(std::string(names::kRaceHowToPlay), &_screen, kHowToPlay);
    // On the outer object, not on the board, so it is still active while the board is hidden.
    C_GameHowToPlay& hint = object.addComponent<C_GameHowToPlay>();
    engine::GameObject& board = _kit.object("Board", &object);
    _kit.sprite("Fon", board, kBoard, Art::white(), kDim).transform().setLocalScale(kBoardScale);
    _kit.label("title", board, kHowToTitle, "HOW TO PLAY", kHowToTitleText, kWhite);
    for (size_t i = 0; i < kHowToRows.size(); ++i) {
        const float y = kRowTopY - kRowStepY * static_cast<float>(i);
        // Each row grows from its picture, so its pivot is the picture's place.
        engine::GameObject& row =
            _kit.object("row" + std::to_string(i), &board, {kRowIconX, y, 0.0f});
        // An empty object between the row and the picture: the hint can scale or move it without
        // overwriting the picture's own scale, such as the bot car's 0.3.
        engine::GameObject& icon = _kit.object("icon", &row);
        // The bot car is drawn from Art and has no resource path, so an empty path stands for it
        // and must not reach ui().
        if (kHowToRows[i].picture.empty()) {
            _kit.sprite("picture", icon, {}, Art::botCar(0))
                .transform()
                .setLocalScale({kBotCarIconScale, kBotCarIconScale, 1.0f});
        } else {
            _kit.sprite("picture", icon, {}, ui(_kit, kHowToRows[i].picture));
        }
        // Turns the text's place on the board into one within the row: -0.33 + 0.41 = 0.08 to the
        // right of the picture's middle.
        engine::TextLabel& text = _kit.label("text", row, {kRowTextX - kRowIconX, 0.0f, 0.0f},
                                             kHowToRows[i].text, kRowText, kWhite);
        text.setAnchor(engine::TextAnchor::MiddleLeft);
        // The anchor places the whole block by its left edge; the alignment also lines up the
        // second line of the two-line texts.
        text.setAlignment(engine::TextAlignment::Left);
        // Both lists grow together, so an index names the same row in each.
        hint.mmh_rows.push_back(&row.transform());
        hint.mmh_icons.push_back(&icon.transform());
    }
    board.setActive(false);
    hint.mh_objHint = &board;
}

} // namespace content
