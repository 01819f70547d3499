/*
 * Builds a complete small race in a test world and gives tests short actions to play it with.
 * Resources are registered first, then the core with its fader, audio, effects and neighbouring
 * scenes, then the race screen, whose parts are wired together through their public pointers. The
 * constructor ends with one frame, so a test receives a scene that has already started. After
 * that, tests open or leave the race through the core, act through the pointer, let time pass by
 * stepping frames, and read sounds back from the world's audio log.
 */
#include "tests/game/race/RaceScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/levels/C_LevelItem.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameCarActive.h"
#include "game/race/C_GameDropCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameDropPart.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GameFinishButton.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GamePanelBlue.h"
#include "game/race/C_GamePanelGreen.h"
#include "game/race/C_GamePanelRed.h"
#include "game/race/C_GameRoad.h"
#include "game/race/C_GameRoadType.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Effector.h"
#include "game/shell/C_Fader.h"
#include "tests/support/SceneFixtures.h"

#include <algorithm>

namespace race_test {

namespace {

using testing_support::addSprite;

// The position in this list is the number in the sprite's path, so the order matters: entry 0
// gives "Game/Cristals/0_red".
constexpr const char* kColorNames[] = {"red", "green", "blue", "yellow", "purpur"};
// The number of slots filled in mmh_dropPart. It goes with the three groups of four in
// dropPartPosition.
constexpr int kDropParts = 12;
// In screen pixels, the middle of a view 720 wide and 1280 high.
constexpr engine::Vec2 kScreenCentre{360, 640};

// Puts the tag and the collider on the same object, and returns the box for callers that keep it,
// as the car does.
engine::BoxCollider2D& addTrigger(engine::GameObject& _object, const char* _tag,
                                  engine::Vec2 _size) {
    _object.setTag(_tag);
    auto& box = _object.addComponent<engine::BoxCollider2D>();
    box.setSize(_size);
    return box;
}

// A rise from 0 to 1 and back over 0..1.
engine::AnimationCurve bump(float _top) {
    // The peak is _top at time 0.5, with 0 at both ends: bump(0.2f) climbs to 0.2 halfway and
    // comes back.
    return engine::AnimationCurve{{0, 0, 0, 0}, {0.5f, _top, 0, 0}, {1, 0, 0, 0}};
}

// Where item slot _index sits on a bot car: 0-3 on the car, 4-7 (used in the right lane)
// across in the left lane, 8-11 (used in the left lane) across in the right lane.
engine::Vec3 dropPartPosition(int _index) {
    // The first four slots are stacked along the car's middle line, from 0.25 for slot 0 to 0.4
    // for slot 3.
    if (_index < 4) {
        return {0, 0.25f + 0.05f * static_cast<float>(_index), 0};
    }
    // The sign picks the lane and the remainder the height: slot 6 lands at (-0.68, 0.2) and slot
    // 9 at (0.68, 0.1). Both groups therefore use the same four heights.
    const float across = _index < 8 ? -0.68f : 0.68f;
    return {across, 0.1f * static_cast<float>(_index % 4), 0};
}

// One item slot: a crystal and a diamond display, tagged "cri".
C_GameDropPart& buildDropPart(engine::World& _world, engine::GameObject& _car, int _index) {
    engine::GameObject& object = _world.createObject("slot" + std::to_string(_index), &_car);
    object.transform().setLocalPosition(dropPartPosition(_index));
    addTrigger(object, "cri", {0.04f, 0.04f});
    auto& part = object.addComponent<C_GameDropPart>();
    part.mh_spRenCristal = &addSprite(_world, "cristal", object);
    part.mh_spRenDiamant = &addSprite(_world, "diamant", object);
    // Taken from the renderers just made, so that the object switched on or off is the one whose
    // sprite is set.
    part.mh_objCristal = &part.mh_spRenCristal->gameObject();
    part.mh_objDiamant = &part.mh_spRenDiamant->gameObject();
    return part;
}

// A bot car: body (tagged "car"), hidden crash effect and twelve item slots.
engine::Template botTemplate(std::string _bodyName) {
    // The world calls this later, once for each bot, so the name is captured by value. A reference
    // would dangle as soon as botTemplate returned.
    return [_bodyName](engine::World& _world) -> engine::GameObject& {
        engine::GameObject& root = _world.createObject("bot");
        auto& bot = root.addComponent<C_GameDropCar>();
        bot.mh_transMain = &root.transform();
        engine::GameObject& body = _world.createObject(_bodyName, &root);
        // The collider sits on the body and not on the root, so it follows the body when
        // mh_transCarOnly is moved.
        addTrigger(body, "car", {0.2f, 0.3f});
        bot.mh_transCarOnly = &body.transform();
        bot.mh_objEffectPoke = &_world.createObject("poke", &root);
        bot.mh_objEffectPoke->setActive(false);
        for (int i = 0; i < kDropParts; ++i) {
            // The slots hang on the root beside the body. Moving or turning the body alone leaves
            // them where they are.
            bot.mmh_dropPart[static_cast<size_t>(i)] = &buildDropPart(_world, root, i);
        }
        return root;
    };
}

// The effect is just an empty named object, such as "fx2", which is enough to be created and
// found. The index is copied for the same reason as the bot's body name.
engine::Template effectTemplate(int _index) {
    return [_index](engine::World& _world) -> engine::GameObject& {
        return _world.createObject("fx" + std::to_string(_index));
    };
}

} // namespace

// The order is fixed by the pointers: f_BuildRoot hands the camera to the effector, and
// f_BuildRace writes into the core that f_BuildRoot made.
RaceScene::RaceScene(testing_support::TestWorld& _t) : t(_t) {
    f_RegisterResources();
    camera = &testing_support::addMainCamera(t.world());
    f_BuildRoot();
    f_BuildRace();
    t.step(); // the root starts everything and shows the menu
}

void RaceScene::f_RegisterResources() {
    engine::Resources& resources = t->resources();
    // A tenth of a second each.
    testing_support::addSilentClips(resources, C_Audio::kClipPaths, 10);
    testing_support::addSilentClips(resources, C_Audio::kMusicPaths, 10);
    // The scene keeps its own shared pointers to the sprites, so a test can compare what a
    // renderer shows with the sprite registered for that colour.
    for (size_t i = 0; i < cristals.size(); ++i) {
        cristals[i] = std::make_shared<engine::Sprite>();
        resources.addSprite("Game/Cristals/" + std::to_string(i) + "_" + kColorNames[i],
                            cristals[i]);
    }
    for (size_t i = 0; i < diamants.size(); ++i) {
        diamants[i] = std::make_shared<engine::Sprite>();
        resources.addSprite("Game/Diamants/" + std::to_string(i) + "_" + kColorNames[i],
                            diamants[i]);
    }
    // Body names alternate by number, so bot 0 has "bodyA" and bot 3 has "bodyB".
    for (int k = 0; k < kCars; ++k) {
        resources.addTemplate("Game/CarBots/" + std::to_string(k),
                              botTemplate(k % 2 == 0 ? "bodyA" : "bodyB"));
    }
}

void RaceScene::f_BuildRoot() {
    engine::World& world = t.world();
    core = &world.createObject("Core").addComponent<C_Core>();

    engine::GameObject& faderObject = world.createObject("Fader");
    fader = &faderObject.addComponent<C_Fader>();
    fader->m_spRen = &faderObject.addComponent<engine::SpriteRenderer>();
    // The renderer is attached and assigned before the object is switched off, so the fader is
    // complete while hidden.
    faderObject.setActive(false);
    core->mc_fader = fader;

    engine::GameObject& audioObject = world.createObject("Audio");
    core->mc_audio = &audioObject.addComponent<C_Audio>();
    // The names are part of the setup: audio events carry the name of their source, and the tests
    // pick out music by "au_music".
    for (const char* name : {"au_music", "au_sound", "au_sound2", "au_soundLoop"}) {
        world.createObject(name, &audioObject).addComponent<engine::AudioSource>();
    }

    engine::GameObject& effectCameraObject = world.createObject("Effect Camera");
    // Ten units to the side of the race, which is built around x = 0.
    effectCameraObject.transform().setPosition({10, 0, -10});
    auto& effector = world.createObject("Effector").addComponent<C_Effector>();
    effector.mh_cameraMain = camera;
    effector.mh_cameraEffect = &effectCameraObject.addComponent<engine::Camera>();
    // Pushed in order, so that the position in mmh_effects equals the number in the effect's name.
    for (int i = 0; i < 4; ++i) {
        effector.mmh_effects.push_back(effectTemplate(i));
    }
    core->mc_effector = &effector;

    // These two give the core scenes to switch to besides the race. Tests leave a race by passing
    // level to f_LeaveRaceTo.
    menu = &world.createObject("Menu").addComponent<MenuStandIn>();
    level = &world.createObject("Levels").addComponent<LevelStandIn>();
    core->mc_menu = menu;
    core->mc_level = level;
}

void RaceScene::f_BuildRace() {
    engine::World& world = t.world();
    // Every part of the race is created below this object, so switching it off hides them all at
    // once.
    engine::GameObject& screen = world.createObject("Race");
    game = &screen.addComponent<C_Game>();
    core->mc_game = game;

    touch = &world.createObject("Touch", &screen);
    // Differs from the "but" of the buttons, which lets a press on the open road be told from a
    // press on a button.
    touch->setTag("but2");
    auto& box = touch->addComponent<engine::BoxCollider>();
    // The race opens with a camera size of 1, a view 2 units high, so this box reaches well beyond
    // its edges.
    box.setSize({4, 4, 0.1f});
    game->mh_boxStart = &box;

    f_BuildPanels(screen);
    f_BuildRoad(screen);
    f_BuildCar(screen);
    engine::GameObject& trafficObject = world.createObject("Traffic", &screen);
    traffic = &trafficObject.addComponent<C_GameDropCars>();
    // Traffic's own transform is used, so cars placed under it are within reach of f_AllBotCars.
    traffic->mh_transCars = &trafficObject.transform();
    game->mc_dropCars = traffic;
    f_BuildFinish(screen);
    // Has to follow f_BuildFinish, which sets finish. Any earlier, the core would be given an
    // unset pointer.
    core->mc_finish = finish;
}

void RaceScene::f_BuildPanels(engine::GameObject& _parent) {
    // Off the view's centre, with its three rows below it, as a panel shows at rest.
    engine::GameObject& object = f_Child("Panel", _parent, {0.05f, 0.1f, -1.0f}).gameObject();
    panel = &object.addComponent<C_GamePanel>();
    // Three rows near the top left of the view, as a panel shows them at rest.
    red = &f_Child("Red", object, {-0.3f, 0.8f, 0}).gameObject().addComponent<C_GamePanelRed>();
    red->mh_value = &f_Child("Value", red->gameObject());
    // The rows are 0.06 apart. Positions are local, so with the panel's offset this one rests at
    // (-0.25, 0.84) in the race.
    green =
        &f_Child("Green", object, {-0.3f, 0.74f, 0}).gameObject().addComponent<C_GamePanelGreen>();
    green->mh_value = &f_Child("Value", green->gameObject());
    blue = &f_Child("Blue", object, {-0.3f, 0.68f, 0}).gameObject().addComponent<C_GamePanelBlue>();
    blue->mh_value = &f_Child("Value", blue->gameObject());
    panel->mc_progressRed = red;
    panel->mc_progressGreen = green;
    panel->mc_progressBlue = blue;
    game->mc_panel = panel;
}

void RaceScene::f_BuildRoad(engine::GameObject& _parent) {
    engine::World& world = t.world();
    engine::GameObject& object = world.createObject("Road", &_parent);
    road = &object.addComponent<C_GameRoad>();
    roadRender = &object.addComponent<engine::MeshRenderer>();
    road->mh_cameraMain = camera;
    road->mh_render = roadRender;
    // Each look gets its own amount of green, 0.5 for index 1 and 1 for index 2, so the material
    // in use can be recognised by its colour.
    for (size_t i = 0; i < sceneries.size(); ++i) {
        // The looks differ in their tint.
        road->mp_matRoad[i].color = {1.0f, static_cast<float>(i) / 2.0f, 0.0f, 1.0f};
        engine::GameObject& sceneryObject =
            world.createObject("Scenery" + std::to_string(i), &object);
        sceneries[i] = &sceneryObject.addComponent<C_GameRoadType>();
        sceneries[i]->mh_trans_A = &f_Child("A", sceneryObject, {0.5f, 0, 0});
        // The second piece starts 20 units above the first, in line with it.
        sceneries[i]->mh_trans_B = &f_Child("B", sceneryObject, {0.5f, 20, 0});
        // Same index in both arrays, so a test can compare mc_roadType with sceneries directly.
        road->mmc_roadType[i] = sceneries[i];
    }
    game->mc_road = road;
}

void RaceScene::f_BuildCar(engine::GameObject& _parent) {
    engine::World& world = t.world();
    engine::GameObject& object = world.createObject("Car", &_parent);
    // The same height the opening test expects from the car at a camera size of 1.
    object.transform().setPosition({0, -0.75f, 0});
    car = &object.addComponent<C_GameCar>();
    car->mh_trans = &object.transform();
    for (size_t i = 0; i < models.size(); ++i) {
        models[i] = &world.createObject("Model" + std::to_string(i), &object);
        // All models start hidden, so an active one after opening was chosen by the race. They are
        // pushed in order, which makes the index the car number.
        models[i]->setActive(false);
        car->mh_cars.push_back(models[i]);
    }
    // Runs evenly from -1 to 1 and passes 0 halfway, while the rotation curve below returns to 0,
    // so a side change ends on the other side with no turn left over.
    car->mac_carPovorotWidth = engine::AnimationCurve::linear(0, -1, 1, 1);
    car->mac_carPovorotRot = bump(1.0f);
    engine::GameObject& trigger = world.createObject("Trigger", &object);
    // The trigger is a child with the tag "Player" and has the same size as a bot's body.
    carTrigger = &addTrigger(trigger, "Player", {0.2f, 0.3f});
    carActive = &trigger.addComponent<C_GameCarActive>();
    game->mc_car = car;
}

void RaceScene::f_BuildFinish(engine::GameObject& _parent) {
    engine::World& world = t.world();
    engine::GameObject& object = world.createObject("Finish", &_parent);
    finish = &object.addComponent<C_GameFinish>();
    finishLine = &world.createObject("Line", &object);
    // A thin strip with a tag of its own, so touching it cannot be taken for touching a car
    // ("car") or an item ("cri").
    addTrigger(*finishLine, "fin", {1.0f, 0.05f});
    finish->mh_transFinishLine = &finishLine->transform();

    engine::GameObject& result = world.createObject("Result", &object);
    // Tests wait for this object to become active as the sign that the result is shown, so the
    // titles, stars and buttons all belong under it.
    finish->mh_obFinishResult = &result;
    finish->mh_spRenFon = &addSprite(world, "Fon", result);
    finish->mh_transWin = &f_Child("Win", result, {0, 0.5f, 0});
    // Subtracting 1 centres the row on the middle star: indices 0, 1 and 2 stand at x = -0.3, 0
    // and 0.3.
    for (size_t i = 0; i < finish->mmh_starWin.size(); ++i) {
        finish->mmh_starWin[i] =
            &f_Child("Star", result, {0.3f * (static_cast<float>(i) - 1.0f), 0.2f, 0});
    }
    finish->mh_transLose = &f_Child("Lose", result, {0, 0.5f, 0});
    // The letters are children of the losing title, not of the result, so they move and hide with
    // it. Letter 3 stands 0.3 to the right of the first.
    for (size_t i = 0; i < finish->mmh_loseBukvu.size(); ++i) {
        finish->mmh_loseBukvu[i] = &f_Child("Letter", finish->mh_transLose->gameObject(),
                                            {0.1f * static_cast<float>(i), 0, 0});
    }
    finish->mac_winShow = engine::AnimationCurve::linear(0, 0, 1, 1);
    finish->mac_loseShowBukva = bump(1.0f);
    finish->mac_loseShowBukvaScale = bump(0.2f);

    using But = C_Enums::ButtonMenu;
    butMenu = &f_BuildButton(result, "ButMenu", But::quit, {-0.3f, -0.3f, -1});
    // Next and restart share one place, so a tap there means whichever of the two is active.
    butNext = &f_BuildButton(result, "ButNext", But::play, {0.3f, -0.3f, -1});
    butRestart = &f_BuildButton(result, "ButRestart", But::miss, {0.3f, -0.3f, -1});
    finish->mh_transButGoMenu = &butMenu->transform();
    finish->mh_transButGoNext = &butNext->transform();
    finish->mh_transButGoReStart = &butRestart->transform();
    game->mc_finish = finish;
}

// A button needs both parts set here to be usable: the box is what a press can hit, and me_but
// tells the buttons apart, as they share one class and one tag.
C_GameFinishButton& RaceScene::f_BuildButton(engine::GameObject& _parent, const char* _name,
                                             C_Enums::ButtonMenu _value, engine::Vec3 _position) {
    engine::GameObject& object = f_Child(_name, _parent, _position).gameObject();
    object.setTag("but");
    object.addComponent<engine::BoxCollider>().setSize({0.2f, 0.2f, 0.1f});
    auto& button = object.addComponent<C_GameFinishButton>();
    button.me_but = _value;
    return button;
}

// The position is relative to the parent, whose own offset is added to it. The transform is
// returned because most callers store just that, and the others reach the object through it.
engine::Transform& RaceScene::f_Child(const char* _name, engine::GameObject& _parent,
                                      engine::Vec3 _position) {
    engine::GameObject& object = t->createObject(_name, &_parent);
    object.transform().setLocalPosition(_position);
    return object.transform();
}

// The level and car are written first because the race reads them while it opens. Set after the
// scene change, they would come too late for this race.
void RaceScene::f_OpenRace(int _level, int _car) {
    C_LevelItem::m_levelSelected = _level;
    C_Menu_Cars::m_carActive = _car;
    core->OnChangeScena(game);
}

void RaceScene::f_LeaveRaceTo(A_Scena& _next) {
    core->OnChangeScena(&_next);
}

// The pointer stays down until f_Release, so frames stepped in between count as holding. Whatever
// lies foremost at the centre gets the press, which need not be the touch area.
void RaceScene::f_Press() {
    t.pressAt(kScreenCentre);
}

void RaceScene::f_Release() {
    t.releasePointer();
}

// A frame is 1/60 s, so f_Hold(30) lasts half a second. It does not press by itself and also
// serves to let the race run untouched.
void RaceScene::f_Hold(int _frames) {
    t.step(_frames);
}

// The point is worked out with the camera as it is at the call, so a changed zoom is allowed for.
// The depth in z is dropped, since a tap needs only the screen position.
void RaceScene::f_TapOn(const engine::GameObject& _object) {
    const engine::Vec3 screen = camera->worldToScreenPoint(_object.transform().position());
    t.tapAt({screen.x, screen.y});
}

// Meant for a race in the wait state. Once the race is running, the same press and release count
// as a tap and change the side.
void RaceScene::f_StartRace() {
    f_Press();
    f_Release();
}

// The condition is tested before each step and once more after the last, so a limit of 120 allows
// 120 frames and 121 tests. If it already holds, no frame passes, and a limit of 0 tests it once.
bool RaceScene::f_StepUntil(const std::function<bool()>& _done, int _maxFrames) {
    for (int i = 0; i < _maxFrames; ++i) {
        if (_done()) {
            return true;
        }
        t.step();
    }
    return _done();
}

// Returns copies in the order played, covering the time since the log was last cleared, so the
// list stays valid after f_ClearSounds.
std::vector<std::string> RaceScene::f_OneShots() const {
    std::vector<std::string> clips;
    for (const engine::AudioEvent& event : t->audio().events()) {
        if (event.kind == engine::AudioEventKind::OneShot) {
            clips.emplace_back(event.clip);
        }
    }
    return clips;
}

// Compares the whole path, so a part of a clip's name counts nothing.
int RaceScene::f_OneShotCount(const std::string& _clipPath) const {
    const std::vector<std::string> clips = f_OneShots();
    return static_cast<int>(std::count(clips.begin(), clips.end(), _clipPath));
}

// Empties the whole log, music events included, so counts of music plays start again from zero
// too.
void RaceScene::f_ClearSounds() {
    t->audio().clearEvents();
}

// Collects from the objects under traffic at the moment of the call. Bots created later are not in
// the returned list.
std::vector<C_GameDropCar*> RaceScene::f_AllBotCars() const {
    std::vector<C_GameDropCar*> cars;
    traffic->gameObject().getComponentsInChildren(cars);
    return cars;
}

} // namespace race_test
