#include "content/scene/GarageLayout.h"

#include "content/art/Art.h"
#include "content/scene/CristalRow.h"
#include "content/scene/Curves.h"
#include "content/scene/SceneKit.h"
#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/garage/C_Menu.h"
#include "game/garage/C_Menu_Button.h"
#include "game/garage/C_Menu_ButtonSound.h"
#include "game/garage/C_Menu_ButtonSpeedAdd.h"
#include "game/garage/C_Menu_CarPreview.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/garage/C_Menu_Cristals.h"
#include "game/garage/C_Menu_FrameCarBuy.h"
#include "game/garage/C_Menu_FrameSkiilTraining.h"
#include "game/garage/C_Menu_Frames.h"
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
// The line height of every text: at 360 pixels wide its capitals stand 11 pixels tall.
constexpr float kTextSize = 0.058f;
constexpr float kTitleSize = 0.064f;

constexpr float kTopRowY = 0.88f;
constexpr float kEdgeInset = 0.15f;
constexpr float kRateFromEdge = 0.45f;
constexpr float kCarsY = 0.48f;
constexpr float kArrowX = 0.45f;
constexpr float kCarButtonsY = -1.34f; // below the carousel: world y -0.86
constexpr float kModelScale = 1.45f;
constexpr float kLockScale = 1.5f;
constexpr engine::Vec3 kPodium{0.0f, -0.2f, 0.01f};
constexpr float kPodiumScale = 0.8f;
// The sound switches sit either side of the play button, in its row.
constexpr float kSwitchX = 0.34f;
constexpr float kSwitchY = -0.86f;

// Every small button's touch box (and drawing) is this wide: 46 pixels at 360 pixels wide
// with a banner showing, 55 on a phone's page; buttons stay 0.03 apart (over 8 pixels).
constexpr float kSmallButton = 0.16f;

constexpr float kSkillsY = 0.02f; // the first skill row
constexpr float kLivesY = 0.135f;
constexpr float kLifeStepX = 0.08f;
constexpr float kBarStartX = -0.42f;
constexpr float kBarPicture = 0.5f; // the length of a bar picture
constexpr float kRowStepY = 0.19f;
// A row's bar lies this far below the row's middle, its name above the bar.
constexpr float kBarBelowMiddle = 0.03f;
constexpr float kNameAboveBar = 0.03f;
constexpr float kSkillIconX = -0.49f;
constexpr float kPlusX = 0.34f;
constexpr Color kBarValue{0.3f, 0.85f, 1.0f, 1.0f};
constexpr Color kBarTraining{0.45f, 0.5f, 0.62f, 1.0f};

// The player's crystals: a row between the skills and the play button.
constexpr float kCristalsY = -0.69f;
constexpr float kCristalsStep = 0.21f;

// The garage's skill labels are the training frame's skill names.
constexpr std::array<const char*, 4> kSkillNames{"Speed", "Speed up", "Speed down", "Speed rot"};
constexpr std::array<const char*, 5> kColorNames{"red", "green", "blue", "yellow", "purpur"};

// The frames open at these local heights (their animations slide them there).
constexpr float kBuyClosedY = -0.21f;
constexpr float kTrainingClosedY = 0.69f;
constexpr float kBuyRowTopY = 0.2f;
constexpr float kBuyRowStepY = 0.085f;
constexpr float kIconScale = 0.7f;
constexpr float kFrameButtonY = -0.28f;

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
// from the bar's start, and the "value/maximum" text with its anchor at that place.
template <class Item>
Item& barItem(const SceneKit& _kit, engine::GameObject& _parent, std::string _name,
              engine::Vec3 _start, engine::Vec3 _textAt, engine::TextAnchor _textAnchor,
              Color _textColor) {
    engine::GameObject& object = _kit.object(std::move(_name), &_parent, _start);
    Item& item = object.addComponent<Item>();
    _kit.sprite("track", object, {0.0f, 0.0f, 0.02f}, Art::barTrack());
    item.mh_transValueTraining =
        &_kit.sprite("valueTraining", object, {0.0f, 0.0f, 0.01f}, Art::bar(kBarTraining))
             .transform();
    item.mh_transValueMax = &_kit.sprite("valueMax", object, {}, Art::bar(kBarValue)).transform();
    engine::TextLabel& text = _kit.label("text", object, _textAt, "", kTextSize, _textColor);
    text.setAnchor(_textAnchor);
    item.mh_textValueMax_Vs_ValueTraining = &text;
    return item;
}

// A frame's panel, which swallows taps on the frame itself, and its title.
engine::Vec2 framePanel(const SceneKit& _kit, engine::GameObject& _frame, const char* _title) {
    engine::GameObject& panel = _kit.sprite("panel", _frame, {}, Art::frame()).gameObject();
    const engine::BoxCollider& box = SceneKit::addBoxOverSprite(panel, "Untagged");
    const engine::Vec2 size{box.size().x, box.size().y};
    _kit.label("title", _frame, {0.0f, size.y / 2.0f - 0.065f, -0.01f}, _title, kTitleSize, kText);
    return size;
}

// The box in front of the whole frame that swallows taps while the frame moves.
engine::BoxCollider& frameBlock(const SceneKit& _kit, engine::GameObject& _frame,
                                engine::Vec2 _size) {
    engine::GameObject& block = _kit.object("block", &_frame, {0.0f, 0.0f, kFrameBlockZ});
    return SceneKit::addBox(block, _size, "Untagged");
}

engine::SpriteRenderer& icon(const SceneKit& _kit, engine::GameObject& _parent, std::string _name,
                             engine::Vec3 _position, Art::SpriteRef _sprite,
                             float _scale = kIconScale) {
    engine::SpriteRenderer& sprite = _kit.sprite(std::move(_name), _parent, _position, _sprite);
    sprite.transform().setLocalScale({_scale, _scale, 1.0f});
    return sprite;
}

// A button drawn smaller than a round button, its box the size of its drawing. The press
// animation scales the button's own object, so the drawing is a child of it.
engine::GameObject& smallButton(const SceneKit& _kit, engine::GameObject& _parent,
                                std::string_view _name, engine::Vec3 _position,
                                engine::SpriteRenderer*& _picture, Art::SpriteRef _sprite,
                                std::string _tag) {
    engine::GameObject& object = _kit.object(std::string(_name), &_parent, _position);
    const float scale = kSmallButton / _sprite->worldSize().x;
    _picture = &icon(_kit, object, "picture", {}, std::move(_sprite), scale);
    SceneKit::addBox(object, {kSmallButton, kSmallButton}, std::move(_tag));
    return object;
}

// The music or the effects switch.
void soundSwitch(const SceneKit& _kit, engine::GameObject& _parent, std::string_view _name,
                 float _x, Icon _icon, bool _isMusic) {
    engine::SpriteRenderer* picture = nullptr;
    engine::GameObject& object = smallButton(_kit, _parent, _name, {_x, kSwitchY, 0.0f}, picture,
                                             Art::button(_icon), std::string(C_Menu::mk_tagSound));
    auto& button = object.addComponent<C_Menu_ButtonSound>();
    button.m_isMusic = _isMusic;
    button.mh_spRen = picture;
    button.mp_on = Art::button(_icon, true);
    button.mp_off = Art::button(_icon, false);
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
        CristalRow::build(_kit, row, kCristalsStep, kTextSize, kText);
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
    soundSwitch(_kit, screen, names::kButMusic, -kSwitchX, Icon::music, true);
    soundSwitch(_kit, screen, names::kButSound, kSwitchX, Icon::sound, false);
}

C_Menu_Cars& GarageLayout::buildCars(const SceneKit& _kit, C_Menu& _menu) {
    engine::GameObject& object = _kit.object("Cars", &_menu.gameObject(), {0.0f, kCarsY, 0.0f});
    C_Menu_Cars& cars = object.addComponent<C_Menu_Cars>();
    _kit.sprite("Podium", object, kPodium, Art::podium())
        .transform()
        .setLocalScale({kPodiumScale, kPodiumScale, 1.0f});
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

C_Menu_UI_Skills& GarageLayout::buildSkills(const SceneKit& _kit, C_Menu& _menu) {
    engine::GameObject& object = _kit.object("Skills", &_menu.gameObject(), {0.0f, kSkillsY, 0.0f});
    C_Menu_UI_Skills& skills = object.addComponent<C_Menu_UI_Skills>();
    skills.mp_lifeOn = Art::lifeIcon(true);
    skills.mp_lifeOff = Art::lifeIcon(false);
    for (int i = 0; i < kLives; ++i) {
        const float x = kLifeStepX * (static_cast<float>(i) - (kLives - 1) / 2.0f);
        skills.mmh_spRenLifes.push_back(&_kit.sprite("life" + std::to_string(i), object,
                                                     {x, kLivesY, 0.0f}, skills.mp_lifeOff));
    }
    C_Menu_ProgressItem** bars[] = {&skills.mc_speedMax, &skills.mc_speedUp, &skills.mc_speedDown,
                                    &skills.mc_speedRot};
    for (size_t s = 0; s < kSkillNames.size(); ++s) {
        const float middle = -kRowStepY * static_cast<float>(s);
        const float y = middle - kBarBelowMiddle;
        const auto skill = static_cast<C_Enums::CarSkill>(s);
        // The value text right of the bar, the skill's name above it, its icon before it.
        C_Menu_ProgressItem& bar = barItem<C_Menu_ProgressItem>(
            _kit, object, std::string("bar_") + kSkillNames[s], {kBarStartX, y, 0.0f},
            {kBarPicture + 0.02f, 0.0f, 0.0f}, engine::TextAnchor::MiddleLeft, kText);
        _kit.label("name", bar.gameObject(), {0.0f, kNameAboveBar, 0.0f}, kSkillNames[s], kTextSize,
                   kText)
            .setAnchor(engine::TextAnchor::LowerLeft);
        _kit.sprite("icon", object, {kSkillIconX, middle, 0.0f}, Art::skillIcon(skill));
        *bars[s] = &bar;

        engine::SpriteRenderer* picture = nullptr;
        engine::GameObject& plus =
            smallButton(_kit, object, names::kButAdd[s], {kPlusX, middle, 0.0f}, picture,
                        Art::button(Icon::plus), "but2");
        plus.addComponent<C_Menu_ButtonSpeedAdd>().me_carSkill = skill;
        bar.mh_spRenButAdd = picture;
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
        const float y = kBuyRowTopY - kBuyRowStepY * static_cast<float>(k);
        const std::string color = kColorNames[k];
        icon(_kit, object, "icon_" + color, {-0.25f, y, -0.01f},
             Art::cristal(static_cast<C_Enums::CristalColor>(k)));
        frame.mmh_text.push_back(&_kit.label("count_" + color, object, {0.0f, y, -0.01f}, "0 / 0",
                                             kTextSize, kFrameText));
        frame.mmh_spRenCristalOK.push_back(
            &_kit.sprite("mark_" + color, object, {0.25f, y, -0.01f}, Art::mark(false)));
    }
    frame.mp_markEnough = Art::mark(true);
    frame.mp_markShort = Art::mark(false);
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
    buildTrainingBar(_kit, frame);
    buildTrainingPrice(_kit, frame);
    frame.mp_butTrainingOn = Art::button(Icon::training, true);
    frame.mp_butTrainingOff = Art::button(Icon::training, false);
    frame.mc_butBuyCristalORTraing =
        &menuButton(_kit, object, names::kButTraining, {0.0f, kFrameButtonY, kFrameButtonZ},
                    Icon::training, But::training);
    frame.mh_boxCollider_block = &frameBlock(_kit, object, size);
    return frame;
}

// The skill's icon and name over its bar, the value text above the bar's end, the full
// length under its start and the gain per step under its end.
void GarageLayout::buildTrainingBar(const SceneKit& _kit, C_Menu_FrameSkiilTraining& _frame) {
    engine::GameObject& object = _frame.gameObject();
    constexpr float kBarY = 0.09f;
    C_Menu_ProgressItemFrame& bar = barItem<C_Menu_ProgressItemFrame>(
        _kit, object, "bar", {-kBarPicture / 2.0f, kBarY, -0.03f}, {kBarPicture, 0.03f, 0.0f},
        engine::TextAnchor::LowerRight, kFrameText);
    bar.mh_textStaticName = &_kit.label("name", bar.gameObject(), {kBarPicture / 2.0f, 0.14f, 0.0f},
                                        "", kTitleSize, kFrameText);
    bar.mh_textStatic =
        &_kit.label("full", bar.gameObject(), {0.0f, -0.035f, 0.0f}, "", kTextSize, kFrameText);
    bar.mh_textStatic->setAnchor(engine::TextAnchor::UpperLeft);
    bar.mh_textvalueAdd = &_kit.label("add", bar.gameObject(), {kBarPicture, -0.035f, 0.0f}, "",
                                      kTextSize, kFrameText);
    bar.mh_textvalueAdd->setAnchor(engine::TextAnchor::UpperRight);
    _frame.mc_progreessItemFrame = &bar;
    for (int skill = 0; skill < C_Enums::kCarSkillCount; ++skill) {
        _frame.mmp_spriteSkill.push_back(Art::skillIcon(static_cast<C_Enums::CarSkill>(skill)));
    }
    _frame.mh_spRenSkill = &_kit.sprite("skill", object, {-0.34f, kBarY + 0.14f, -0.01f},
                                        _frame.mmp_spriteSkill.front());
}

// The paying colour's crystal and the "held / price" text on its dark plate (the text
// takes the colour's tint), and below them the count still missing after a refused press.
void GarageLayout::buildTrainingPrice(const SceneKit& _kit, C_Menu_FrameSkiilTraining& _frame) {
    engine::GameObject& price = _kit.object("price", &_frame.gameObject(), {0.0f, -0.06f, -0.01f});
    for (size_t color = 0; color < kColorNames.size(); ++color) {
        _frame.mmp_spriteCristal.push_back(Art::cristal(static_cast<C_Enums::CristalColor>(color)));
    }
    _frame.mh_spRenCristal =
        &icon(_kit, price, "cristal", {-0.22f, 0.0f, 0.0f}, _frame.mmp_spriteCristal.front());
    _kit.sprite("plate", price, {0.03f, 0.0f, 0.005f}, Art::textPlate());
    _frame.mh_textCristalNeed =
        &_kit.label("need", price, {0.03f, 0.0f, 0.0f}, "0 / 0", kTitleSize, kFrameText);
    _frame.mh_transCristalNeed = &price.transform();
    _frame.mh_textCristalMissing = &_kit.label("missing", _frame.gameObject(),
                                               {0.0f, -0.135f, -0.01f}, "", kTextSize, kFrameText);
}

} // namespace content
