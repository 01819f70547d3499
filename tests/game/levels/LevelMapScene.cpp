/*
 * Builds a playable level map by hand and offers helpers that drive it. The constructor registers
 * clips, adds the camera, builds the root and then the level screen, and only then runs the first
 * frame, so that components start with their pointers already set. The helpers work through the
 * same path as a player: a tap goes through the camera to a collider, and a screen change is
 * requested from the root and then waited for frame by frame.
 */
#include "tests/game/levels/LevelMapScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/world/World.h"
#include "game/levels/C_Level.h"
#include "game/levels/C_LevelBubble.h"
#include "game/levels/C_LevelBubbleItem.h"
#include "game/levels/C_LevelBut.h"
#include "game/levels/C_LevelControler.h"
#include "game/levels/C_LevelItem.h"
#include "game/levels/C_LevelPagePoints.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Fader.h"
#include "tests/support/SceneFixtures.h"

#include <string>

namespace levels_test {

namespace {

using testing_support::addSprite;
using testing_support::makeSprite;

constexpr float kTileSize = 0.25f;

// Without a collider a tap would have nothing to hit. Tiles pass the tag "but" and the screen's
// buttons "but2".
void addCollider(engine::GameObject& _object, const char* _tag) {
    _object.setTag(_tag);
    _object.addComponent<engine::BoxCollider>().setSize({kTileSize, kTileSize, 0.1f});
}

} // namespace

// The eight sprites are separate objects, listed in the order of the fields of Sprites. Tests
// compare the pointers, so sharing one sprite between two fields would make an on state look like
// an off state.
LevelMapScene::LevelMapScene(testing_support::TestWorld& _t)
    : t(_t), sp{makeSprite(), makeSprite(), makeSprite(), makeSprite(),
                makeSprite(), makeSprite(), makeSprite(), makeSprite()} {
    testing_support::addSilentClips(t->resources(), C_Audio::kClipPaths); // a second each
    testing_support::addSilentClips(t->resources(), C_Audio::kMusicPaths);
    camera = &testing_support::addMainCamera(t.world());
    // The root comes first because f_BuildLevel stores the level screen in core.
    f_BuildRoot();
    f_BuildLevel();
    t.step(); // the root starts everything and shows the menu
}

void LevelMapScene::f_BuildRoot() {
    engine::World& world = t.world();
    engine::GameObject& root = world.createObject("Core");
    core = &root.addComponent<C_Core>();

    engine::GameObject& faderObject = world.createObject("Fader");
    auto& fader = faderObject.addComponent<C_Fader>();
    fader.m_spRen = &faderObject.addComponent<engine::SpriteRenderer>();
    faderObject.setActive(false);
    core->mc_fader = &fader;

    engine::GameObject& audioObject = world.createObject("Audio");
    core->mc_audio = &audioObject.addComponent<C_Audio>();
    // The names are part of the contract: f_LoopSource and the tests find the sources by them.
    for (const char* name : {"au_music", "au_sound", "au_sound2", "au_soundLoop"}) {
        world.createObject(name, &audioObject).addComponent<engine::AudioSource>();
    }
    // The silent clips last one second, so without looping the music and the loop would have ended
    // by the time a test that steps longer looks at them.
    for (const char* name : {"au_music", "au_soundLoop"}) {
        world.find(name)->getComponent<engine::AudioSource>()->setLoop(true);
    }

    menu = &world.createObject("Menu").addComponent<MenuStandIn>();
    race = &world.createObject("Race").addComponent<RaceStandIn>();
    core->mc_menu = menu;
    core->mc_game = race;
}

// Needs core from f_BuildRoot. Everything on the screen is created as a child of one object, so
// switching that object off hides the whole map.
void LevelMapScene::f_BuildLevel() {
    engine::World& world = t.world();
    engine::GameObject& screen = world.createObject("Levels");
    level = &screen.addComponent<C_Level>();
    core->mc_level = level;
    level->mp_butOn = sp.butOn;
    level->mp_butOff = sp.butOff;
    level->mp_panelOn = sp.panelOn;
    level->mp_panelOff = sp.panelOff;
    level->mp_starOn = sp.starOn;
    level->mp_starOff = sp.starOff;
    level->mp_pagePointOn = sp.pointOn;
    level->mp_pagePointOff = sp.pointOff;
    background = &world.createObject("Background", &screen).addComponent<engine::MeshRenderer>();
    level->mh_meshRender = background;

    controler = &world.createObject("Controler", &screen).addComponent<C_LevelControler>();
    level->mc_levelControler = controler;
    // tiles and mm_levelItems receive the same pointers in the same order, so tiles[1] in a test
    // is the second item the controller handles.
    for (int i = 0; i < kTiles; ++i) {
        tiles[static_cast<size_t>(i)] = &f_BuildTile(screen, i);
        controler->mm_levelItems.push_back(tiles[static_cast<size_t>(i)]);
    }
    using But = C_Enums::ButtonMenu;
    // The buttons sit in a row at height -0.8, below the last row of tiles, which is at -0.3.
    butLeft = &f_BuildButton(screen, "ButLeft", But::left, {-0.35f, -0.8f, 0});
    butBack = &f_BuildButton(screen, "ButBack", But::quit, {0, -0.8f, 0});
    butRigth = &f_BuildButton(screen, "ButRigth", But::rigth, {0.35f, -0.8f, 0});
    controler->mh_objButLeft = &butLeft->gameObject();
    controler->mh_objButRigth = &butRigth->gameObject();

    engine::GameObject& pointsObject = world.createObject("Points", &screen);
    points = &pointsObject.addComponent<C_LevelPagePoints>();
    for (int i = 0; i < kPages; ++i) {
        points->mmh_spRen.push_back(&addSprite(world, "Point", pointsObject));
    }
    controler->mc_pagePoint = points;
    f_BuildBubbles(screen);
}

// Tiles in three columns and four rows, left to right, top to bottom.
C_LevelItem& LevelMapScene::f_BuildTile(engine::GameObject& _parent, int _index) {
    engine::World& world = t.world();
    engine::GameObject& object = world.createObject("Tile" + std::to_string(_index), &_parent);
    // Integer remainder and division give column and row before the casts. Index 5 has column 5 %
    // 3 - 1 = 1 and row 5 / 3 = 1, so it lies at (0.3, 0.3); index 0 lies at (-0.3, 0.6) and index
    // 11 at (0.3, -0.3).
    object.transform().setLocalPosition({0.3f * static_cast<float>(_index % 3 - 1),
                                         0.6f - 0.3f * static_cast<float>(_index / 3), 0});
    addCollider(object, "but");
    auto& tile = object.addComponent<C_LevelItem>();
    tile.mh_but = &addSprite(world, "But", object);
    tile.mh_panel = &addSprite(world, "Panel", object);
    // The loop variable must be a reference, as the new sprites are stored in the tile's own
    // array; with a copy its pointers would stay unset.
    for (auto& star : tile.mh_star) {
        star = &addSprite(world, "Star", object);
    }
    return tile;
}

// A button gets only a place, a collider and its value, which is enough for a tap; it is given no
// sprite.
C_LevelBut& LevelMapScene::f_BuildButton(engine::GameObject& _parent, const char* _name,
                                         C_Enums::ButtonMenu _value, engine::Vec3 _position) {
    engine::GameObject& object = t->createObject(_name, &_parent);
    object.transform().setLocalPosition(_position);
    addCollider(object, "but2");
    auto& button = object.addComponent<C_LevelBut>();
    button.me_batton = _value;
    return button;
}

void LevelMapScene::f_BuildBubbles(engine::GameObject& _parent) {
    engine::World& world = t.world();
    engine::GameObject& object = world.createObject("Bubbles", &_parent);
    bubble = &object.addComponent<C_LevelBubble>();
    level->mc_bubble = bubble;
    bubbleParent = &world.createObject("BubbleParent", &object);
    bubble->mh_trans = &bubbleParent->transform();
    // The recipe for one bubble. It captures nothing and takes the world as an argument, so it
    // does not depend on this scene object. Each bubble is given its own transform, and the result
    // refers to an object created in the world, not to a local.
    bubble->mp_bubble = [](engine::World& _world) -> engine::GameObject& {
        engine::GameObject& b = _world.createObject("Bubble");
        b.addComponent<engine::SpriteRenderer>();
        b.addComponent<C_LevelBubbleItem>().mh_trans = &b.transform();
        return b;
    };
}

void LevelMapScene::f_OpenMap() {
    // This only requests the switch; the fader needs further frames before the active screen
    // changes, hence the wait.
    C_Core::mc_this->f_ScenaNext(level);
    f_StepUntilActive(level);
}

void LevelMapScene::f_CloseMap() {
    C_Core::mc_this->f_ScenaNext(menu);
    f_StepUntilActive(menu);
}

// The limit of 600 frames turns a switch that never happens into a failure instead of an endless
// loop. ASSERT_EQ leaves only this function, so the calling test carries on after a failure; it
// also requires the function to return void.
void LevelMapScene::f_StepUntilActive(const A_Scena* _screen) {
    for (int frame = 0; frame < 600 && C_Core::mc_scenaActive != _screen; ++frame) {
        t.step();
    }
    ASSERT_EQ(C_Core::mc_scenaActive, _screen);
}

void LevelMapScene::f_Tap(const engine::GameObject& _object) {
    // The position is read at the moment of the tap, so an object moved earlier is still hit. Only
    // x and y are passed on; the depth has no use in a tap.
    const engine::Vec3 screen = camera->worldToScreenPoint(_object.transform().position());
    t.tapAt({screen.x, screen.y});
}

void LevelMapScene::f_FinishPress() {
    // Must outlast the press animation, because the click is raised only when that ends. Whatever
    // the click starts, such as a screen switch, still has to be waited for.
    t.stepSeconds(0.2f);
}

// Events of other kinds are left out. The names are copied into new strings, so the list stays
// valid after the events are cleared.
std::vector<std::string> LevelMapScene::f_OneShots() const {
    std::vector<std::string> clips;
    for (const engine::AudioEvent& event : t->audio().events()) {
        if (event.kind == engine::AudioEventKind::OneShot) {
            clips.emplace_back(event.clip);
        }
    }
    return clips;
}

engine::AudioSource& LevelMapScene::f_LoopSource() const {
    // There is no null check: the lookup relies on the source created in f_BuildRoot.
    return *t->find("au_soundLoop")->getComponent<engine::AudioSource>();
}

} // namespace levels_test
