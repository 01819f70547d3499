#include "content/scene/RaceLayout.h"

#include "content/art/Art.h"
#include "content/art/ArtResources.h"
#include "content/scene/CristalRow.h"
#include "content/scene/Curves.h"
#include "content/scene/RaceHudLayout.h"
#include "content/scene/SceneKit.h"
#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/Resources.h"
#include "engine/world/World.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameCarActive.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GameFinishButton.h"
#include "game/race/C_GameFinishCristals.h"
#include "game/race/C_GameFinishStarsNote.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GamePanelBlue.h"
#include "game/race/C_GamePanelGreen.h"
#include "game/race/C_GamePanelRed.h"
#include "game/race/C_GameRoad.h"
#include "game/race/C_GameRoadType.h"
#include "game/race/C_GameStartHint.h"

#include <algorithm>
#include <string>

namespace content {

namespace {

using Color = engine::Color;
using But = C_Enums::ButtonMenu;

// Depths (nearer the camera = smaller z): road, scenery, finish line, cars, panels,
// the result overlay and its buttons.
constexpr float kTouchZ = 1.0f;
constexpr float kRoadZ = 4.0f;
constexpr float kSceneryZ = -0.5f; // in front of the road surface
constexpr float kFinishLineZ = 0.5f;
constexpr float kCarZ = -0.05f;
constexpr float kPanelZ = -1.0f;
constexpr float kResultZ = -2.0f;
constexpr float kResultItemZ = -0.1f;
constexpr float kResultButtonZ = -0.3f;

// Covers the whole view even with the race camera zoomed out all the way (half-height 2.5).
constexpr engine::Vec2 kTouchSize{3.0f, 5.2f};

// The road: a mesh as wide as the two lanes and their verges and exactly as tall as the
// view at the widest zoom (no taller: the window renderer drops meshes reaching far
// beyond the view), its texture repeating down its length at its own proportions.
constexpr engine::Vec3 kRoadScale{Art::kRoadWorldWidth, 5.0f, 1.0f};

constexpr float kCarY = -0.75f;
// The car's trigger is a little smaller than its picture, so a near miss stays a miss.
constexpr float kCarTriggerShare = 0.8f;

// The bars' place in the view at rest (camera half-height 1).
constexpr engine::Vec2 kPanelPosition{-0.25f, 0.93f};
constexpr float kBarSpacing = 0.065f;
constexpr Color kRed{0.92f, 0.18f, 0.2f, 1.0f};
constexpr Color kGreen{0.2f, 0.85f, 0.3f, 1.0f};
constexpr Color kBlue{0.15f, 0.55f, 0.95f, 1.0f};

// Roadside decoration of one scenery piece, which spans 20 units of road.
constexpr float kPieceHalfLength = 10.0f;
constexpr float kDecorStep = 1.25f;
constexpr float kDecorNearX = 0.72f; // clear of the road's edge
constexpr float kDecorFarX = 1.1f;

constexpr engine::Vec3 kOverlayScale{6.0f, 6.0f, 1.0f};
constexpr engine::Vec3 kWinPosition{0.0f, 0.45f, kResultItemZ};
constexpr float kStarsY = 0.2f;
constexpr float kStarSpacing = 0.22f;
// The code grows a star to 1.8 times its scale: its picture is drawn smaller.
constexpr float kStarPictureScale = 0.35f;
constexpr engine::Vec3 kLosePosition{0.0f, 0.4f, kResultItemZ};
constexpr float kLetterSpacing = 0.13f;
// "YOU LOSE": a gap after the first three letters.
constexpr size_t kLoseWordGapAfter = 3;
// The crystals of a won race, in a row under the stars (in the win label's units).
constexpr float kWinCristalsY = -0.45f;
constexpr float kWinCristalsStep = 0.21f;
constexpr float kWinCristalsText = 0.045f;
// Above the waiting car.
constexpr engine::Vec3 kStartHintPosition{0.0f, -0.3f, kPanelZ};
constexpr float kStartHintText = 0.07f;
// The level's number just above the hint, still clear of the how-to-play board.
constexpr engine::Vec3 kStartHintLevel{0.0f, 0.12f, 0.0f};
constexpr float kStartHintLevelText = 0.06f;
constexpr Color kHintColor{1, 1, 1, 1};
// What the stars are, between the stars and the crystals of a won race (in the win
// label's units), led by a heart.
constexpr float kStarsNoteY = -0.36f;
constexpr float kStarsNoteX = -0.2f;
constexpr float kStarsNoteHeartLead = 0.045f;
constexpr float kStarsNoteText = 0.05f;
constexpr float kButtonsY = -0.4f;
constexpr float kButtonsX = 0.22f;

template <class Bar>
Bar& buildBar(const SceneKit& _kit, engine::GameObject& _panel, const char* _name, int _row,
              Color _color) {
    engine::GameObject& object =
        _kit.object(_name, &_panel, {0.0f, -kBarSpacing * static_cast<float>(_row), 0.0f});
    SceneKit::addSprite(object, Art::barTrack());
    Bar& bar = object.addComponent<Bar>();
    // The value's pivot sits at the bar's start, so its x scale fills from the left.
    bar.mh_value =
        &_kit.sprite("Value", object, {0.0f, 0.0f, -0.01f}, Art::bar(_color)).transform();
    return bar;
}

C_GameFinishButton& buildFinishButton(const SceneKit& _kit, engine::GameObject& _parent,
                                      std::string_view _name, Art::ButtonIcon _icon, But _value,
                                      float _x) {
    engine::GameObject& object = _kit.sprite(std::string(_name), _parent,
                                             {_x, kButtonsY, kResultButtonZ}, Art::button(_icon))
                                     .gameObject();
    SceneKit::addBoxOverSprite(object, "but");
    auto& button = object.addComponent<C_GameFinishButton>();
    button.me_but = _value;
    return button;
}

} // namespace

C_Game& RaceLayout::build(const SceneKit& _kit, engine::GameObject& _root,
                          engine::Camera& _mainCamera) {
    engine::GameObject& screen = _kit.object(std::string(names::kGame), &_root);
    C_Game& game = screen.addComponent<C_Game>();
    buildTouchArea(_kit, game);
    buildStartHint(_kit, screen);
    RaceHudLayout::buildHowToPlay(_kit, screen);
    game.mc_road = &buildRoad(_kit, screen, _mainCamera);
    game.mc_car = &buildCar(_kit, screen);
    game.mc_dropCars = &buildTraffic(_kit, screen);
    game.mc_panel = &buildPanels(_kit, screen);
    game.mc_finish = &buildFinish(_kit, screen, game.mc_dropCars->mh_transCars->gameObject());
    return game;
}

void RaceLayout::buildTouchArea(const SceneKit& _kit, C_Game& _game) {
    engine::GameObject& touch =
        _kit.object(std::string(names::kRaceTouch), &_game.gameObject(), {0.0f, 0.0f, kTouchZ});
    _game.mh_boxStart = &SceneKit::addBox(touch, kTouchSize, "but2");
}

void RaceLayout::buildStartHint(const SceneKit& _kit, engine::GameObject& _screen) {
    engine::GameObject& object =
        _kit.object(std::string(names::kRaceStartHint), &_screen, kStartHintPosition);
    C_GameStartHint& hint = object.addComponent<C_GameStartHint>();
    hint.mh_text = &_kit.label("text", object, {}, "TAP TO START", kStartHintText, kHintColor);
    hint.mh_level =
        &_kit.label("level", object, kStartHintLevel, "LEVEL 1", kStartHintLevelText, kHintColor);
}

C_GamePanel& RaceLayout::buildPanels(const SceneKit& _kit, engine::GameObject& _screen) {
    // The panel's pivot is the view's centre, so that growing it with the camera keeps
    // the bars in their place on the screen; the bars sit where they show at rest.
    engine::GameObject& object = _kit.object("Panel", &_screen, {0.0f, 0.0f, kPanelZ});
    C_GamePanel& panel = object.addComponent<C_GamePanel>();
    engine::GameObject& bars =
        _kit.object("Bars", &object, {kPanelPosition.x, kPanelPosition.y, 0.0f});
    panel.mc_progressRed = &buildBar<C_GamePanelRed>(_kit, bars, "Red", 0, kRed);
    panel.mc_progressGreen = &buildBar<C_GamePanelGreen>(_kit, bars, "Green", 1, kGreen);
    panel.mc_progressBlue = &buildBar<C_GamePanelBlue>(_kit, bars, "Blue", 2, kBlue);
    RaceHudLayout::build(_kit, object, bars);
    return panel;
}

C_GameRoad& RaceLayout::buildRoad(const SceneKit& _kit, engine::GameObject& _screen,
                                  engine::Camera& _mainCamera) {
    engine::GameObject& object = _kit.object("Road", &_screen, {0.0f, 0.0f, kRoadZ});
    C_GameRoad& road = object.addComponent<C_GameRoad>();
    road.mh_cameraMain = &_mainCamera;
    engine::GameObject& surface = _kit.object("Surface", &object);
    surface.transform().setLocalScale(kRoadScale);
    road.mh_render = &surface.addComponent<engine::MeshRenderer>();
    for (int look = 0; look < C_GameRoad::kRoadTypeCount; ++look) {
        engine::Material& material = road.mp_matRoad[static_cast<size_t>(look)];
        material.image = Art::road(look);
        const float picture = kRoadScale.x * static_cast<float>(material.image->height()) /
                              static_cast<float>(material.image->width());
        material.tiling = {1.0f, kRoadScale.y / picture};
        engine::GameObject& scenery =
            _kit.object("Scenery" + std::to_string(look), &object, {0.0f, 0.0f, kSceneryZ});
        buildScenery(_kit, scenery, look);
        road.mmc_roadType[static_cast<size_t>(look)] = scenery.getComponent<C_GameRoadType>();
    }
    road.mh_render->setMaterial(road.mp_matRoad[0]);
    return road;
}

void RaceLayout::buildScenery(const SceneKit& _kit, engine::GameObject& _scenery, int _look) {
    C_GameRoadType& type = _scenery.addComponent<C_GameRoadType>();
    Art::SpriteRef decor[Art::kSceneryPieceCount];
    for (int k = 0; k < Art::kSceneryPieceCount; ++k) {
        decor[k] = Art::scenery(_look, k);
    }
    engine::Transform* pieces[2] = {};
    for (int p = 0; p < 2; ++p) {
        engine::GameObject& piece = _kit.object(p == 0 ? "A" : "B", &_scenery,
                                                {0.0f, kPieceSpacing * static_cast<float>(p), 0});
        int row = 0;
        for (float y = -kPieceHalfLength; y < kPieceHalfLength; y += kDecorStep, ++row) {
            const float shift = row % 2 == 0 ? 0.0f : kDecorStep / 2.0f;
            for (int side = 0; side < 2; ++side) {
                const float x = side == 0 ? -1.0f : 1.0f;
                const int near = (row + side) % Art::kSceneryPieceCount;
                const int far = (row + side + 2) % Art::kSceneryPieceCount;
                _kit.sprite("near", piece, {x * kDecorNearX, y, 0.0f}, decor[near]);
                _kit.sprite("far", piece, {x * kDecorFarX, y + shift, 0.0f}, decor[far]);
            }
        }
        pieces[p] = &piece.transform();
    }
    type.mh_trans_A = pieces[0];
    type.mh_trans_B = pieces[1];
    // Shown by the road only for the level that uses this look.
    _scenery.setActive(false);
}

C_GameCar& RaceLayout::buildCar(const SceneKit& _kit, engine::GameObject& _screen) {
    engine::GameObject& object = _kit.object("Car", &_screen, {0.0f, kCarY, kCarZ});
    C_GameCar& car = object.addComponent<C_GameCar>();
    car.mh_trans = &object.transform();
    engine::Vec2 largest{};
    for (int number = 0; number < Art::kCarCount; ++number) {
        Art::SpriteRef picture = Art::car(number);
        largest = {std::max(largest.x, picture->worldSize().x),
                   std::max(largest.y, picture->worldSize().y)};
        engine::GameObject& model =
            _kit.sprite("model" + std::to_string(number), object, {}, picture).gameObject();
        model.setActive(false);
        car.mh_cars.push_back(&model);
    }
    car.mac_carPovorotWidth = Curves::carSideCourse();
    car.mac_carPovorotRot = Curves::carSideTilt();
    engine::GameObject& trigger = _kit.object("Trigger", &object);
    SceneKit::addTrigger(trigger, {largest.x * kCarTriggerShare, largest.y * kCarTriggerShare},
                         "Player");
    trigger.addComponent<C_GameCarActive>();
    return car;
}

C_GameDropCars& RaceLayout::buildTraffic(const SceneKit& _kit, engine::GameObject& _screen) {
    engine::GameObject& object = _kit.object("Traffic", &_screen);
    C_GameDropCars& traffic = object.addComponent<C_GameDropCars>();
    // Kept on the top edge of the view during a race; the bot cars are made below it.
    traffic.mh_transCars = &_kit.object("TrafficRoot", &object, {0.0f, 1.0f, 0.0f}).transform();
    return traffic;
}

C_GameFinish& RaceLayout::buildFinish(const SceneKit& _kit, engine::GameObject& _screen,
                                      engine::GameObject& _trafficRoot) {
    engine::GameObject& object = _kit.object(std::string(names::kFinish), &_screen);
    C_GameFinish& finish = object.addComponent<C_GameFinish>();
    // The line rides with the traffic, so it comes down from above the top edge like a car.
    engine::GameObject& line = _kit.sprite(std::string(names::kFinishLine), _trafficRoot,
                                           {0.0f, 0.0f, kFinishLineZ}, Art::finishLine())
                                   .gameObject();
    const engine::Vec2 lineSize = Art::finishLine()->worldSize();
    SceneKit::addTrigger(line, lineSize, "fin");
    // Across the whole road, verges included.
    line.transform().setLocalScale({kRoadScale.x / lineSize.x, 1.0f, 1.0f});
    line.setActive(false);
    finish.mh_transFinishLine = &line.transform();
    buildResult(_kit, finish);
    finish.mac_winShow = Curves::winShow();
    finish.mac_loseShowBukva = Curves::loseLetterJump();
    finish.mac_loseShowBukvaScale = Curves::losePulse();
    return finish;
}

void RaceLayout::buildStarsNote(const SceneKit& _kit, engine::GameObject& _win) {
    engine::GameObject& note =
        _kit.object(std::string(names::kFinishStarsNote), &_win, {kStarsNoteX, kStarsNoteY, 0.0f});
    _kit.sprite("heart", note, {-kStarsNoteHeartLead, 0.0f, 0.0f},
                _kit.world().resources().sprite(kHeartPath));
    engine::TextLabel& text = _kit.label("text", note, {}, "", kStarsNoteText, Color{1, 1, 1, 1});
    text.setAnchor(engine::TextAnchor::MiddleLeft);
    note.addComponent<C_GameFinishStarsNote>().mh_text = &text;
}

void RaceLayout::buildResult(const SceneKit& _kit, C_GameFinish& _finish) {
    engine::GameObject& result =
        _kit.object("Result", &_finish.gameObject(), {0.0f, 0.0f, kResultZ});
    _finish.mh_obFinishResult = &result;
    engine::SpriteRenderer& fon =
        _kit.sprite("Fon", result, {}, Art::white(), {0.0f, 0.0f, 0.0f, 0.0f});
    fon.transform().setLocalScale(kOverlayScale);
    _finish.mh_spRenFon = &fon;

    _finish.mh_transWin = &_kit.sprite("Win", result, kWinPosition, Art::winLabel()).transform();
    // Shown and grown in with the win label.
    engine::GameObject& cristals =
        _kit.object(std::string(names::kFinishCristals), &_finish.mh_transWin->gameObject(),
                    {0.0f, kWinCristalsY, 0.0f});
    cristals.addComponent<C_GameFinishCristals>().mmh_text =
        CristalRow::build(_kit, cristals, kWinCristalsStep, kWinCristalsText, Color{1, 1, 1, 1});
    buildStarsNote(_kit, _finish.mh_transWin->gameObject());
    for (size_t i = 0; i < _finish.mmh_starWin.size(); ++i) {
        const float x = kStarSpacing * (static_cast<float>(i) - 1.0f);
        engine::GameObject& star =
            _kit.object("Star" + std::to_string(i), &result, {x, kStarsY, kResultItemZ});
        _kit.sprite("Picture", star, {}, Art::star(true))
            .transform()
            .setLocalScale({kStarPictureScale, kStarPictureScale, 1.0f});
        _finish.mmh_starWin[i] = &star.transform();
    }

    engine::GameObject& lose = _kit.object("Lose", &result, kLosePosition);
    _finish.mh_transLose = &lose.transform();
    const std::string_view word = Art::kLoseWord;
    // Places of the letters with the gap counted as one more place.
    const float middle = static_cast<float>(word.size()) / 2.0f;
    for (size_t i = 0; i < _finish.mmh_loseBukvu.size() && i < word.size(); ++i) {
        const float place = static_cast<float>(i + (i < kLoseWordGapAfter ? 0 : 1));
        const engine::Vec3 position{kLetterSpacing * (place - middle), 0.0f, 0.0f};
        _finish.mmh_loseBukvu[i] =
            &_kit.sprite("Letter" + std::to_string(i), lose, position, Art::loseLetter(word[i]))
                 .transform();
    }

    _finish.mh_transButGoMenu = &buildFinishButton(_kit, result, names::kFinishButMenu,
                                                   Art::ButtonIcon::menu, But::quit, -kButtonsX)
                                     .transform();
    _finish.mh_transButGoNext = &buildFinishButton(_kit, result, names::kFinishButNext,
                                                   Art::ButtonIcon::next, But::play, kButtonsX)
                                     .transform();
    // Shown instead of the next button after a lost race, in the same place.
    _finish.mh_transButGoReStart =
        &buildFinishButton(_kit, result, names::kFinishButReStart, Art::ButtonIcon::restart,
                           But::miss, kButtonsX)
             .transform();
}

} // namespace content
