/*
 * Builds a working garage for tests and drives it as a player would, with taps and simulated time.
 * The constructor fills the resources and the progress store, then builds the object tree from the
 * root down; the builders link the game's components and keep pointers to them for the tests to
 * read. start() has to come before the other driving calls, because the world has not been stepped
 * until then. A tap goes from an object's position through the camera to a screen point, and the
 * wait helpers then step the world until the game's flags and sequences show that it has come to
 * rest.
 */
#include "tests/game/garage/GarageScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/Resources.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu.h"
#include "game/garage/C_Menu_Button.h"
#include "game/garage/C_Menu_ButtonSpeedAdd.h"
#include "game/garage/C_Menu_CarPreview.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/garage/C_Menu_FrameCarBuy.h"
#include "game/garage/C_Menu_FrameSkiilTraining.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/garage/C_Menu_ProgressItem.h"
#include "game/garage/C_Menu_ProgressItemFrame.h"
#include "game/garage/C_Menu_UI_Skills.h"
#include "game/progress/C_db.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Fader.h"
#include "plugin/PluginTemplates.h"
#include "tests/support/SceneFixtures.h"

#include <cstdlib>
#include <string_view>

namespace garage_test {

namespace {

using testing_support::child;
using testing_support::makeSprite;

using But = C_Enums::ButtonMenu;

// Garage buttons lie behind the frames' background, which lies behind the frames.
constexpr float kButtonZ = 2.0f;
// A child's depth adds to this one: a frame at -0.5 ends up at 0.5, its action button at 0.3 and
// its blocking collider at 0.1, so the blocker lies in front of the button.
constexpr float kFramesZ = 1.0f;
constexpr engine::Vec3 kButtonSize{0.2f, 0.1f, 0.1f};
// Clear of both frames as they are built: their blocking boxes reach x from -0.45 to 0.45, and the
// lower one ends at y = -0.51. It also misses the row of buttons at y = -0.85, whose boxes end at
// -0.9.
constexpr engine::Vec3 kBackgroundTap{-0.5f, -0.95f, 0.0f};
// Upper limit for the wait loops, ten seconds at 60 steps a second. A loop that reaches it returns
// without an error, so a test still has to check the state it waited for.
constexpr int kWaitFrames = 600;

engine::BoxCollider& addBox(engine::GameObject& _object, engine::Vec3 _size) {
    auto& box = _object.addComponent<engine::BoxCollider>();
    box.setSize(_size);
    return box;
}

engine::TextLabel& addLabel(engine::World& _world, engine::GameObject& _parent, const char* _name) {
    return child(_world, _parent, _name).addComponent<engine::TextLabel>();
}

// A bar item's two bars and its text.
template <class Item>
Item& addBarItem(engine::World& _world, engine::GameObject& _parent, const char* _name,
                 engine::Vec3 _position) {
    engine::GameObject& object = child(_world, _parent, _name, _position);
    Item& item = object.addComponent<Item>();
    // The two bars are children with transforms of their own, while the text sits on the item
    // itself, so scaling a bar does not stretch the text.
    item.mh_transValueMax = &child(_world, object, "valueMax").transform();
    item.mh_transValueTraining = &child(_world, object, "valueTraining").transform();
    item.mh_textValueMax_Vs_ValueTraining = &object.addComponent<engine::TextLabel>();
    return item;
}

} // namespace

// Clips and templates are registered before the first object is built. The progress defaults are
// written here and not in start(), which leaves a gap between the two where a test can replace
// single records.
GarageScene::GarageScene() {
    engine::Resources& resources = t->resources();
    testing_support::addSilentClips(resources, C_Audio::kClipPaths);
    testing_support::addSilentClips(resources, C_Audio::kMusicPaths);
    PluginTemplates::Register(resources);
    C_db::f_Init();
    buildRoot();
}

void GarageScene::buildRoot() {
    engine::World& world = t.world();
    camera = &testing_support::addMainCamera(world);

    engine::GameObject& root = world.createObject("core");
    engine::GameObject& sounds = child(world, root, "sounds");
    for (const char* name : {"au_music", "au_sound", "au_sound2", "au_soundLoop"}) {
        auto& source = child(world, sounds, name).addComponent<engine::AudioSource>();
        // A string_view makes the comparisons below compare characters; two plain char pointers
        // would compare addresses.
        const std::string_view named = name;
        source.setLoop(named == "au_music" || named == "au_soundLoop");
    }
    auto& audio = sounds.addComponent<C_Audio>();

    engine::GameObject& faderObject = child(world, root, "fader");
    fader = &faderObject.addComponent<C_Fader>();
    fader->m_spRen = &faderObject.addComponent<engine::SpriteRenderer>();
    // The fader starts switched off. Its component and renderer pointers are already stored, so
    // they can be reached while the object is inactive.
    faderObject.setActive(false);

    level = &child(world, root, "level").addComponent<LevelStandIn>();
    race = &child(world, root, "race").addComponent<RaceStandIn>();
    buildMenu(root);

    // The root component comes last, once the screens, fader and audio it refers to exist. Its
    // links are set before start() makes the first step.
    core = &root.addComponent<C_Core>();
    core->mc_menu = menu;
    core->mc_level = level;
    core->mc_game = race;
    core->mc_fader = fader;
    core->mc_audio = &audio;
}

void GarageScene::buildMenu(engine::GameObject& _root) {
    engine::World& world = t.world();
    engine::GameObject& object = child(world, _root, "menu");
    menu = &object.addComponent<C_Menu>();
    buildButton(object, But::quit, {-0.45f, 0.9f, kButtonZ});
    buildButton(object, But::rate, {-0.15f, 0.9f, kButtonZ});
    buildButton(object, But::site, {0.15f, 0.9f, kButtonZ});
    menu->mh_objButLeft = &buildButton(object, But::left, {-0.45f, 0.3f, kButtonZ}).gameObject();
    menu->mh_objButRigth = &buildButton(object, But::rigth, {0.45f, 0.3f, kButtonZ}).gameObject();
    buildCars(object);
    buildSkills(object);
    buildFrames(object);
    // These links have to follow the builders above, which set cars, skills and frames; any
    // earlier they would still be null.
    menu->mc_cars = cars;
    menu->mc_UISkills = skills;
    menu->mc_frames = frames;
}

void GarageScene::buildCars(engine::GameObject& _menu) {
    engine::World& world = t.world();
    engine::GameObject& object = child(world, _menu, "cars");
    cars = &object.addComponent<C_Menu_Cars>();
    // All previews stand on the same spot. A car's id is also its index in previews and in the
    // game's own list, so previews[6] is the car with id 6.
    for (int id = 0; id < kCars; ++id) {
        engine::GameObject& car = child(world, object, "car", {0, 0.4f, kButtonZ});
        C_Menu_CarPreview& preview = car.addComponent<C_Menu_CarPreview>();
        preview.m_idCar = id;
        preview.mh_trans = &car.transform();
        previews[static_cast<size_t>(id)] = &preview;
        cars->mmc_carsPreview.push_back(&preview);
    }
    lock = &child(world, object, "lock", {0, 0.4f, kButtonZ});
    cars->mh_objLock = lock;
    cars->mh_transLock = &lock->transform();
    cars->mh_objButPlay = &buildButton(object, But::play, {0, -0.85f, kButtonZ}).gameObject();
    cars->mh_objButBuyCar =
        &buildButton(object, But::buyCar, {-0.3f, -0.85f, kButtonZ}).gameObject();
    cars->mh_objButCarOpenLeft =
        &buildButton(object, But::butCarOpenLeft, {0.3f, -0.85f, kButtonZ}).gameObject();
    cars->mac_show = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    cars->mac_hide = engine::AnimationCurve::linear(0, 1, 1, 0);
    // Rises to 1 at the halfway point and settles at 0.5, so the end value differs from the peak.
    cars->mac_lockActive = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0.5f}});
}

void GarageScene::buildSkills(engine::GameObject& _menu) {
    engine::World& world = t.world();
    engine::GameObject& object = child(world, _menu, "skills", {0, -0.3f, kButtonZ});
    skills = &object.addComponent<C_Menu_UI_Skills>();
    // Two separate sprites, since tests recognise a lit or unlit life by comparing pointers and
    // not by looking at the picture.
    lifeOn = makeSprite();
    lifeOff = makeSprite();
    skills->mp_lifeOn = lifeOn;
    skills->mp_lifeOff = lifeOff;
    for (size_t i = 0; i < lifeIcons.size(); ++i) {
        lifeIcons[i] = &child(world, object, "life").addComponent<engine::SpriteRenderer>();
        skills->mmh_spRenLifes.push_back(lifeIcons[i]);
    }
    // The order here has to match the numbering of C_Enums::CarSkill, because the loop below uses
    // one index for the bar, the panel field and the button's skill. Swapping two entries would
    // pair a bar with another skill's button.
    C_Menu_ProgressItem** fields[] = {&skills->mc_speedMax, &skills->mc_speedUp,
                                      &skills->mc_speedDown, &skills->mc_speedRot};
    for (size_t s = 0; s < bars.size(); ++s) {
        // Rows are 0.12 apart and a button's box is 0.1 high, which leaves a gap of 0.02, so a tap
        // on one button's centre cannot touch its neighbour.
        const float y = -0.12f * static_cast<float>(s);
        bars[s] = &addBarItem<C_Menu_ProgressItem>(world, object, "bar", {0, y, 0});
        *fields[s] = bars[s];
        engine::GameObject& button = child(world, object, "plus", {0.45f, y, 0});
        // Not the tag that buildButton gives: these buttons carry a different component, and they
        // are kept in plus instead of the buttons map.
        button.setTag("but2");
        addBox(button, kButtonSize);
        plus[s] = &button.addComponent<C_Menu_ButtonSpeedAdd>();
        plus[s]->me_carSkill = static_cast<C_Enums::CarSkill>(s);
    }
}

void GarageScene::buildFrames(engine::GameObject& _menu) {
    engine::World& world = t.world();
    // The container is the background: a collider over the whole view, named as the
    // garage expects, in front of the garage buttons and behind the frames.
    engine::GameObject& object = child(world, _menu, "obj_Frames", {0, 0, kFramesZ});
    addBox(object, {3, 3, 0.1f});
    fon = &object.addComponent<engine::SpriteRenderer>();
    frames = &object.addComponent<C_Menu_Frames>();
    frames->mh_fon = fon;
    frames->mac_show = engine::AnimationCurve::linear(0, 0, 1, 1);
    // Both builders also fill the scene's own pointers to the frame's parts; the returned
    // reference is just for this link.
    frames->mc_frameCarBuy = &buildBuyFrame(object);
    frames->mc_frameTraining = &buildTrainingFrame(object);
}

C_Menu_FrameCarBuy& GarageScene::buildBuyFrame(engine::GameObject& _frames) {
    engine::World& world = t.world();
    engine::GameObject& object = child(world, _frames, "frameBuy", {0, -0.21f, -0.5f});
    buyFrame = &object.addComponent<C_Menu_FrameCarBuy>();
    buyFrame->me_frameType = C_Enums::FrameType::buyCar;
    buyFrame->mh_trans = &object.transform();
    buyFrame->mh_boxCollider_block =
        &addBox(child(world, object, "block", {0, 0, -0.4f}), {0.9f, 0.6f, 0.1f});
    buyAction = &buildButton(object, But::miss, {0, -0.2f, -0.2f});
    buyFrame->mc_butBuyCristalORTraing = buyAction;
    // Index k stands for the same crystal colour in the labels and in the marks, both here and in
    // the frame's lists, so the two have to be added in step.
    for (size_t k = 0; k < buyLabels.size(); ++k) {
        buyLabels[k] = &addLabel(world, object, "count");
        buyFrame->mmh_text.push_back(buyLabels[k]);
        buyMarks[k] = &child(world, object, "mark").addComponent<engine::SpriteRenderer>();
        buyFrame->mmh_spRenCristalOK.push_back(buyMarks[k]);
    }
    markEnough = makeSprite();
    markShort = makeSprite();
    buyFrame->mp_markEnough = markEnough;
    buyFrame->mp_markShort = markShort;
    return *buyFrame;
}

C_Menu_FrameSkiilTraining& GarageScene::buildTrainingFrame(engine::GameObject& _frames) {
    engine::World& world = t.world();
    // Placed so that the frames do not overlap: with a height of 0.6 this one covers y from 0.39
    // to 0.99, the purchase frame from -0.51 to 0.09. A tap on one action button therefore cannot
    // land on the other frame.
    engine::GameObject& object = child(world, _frames, "frameTraining", {0, 0.69f, -0.5f});
    trainingFrame = &object.addComponent<C_Menu_FrameSkiilTraining>();
    trainingFrame->me_frameType = C_Enums::FrameType::training;
    trainingFrame->mh_trans = &object.transform();
    trainingFrame->mh_boxCollider_block =
        &addBox(child(world, object, "block", {0, 0, -0.4f}), {0.9f, 0.6f, 0.1f});
    trainingAction = &buildButton(object, But::miss, {0, -0.2f, -0.2f});
    trainingFrame->mc_butBuyCristalORTraing = trainingAction;
    trainingOn = makeSprite();
    trainingOff = makeSprite();
    trainingFrame->mp_butTrainingOn = trainingOn;
    trainingFrame->mp_butTrainingOff = trainingOff;
    trainingBar = &addBarItem<C_Menu_ProgressItemFrame>(world, object, "bar", {0, 0.1f, 0});
    // The item already has a label for its value text, so the three further labels each get a
    // child object below the bar.
    trainingBar->mh_textStatic = &addLabel(world, trainingBar->gameObject(), "static");
    trainingBar->mh_textStaticName = &addLabel(world, trainingBar->gameObject(), "name");
    trainingBar->mh_textvalueAdd = &addLabel(world, trainingBar->gameObject(), "add");
    trainingFrame->mc_progreessItemFrame = trainingBar;
    trainingNeed = &addLabel(world, object, "need");
    trainingCristal = &child(world, object, "cristal").addComponent<engine::SpriteRenderer>();
    trainingFrame->mh_textCristalNeed = trainingNeed;
    trainingFrame->mh_spRenCristal = trainingCristal;
    // A fresh sprite for each colour, so that comparing pointers shows which index the frame
    // picked. The skill icons below work the same way.
    for (SpriteRef& icon : cristalIcons) {
        icon = makeSprite();
        trainingFrame->mmp_spriteCristal.push_back(icon);
    }
    trainingSkill = &child(world, object, "skill").addComponent<engine::SpriteRenderer>();
    trainingFrame->mh_spRenSkill = trainingSkill;
    for (SpriteRef& icon : skillIcons) {
        icon = makeSprite();
        trainingFrame->mmp_spriteSkill.push_back(icon);
    }
    trainingFrame->mh_transCristalNeed =
        &child(world, object, "price", {0.1f, -0.1f, 0}).transform();
    trainingMissing = &addLabel(world, object, "missing");
    trainingFrame->mh_textCristalMissing = trainingMissing;
    return *trainingFrame;
}

C_Menu_Button& GarageScene::buildButton(engine::GameObject& _parent, C_Enums::ButtonMenu _value,
                                        engine::Vec3 _position) {
    engine::GameObject& object = child(t.world(), _parent, "but", _position);
    object.setTag("but");
    addBox(object, kButtonSize);
    C_Menu_Button& button = object.addComponent<C_Menu_Button>();
    button.me_but = _value;
    button.mh_spRen = &object.addComponent<engine::SpriteRenderer>();
    // Both frames' action buttons are built with miss, so in the map the second would replace the
    // first. They are reached through buyAction and trainingAction instead.
    if (_value != But::miss) {
        buttons[_value] = &button;
    }
    return button;
}

void GarageScene::start() {
    // One step has to come first: waitCarShow() looks at the flag before it steps and would return
    // at once if the show had not begun.
    t.step();
    waitCarShow();
}

void GarageScene::waitCarShow() {
    for (int i = 0; i < kWaitFrames && C_Menu_Cars::m_isCarShow; ++i) {
        t.step();
    }
}

void GarageScene::waitActive(const A_Scena* _screen) {
    for (int i = 0; i < kWaitFrames && C_Core::mc_scenaActive != _screen; ++i) {
        t.step();
    }
}

void GarageScene::waitFrame() {
    // Watches both frames, since one may still be hiding while the other appears. The names have
    // to match those under which the frames run their sequences.
    for (int i = 0;
         i < kWaitFrames &&
         (buyFrame->isSequenceRunning("Show") || buyFrame->isSequenceRunning("Hide") ||
          trainingFrame->isSequenceRunning("Show") || trainingFrame->isSequenceRunning("Hide"));
         ++i) {
        t.step();
    }
}

void GarageScene::tap(const engine::GameObject& _object) {
    // Just the screen x and y are passed on, so the tap is aimed at a point and not at the object:
    // a collider in front of it may take the tap.
    const engine::Vec3 screen = camera->worldToScreenPoint(_object.transform().position());
    t.tapAt({screen.x, screen.y});
}

void GarageScene::tap(const engine::Component& _component) {
    tap(_component.gameObject());
}

void GarageScene::tapBackground() {
    const engine::Vec3 screen = camera->worldToScreenPoint(kBackgroundTap);
    t.tapAt({screen.x, screen.y});
}

void GarageScene::finishPress() {
    // Twelve steps at 60 a second. This has to stay longer than the press animation, or tests
    // would look before the button has acted.
    t.stepSeconds(0.2f);
}

void GarageScene::press(const engine::Component& _button) {
    tap(_button);
    finishPress();
}

void GarageScene::stepCars(int _count) {
    // The sign picks the arrow and the size the number of presses: -2 presses left twice, 0
    // presses nothing. Each change is waited out before the next press, so no press falls into a
    // running car show.
    C_Menu_Button* arrow = buttons[_count < 0 ? But::left : But::rigth];
    for (int i = 0; i < std::abs(_count); ++i) {
        press(*arrow);
        waitCarShow();
    }
}

std::vector<std::string> GarageScene::oneShots() {
    // Looped and other kinds of event are left out. The paths are copied into strings, so the list
    // stays valid after clearSounds().
    std::vector<std::string> clips;
    for (const engine::AudioEvent& event : t->audio().events()) {
        if (event.kind == engine::AudioEventKind::OneShot) {
            clips.emplace_back(event.clip);
        }
    }
    return clips;
}

void GarageScene::clearSounds() {
    t->audio().clearEvents();
}

} // namespace garage_test
