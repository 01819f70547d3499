#include "content/scene/GarageLayout.h"

#include "content/art/Art.h"
#include "content/art/ArtResources.h"
#include "content/scene/CristalRow.h"
#include "content/scene/Curves.h"
#include "content/scene/SceneKit.h"
#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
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
#include "game/garage/C_Menu_Cristals.h"
#include "game/garage/C_Menu_FrameCarBuy.h"
#include "game/garage/C_Menu_FrameSkiilTraining.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/garage/C_Menu_LivesNote.h"
#include "game/garage/C_Menu_ProgressItem.h"
#include "game/garage/C_Menu_ProgressItemFrame.h"
#include "game/garage/C_Menu_UI_Skills.h"
#include "game/shell/C_BorderAuto.h"

#include <array>
#include <string>

namespace content {

namespace {

using But = C_Enums::ButtonMenu;
using Icon = Art::ButtonIcon;
using Color = engine::Color;

constexpr int kLives = 5;

// Depths: the garage behind, the frames' background in front of it, the frames in front
// of their background, and inside a frame the blocking box in front of its button.
constexpr float kBackgroundZ = 5.0f;
constexpr float kLockZ = -0.1f;
constexpr float kFramesZ = -2.0f;
constexpr float kFrameZ = -1.0f;
constexpr float kFrameButtonZ = -0.2f;
constexpr float kFrameBlockZ = -0.5f;

// A little more than the view, for screens wider than 9:16.
constexpr engine::Vec3 kViewCover{1.4f, 2.2f, 1.0f};
constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kFrameText{0.15f, 0.17f, 0.25f, 1.0f};

constexpr float kTopRowY = 0.88f;
constexpr float kEdgeInset = 0.15f;
constexpr float kRateFromEdge = 0.45f;
constexpr float kCarsY = 0.38f;
constexpr float kArrowX = 0.45f;
constexpr float kCarButtonsY = -1.24f; // below the carousel: world y -0.86
constexpr float kModelScale = 1.8f;
constexpr float kLockScale = 1.5f;
constexpr engine::Vec3 kPodium{0.0f, -0.3f, 0.01f};

constexpr float kSkillsY = -0.3f;
constexpr float kLivesY = 0.2f;
constexpr float kLifeStepX = 0.08f;
// Right of the lives: what they allow, for a car that cannot win all three stars.
constexpr float kLivesNoteLead = 0.055f;
constexpr float kLivesNoteText = 0.04f;
constexpr Color kLivesNoteColor{1.0f, 0.84f, 0.3f, 1.0f};
constexpr float kBarStartX = -0.33f;
constexpr float kBarLength = 0.5f; // the length of a bar picture
constexpr float kBarTopY = 0.08f;
constexpr float kBarStepY = 0.12f;
constexpr float kPlusX = 0.38f;
// The "+" is drawn smaller than a round button; its box follows the drawing.
constexpr float kPlusScale = 0.5f;
constexpr float kSmallText = 0.04f;
constexpr Color kBarValue{0.3f, 0.85f, 1.0f, 1.0f};
constexpr Color kBarTraining{0.45f, 0.5f, 0.62f, 1.0f};

// The player's crystals: a row between the skills and the play button.
constexpr float kCristalsY = -0.685f;
constexpr float kCristalsStep = 0.21f;

constexpr std::array<const char*, 4> kSkillNames{"SPEED", "ACCELERATION", "BRAKES", "TURNING"};
constexpr std::array<const char*, 5> kColorNames{"red", "green", "blue", "yellow", "purpur"};

// The frames open at these local heights (their animations slide them there).
constexpr float kBuyClosedY = -0.21f;
constexpr float kTrainingClosedY = 0.69f;
constexpr float kRowTopY = 0.2f;
constexpr float kRowStepY = 0.085f;
constexpr float kIconScale = 0.6f;
constexpr float kFrameButtonY = -0.26f;

C_Menu_Button& menuButton(const SceneKit& _kit, engine::GameObject& _parent, std::string_view _name,
                          engine::Vec3 _position, Icon _icon, But _value) {
    engine::SpriteRenderer& sprite =
        _kit.sprite(std::string(_name), _parent, _position, Art::button(_icon));
    engine::GameObject& object = sprite.gameObject();
    SceneKit::addBoxOverSprite(object, "but");
    auto& button = object.addComponent<C_Menu_Button>();
    button.me_but = _value;
    button.mh_spRen = &sprite;
    return button;
}

// A pinned anchor at the left or right edge of the view, whatever the screen's shape.
engine::GameObject& edge(const SceneKit& _kit, engine::GameObject& _parent, const char* _name,
                         engine::TextAnchor _side, float _y) {
    engine::GameObject& object = _kit.object(_name, &_parent, {0.0f, _y, 0.0f});
    object.addComponent<C_BorderAuto>().me_position = _side;
    return object;
}

// A bar item: the trained maximum's bar behind the current value's bar, both filling
// from the bar's start, and the "value/maximum" text above its end.
template <class Item>
Item& barItem(const SceneKit& _kit, engine::GameObject& _parent, std::string _name,
              engine::Vec3 _start) {
    engine::GameObject& object = _kit.object(std::move(_name), &_parent, _start);
    Item& item = object.addComponent<Item>();
    _kit.sprite("track", object, {0.0f, 0.0f, 0.02f}, Art::barTrack());
    item.mh_transValueTraining =
        &_kit.sprite("valueTraining", object, {0.0f, 0.0f, 0.01f}, Art::bar(kBarTraining))
             .transform();
    item.mh_transValueMax = &_kit.sprite("valueMax", object, {}, Art::bar(kBarValue)).transform();
    engine::TextLabel& text =
        _kit.label("text", object, {kBarLength, 0.045f, 0.0f}, "", kSmallText, kText);
    text.setAnchor(engine::TextAnchor::LowerRight);
    item.mh_textValueMax_Vs_ValueTraining = &text;
    return item;
}

// A frame's panel, which swallows taps on the frame itself, and its title.
engine::Vec2 framePanel(const SceneKit& _kit, engine::GameObject& _frame, const char* _title) {
    engine::GameObject& panel = _kit.sprite("panel", _frame, {}, Art::frame()).gameObject();
    const engine::BoxCollider& box = SceneKit::addBoxOverSprite(panel, "Untagged");
    const engine::Vec2 size{box.size().x, box.size().y};
    _kit.label("title", _frame, {0.0f, size.y / 2.0f - 0.07f, -0.01f}, _title, 0.05f, kFrameText);
    return size;
}

// The box in front of the whole frame that swallows taps while the frame moves.
engine::BoxCollider& frameBlock(const SceneKit& _kit, engine::GameObject& _frame,
                                engine::Vec2 _size) {
    engine::GameObject& block = _kit.object("block", &_frame, {0.0f, 0.0f, kFrameBlockZ});
    return SceneKit::addBox(block, _size, "Untagged");
}

engine::SpriteRenderer& icon(const SceneKit& _kit, engine::GameObject& _parent, std::string _name,
                             engine::Vec3 _position, Art::SpriteRef _sprite) {
    engine::SpriteRenderer& sprite = _kit.sprite(std::move(_name), _parent, _position, _sprite);
    sprite.transform().setLocalScale({kIconScale, kIconScale, 1.0f});
    return sprite;
}

} // namespace

C_Menu& GarageLayout::build(const SceneKit& _kit, engine::GameObject& _root) {
    engine::GameObject& screen = _kit.object(std::string(names::kMenu), &_root);
    C_Menu& menu = screen.addComponent<C_Menu>();
    const Art::SpriteRef backdrop = Art::menuBackground();
    const engine::Vec2 backdropSize = backdrop->worldSize();
    _kit.sprite("Background", screen, {0.0f, 0.0f, kBackgroundZ}, backdrop)
        .transform()
        .setLocalScale({kViewCover.x / backdropSize.x, kViewCover.y / backdropSize.y, 1.0f});
    buildTopButtons(_kit, menu);
    menu.mh_objButLeft =
        &menuButton(_kit, screen, names::kButLeft, {-kArrowX, kCarsY, 0.0f}, Icon::left, But::left)
             .gameObject();
    menu.mh_objButRigth = &menuButton(_kit, screen, names::kButRigth, {kArrowX, kCarsY, 0.0f},
                                      Icon::right, But::rigth)
                               .gameObject();
    menu.mc_cars = &buildCars(_kit, menu);
    menu.mc_UISkills = &buildSkills(_kit, menu);
    menu.mc_frames = &buildFrames(_kit, menu);
    buildCristals(_kit, menu);
    return menu;
}

void GarageLayout::buildCristals(const SceneKit& _kit, C_Menu& _menu) {
    engine::GameObject& row =
        _kit.object(std::string(names::kCristals), &_menu.gameObject(), {0.0f, kCristalsY, 0.0f});
    row.addComponent<C_Menu_Cristals>().mmh_text =
        CristalRow::build(_kit, row, kCristalsStep, kSmallText, kText);
}

void GarageLayout::buildTopButtons(const SceneKit& _kit, C_Menu& _menu) {
    engine::GameObject& screen = _menu.gameObject();
    engine::GameObject& left =
        edge(_kit, screen, "EdgeLeft", engine::TextAnchor::MiddleLeft, kTopRowY);
    menuButton(_kit, left, names::kButQuit, {kEdgeInset, 0.0f, 0.0f}, Icon::quit, But::quit);
    engine::GameObject& right =
        edge(_kit, screen, "EdgeRight", engine::TextAnchor::MiddleRight, kTopRowY);
    menuButton(_kit, right, names::kButSite, {-kEdgeInset, 0.0f, 0.0f}, Icon::site, But::site);
    menuButton(_kit, right, names::kButRate, {-kRateFromEdge, 0.0f, 0.0f}, Icon::rate, But::rate);
}

C_Menu_Cars& GarageLayout::buildCars(const SceneKit& _kit, C_Menu& _menu) {
    engine::GameObject& object = _kit.object("Cars", &_menu.gameObject(), {0.0f, kCarsY, 0.0f});
    C_Menu_Cars& cars = object.addComponent<C_Menu_Cars>();
    _kit.sprite("Podium", object, kPodium, Art::podium());
    for (int id = 0; id < Art::kCarCount; ++id) {
        engine::GameObject& car = _kit.object("car" + std::to_string(id), &object);
        auto& preview = car.addComponent<C_Menu_CarPreview>();
        preview.m_idCar = id;
        preview.mh_trans = &car.transform();
        engine::SpriteRenderer& model = _kit.sprite("model", car, {}, Art::car(id));
        model.transform().setLocalScale({kModelScale, kModelScale, 1.0f});
        cars.mmc_carsPreview.push_back(&preview);
    }
    engine::GameObject& lock =
        _kit.sprite("Lock", object, {0.0f, 0.0f, kLockZ}, Art::lock()).gameObject();
    lock.transform().setLocalScale({kLockScale, kLockScale, 1.0f});
    cars.mh_objLock = &lock;
    cars.mh_transLock = &lock.transform();
    // Only one of the three shows at a time, so they share the place under the car.
    const engine::Vec3 place{0.0f, kCarButtonsY, 0.0f};
    cars.mh_objButPlay =
        &menuButton(_kit, object, names::kButPlay, place, Icon::play, But::play).gameObject();
    cars.mh_objButBuyCar =
        &menuButton(_kit, object, names::kButBuyCar, place, Icon::buy, But::buyCar).gameObject();
    cars.mh_objButCarOpenLeft =
        &menuButton(_kit, object, names::kButCarOpenLeft, place, Icon::jump, But::butCarOpenLeft)
             .gameObject();
    // The first car is always open: the carousel sets the buttons for other cars itself.
    cars.mh_objButBuyCar->setActive(false);
    cars.mh_objButCarOpenLeft->setActive(false);
    cars.mac_show = Curves::carShow();
    cars.mac_hide = Curves::carHide();
    cars.mac_lockActive = Curves::lockShake();
    return cars;
}

void GarageLayout::buildLivesNote(const SceneKit& _kit, engine::GameObject& _skills) {
    const float x = kLifeStepX * (kLives - 1) / 2.0f + kLivesNoteLead;
    engine::TextLabel& text =
        _kit.label("LivesNote", _skills, {x, kLivesY, 0.0f}, "", kLivesNoteText, kLivesNoteColor);
    text.setAnchor(engine::TextAnchor::MiddleLeft);
    text.setAlignment(engine::TextAlignment::Left);
    _skills.addComponent<C_Menu_LivesNote>().mh_text = &text;
}

C_Menu_UI_Skills& GarageLayout::buildSkills(const SceneKit& _kit, C_Menu& _menu) {
    engine::GameObject& object = _kit.object("Skills", &_menu.gameObject(), {0.0f, kSkillsY, 0.0f});
    C_Menu_UI_Skills& skills = object.addComponent<C_Menu_UI_Skills>();
    skills.mp_lifeOn = _kit.world().resources().sprite(kHeartPath);
    skills.mp_lifeOff = _kit.world().resources().sprite(kHeartOffPath);
    for (int i = 0; i < kLives; ++i) {
        const float x = kLifeStepX * (static_cast<float>(i) - (kLives - 1) / 2.0f);
        skills.mmh_spRenLifes.push_back(&_kit.sprite("life" + std::to_string(i), object,
                                                     {x, kLivesY, 0.0f}, skills.mp_lifeOff));
    }
    buildLivesNote(_kit, object);
    C_Menu_ProgressItem** bars[] = {&skills.mc_speedMax, &skills.mc_speedUp, &skills.mc_speedDown,
                                    &skills.mc_speedRot};
    for (size_t s = 0; s < kSkillNames.size(); ++s) {
        const float y = kBarTopY - kBarStepY * static_cast<float>(s);
        C_Menu_ProgressItem& bar = barItem<C_Menu_ProgressItem>(
            _kit, object, std::string("bar_") + kSkillNames[s], {kBarStartX, y, 0.0f});
        engine::TextLabel& name = _kit.label("name", bar.gameObject(), {0.0f, 0.045f, 0.0f},
                                             kSkillNames[s], kSmallText, kText);
        name.setAnchor(engine::TextAnchor::LowerLeft);
        *bars[s] = &bar;

        // The press animation scales the button's own object, so the smaller drawing is a
        // child of it.
        engine::GameObject& plus =
            _kit.object(std::string(names::kButAdd[s]), &object, {kPlusX, y, 0.0f});
        engine::SpriteRenderer& picture = _kit.sprite("picture", plus, {}, Art::button(Icon::plus));
        picture.transform().setLocalScale({kPlusScale, kPlusScale, 1.0f});
        const engine::Vec2 size = picture.sprite()->worldSize();
        SceneKit::addBox(plus, {size.x * kPlusScale, size.y * kPlusScale}, "but2");
        plus.addComponent<C_Menu_ButtonSpeedAdd>().me_carSkill = static_cast<C_Enums::CarSkill>(s);
        bar.mh_spRenButAdd = &picture;
    }
    return skills;
}

C_Menu_Frames& GarageLayout::buildFrames(const SceneKit& _kit, C_Menu& _menu) {
    engine::GameObject& object = _kit.object("Frames", &_menu.gameObject(), {0.0f, 0.0f, kFramesZ});
    C_Menu_Frames& frames = object.addComponent<C_Menu_Frames>();
    // The dimming background over the whole view: a tap on it closes the open frame.
    engine::SpriteRenderer& fon = _kit.sprite(std::string(names::kFramesBackground), object, {},
                                              Art::white(), {0.0f, 0.0f, 0.0f, 0.0f});
    fon.transform().setLocalScale(kViewCover);
    SceneKit::addBoxOverSprite(fon.gameObject(), "Untagged");
    frames.mh_fon = &fon;
    frames.mc_frameCarBuy = &buildBuyFrame(_kit, object);
    frames.mc_frameTraining = &buildTrainingFrame(_kit, object);
    frames.mac_show = Curves::frameShow();
    return frames;
}

C_Menu_FrameCarBuy& GarageLayout::buildBuyFrame(const SceneKit& _kit, engine::GameObject& _frames) {
    engine::GameObject& object =
        _kit.object(std::string(names::kFrameCarBuy), &_frames, {0.0f, kBuyClosedY, kFrameZ});
    object.transform().setLocalScale({0.0f, 0.0f, 1.0f});
    auto& frame = object.addComponent<C_Menu_FrameCarBuy>();
    frame.me_frameType = C_Enums::FrameType::buyCar;
    frame.mh_trans = &object.transform();
    const engine::Vec2 size = framePanel(_kit, object, "UNLOCK THIS CAR");
    for (size_t k = 0; k < kColorNames.size(); ++k) {
        const float y = kRowTopY - kRowStepY * static_cast<float>(k);
        const std::string color = kColorNames[k];
        icon(_kit, object, "icon_" + color, {-0.25f, y, -0.01f},
             Art::cristal(static_cast<C_Enums::CristalColor>(k)));
        frame.mmh_text.push_back(
            &_kit.label("count_" + color, object, {0.0f, y, -0.01f}, "0 / 0", 0.045f, kFrameText));
        frame.mmh_spRenCristalOK.push_back(
            &_kit.sprite("mark_" + color, object, {0.25f, y, -0.01f}, Art::mark()));
    }
    frame.mc_butBuyCristalORTraing =
        &menuButton(_kit, object, names::kButBuyCarCristal, {0.0f, kFrameButtonY, kFrameButtonZ},
                    Icon::buyCristal, But::butBuyCarCristal);
    frame.mh_boxCollider_block = &frameBlock(_kit, object, size);
    return frame;
}

C_Menu_FrameSkiilTraining& GarageLayout::buildTrainingFrame(const SceneKit& _kit,
                                                            engine::GameObject& _frames) {
    engine::GameObject& object = _kit.object(std::string(names::kFrameTraining), &_frames,
                                             {0.0f, kTrainingClosedY, kFrameZ});
    object.transform().setLocalScale({0.0f, 0.0f, 1.0f});
    auto& frame = object.addComponent<C_Menu_FrameSkiilTraining>();
    frame.me_frameType = C_Enums::FrameType::training;
    frame.mh_trans = &object.transform();
    const engine::Vec2 size = framePanel(_kit, object, "TRAINING");

    C_Menu_ProgressItemFrame& bar =
        barItem<C_Menu_ProgressItemFrame>(_kit, object, "bar", {-kBarLength / 2.0f, 0.06f, -0.01f});
    bar.mh_textValueMax_Vs_ValueTraining->setColor(kFrameText);
    bar.mh_textStaticName = &_kit.label("name", bar.gameObject(), {kBarLength / 2.0f, 0.13f, 0.0f},
                                        "", 0.05f, kFrameText);
    bar.mh_textStatic =
        &_kit.label("full", bar.gameObject(), {0.0f, -0.05f, 0.0f}, "", kSmallText, kFrameText);
    bar.mh_textStatic->setAnchor(engine::TextAnchor::UpperLeft);
    bar.mh_textvalueAdd = &_kit.label("add", bar.gameObject(), {kBarLength, -0.05f, 0.0f}, "",
                                      kSmallText, kFrameText);
    bar.mh_textvalueAdd->setAnchor(engine::TextAnchor::UpperRight);
    frame.mc_progreessItemFrame = &bar;

    for (size_t color = 0; color < kColorNames.size(); ++color) {
        frame.mmp_spriteCristal.push_back(Art::cristal(static_cast<C_Enums::CristalColor>(color)));
    }
    frame.mh_spRenCristal =
        &icon(_kit, object, "cristal", {-0.12f, -0.1f, -0.01f}, frame.mmp_spriteCristal.front());
    frame.mh_textCristalNeed =
        &_kit.label("need", object, {0.05f, -0.1f, -0.01f}, "0 / 0", 0.045f, kFrameText);

    frame.mp_butTrainingOn = Art::button(Icon::training, true);
    frame.mp_butTrainingOff = Art::button(Icon::training, false);
    frame.mc_butBuyCristalORTraing =
        &menuButton(_kit, object, names::kButTraining, {0.0f, kFrameButtonY, kFrameButtonZ},
                    Icon::training, But::training);
    frame.mh_boxCollider_block = &frameBlock(_kit, object, size);
    return frame;
}

} // namespace content
