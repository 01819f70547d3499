/*
 * Assembles the level map as a tree of game objects and wires the pieces into the components that
 * run it. The C_Level and its on and off sprites come first, because the later builders take their
 * starting pictures from it. The C_LevelControler comes next: buildTiles fills its tile list, and
 * buildButtons gives it the arrows and the page dots. Nothing here reads the player's progress:
 * tiles and dots start with their off pictures, and the number and range labels start empty.
 */
#include "content/scene/LevelMapLayout.h"

#include "content/art/Art.h"
#include "content/scene/EffectTemplates.h"
#include "content/scene/SceneKit.h"
#include "content/scene/SceneNames.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/Resources.h"
#include "game/levels/C_Level.h"
#include "game/levels/C_LevelBubble.h"
#include "game/levels/C_LevelBut.h"
#include "game/levels/C_LevelControler.h"
#include "game/levels/C_LevelItem.h"
#include "game/levels/C_LevelItemNumber.h"
#include "game/levels/C_LevelPagePoints.h"
#include "game/levels/C_LevelPageRange.h"
#include "game/shell/C_BorderAuto.h"

#include <string>

namespace content {

namespace {

using But = C_Enums::ButtonMenu;

// Sets the number of dots, not of tiles: one set of names::kLevelTiles tiles is built, whatever
// the number of pages.
constexpr int kPages = 5;
constexpr int kColumns = 3;
constexpr float kTileStepX = 0.3f;
constexpr float kTileTopY = 0.55f;
constexpr float kTileStepY = 0.3f;
// Smaller than the 0.3 steps between tiles, so neighbouring touch boxes keep a gap of 0.04 and a
// tap cannot fall on two tiles.
constexpr engine::Vec2 kTileBox{0.26f, 0.26f};
// The panel behind, the button on it, the stars along the panel's foot.
constexpr engine::Vec3 kTilePanel{0.0f, 0.0f, -0.01f};
// Smaller z is nearer the camera, so the button at -0.02 draws over the panel at -0.01, and the
// stars at -0.03 over both.
constexpr engine::Vec3 kTileButton{0.0f, 0.015f, -0.02f};
constexpr float kStarY = -0.095f;
constexpr float kStarStepX = 0.065f;
constexpr float kStarZ = -0.03f;
constexpr float kStarScale = 0.3f;

// Far behind the tiles and buttons, which stand at z 0 or nearer.
constexpr engine::Vec3 kBackgroundPosition{0.0f, 0.0f, 5.0f};
constexpr engine::Vec3 kBackgroundScale{1.2f, 2.1f, 1.0f};

constexpr float kTopRowY = 0.88f;
// Measured from the edge holder made in buildButtons, not from the middle of the screen.
constexpr float kEdgeInset = 0.15f;
constexpr float kBottomRowY = -0.75f;
constexpr float kArrowX = 0.42f;
constexpr float kDotStepX = 0.08f;
// The level's number: large on an open tile's button, small above a locked tile's lock.
// Both ride on the tile's button, which a press shrinks.
constexpr engine::Vec3 kNumberOpen{0.0f, 0.0f, -0.01f};
constexpr float kNumberOpenText = 0.1f;
constexpr engine::Vec3 kNumberLocked{0.0f, 0.052f, -0.01f};
constexpr float kNumberLockedText = 0.048f;
constexpr engine::Color kNumberColor{1, 1, 1, 1};
constexpr engine::Color kNumberLockedColor{0.16f, 0.17f, 0.22f, 1};
// The page's levels, just above the dots.
constexpr float kPageRangeY = 0.085f;
constexpr float kPageRangeText = 0.05f;

// Shared by the back button and both arrows; me_batton is what tells one press from another, so a
// new button needs its own value.
C_LevelBut& buildButton(const SceneKit& _kit, engine::GameObject& _parent, std::string_view _name,
                        engine::Vec3 _position, Art::ButtonIcon _icon, But _value) {
    engine::GameObject& object =
        _kit.sprite(std::string(_name), _parent, _position, Art::button(_icon)).gameObject();
    // The picture has to be on the object already, since the box is laid over it.
    SceneKit::addBoxOverSprite(object, "but2");
    auto& button = object.addComponent<C_LevelBut>();
    button.me_batton = _value;
    return button;
}

} // namespace

C_Level& LevelMapLayout::build(const SceneKit& _kit, engine::GameObject& _root) {
    engine::GameObject& screen = _kit.object(std::string(names::kLevels), &_root);
    C_Level& level = screen.addComponent<C_Level>();
    // These sprites must be set before buildTiles and buildButtons run, as both copy the off
    // pictures from the level into the new sprites.
    level.mp_butOn = Art::tileButton(true);
    level.mp_butOff = Art::tileButton(false);
    level.mp_panelOn = Art::tilePanel(true);
    level.mp_panelOff = Art::tilePanel(false);
    level.mp_starOn = Art::star(true);
    level.mp_starOff = Art::star(false);
    level.mp_pagePointOn = Art::dot(true);
    level.mp_pagePointOff = Art::dot(false);

    engine::GameObject& background = _kit.object("Background", &screen, kBackgroundPosition);
    background.transform().setLocalScale(kBackgroundScale);
    level.mh_meshRender = &background.addComponent<engine::MeshRenderer>();
    engine::Material material;
    material.image = Art::levelBackground();
    // The texture repeats sideways at its own proportions.
    const float pictureWidth = kBackgroundScale.y * static_cast<float>(material.image->width()) /
                               static_cast<float>(material.image->height());
    // A square picture is 2.1 wide at this height, so 1.2 / 2.1 shows about 0.57 of it across the
    // view. The vertical tiling of 1 fits the height exactly once, and another picture size needs
    // no change here.
    material.tiling = {kBackgroundScale.x / pictureWidth, 1.0f};
    level.mh_meshRender->setMaterial(material);

    // Has to exist before the next two calls, which reach it through mc_levelControler without a
    // check.
    level.mc_levelControler = &_kit.object("Controler", &screen).addComponent<C_LevelControler>();
    buildTiles(_kit, level);
    buildButtons(_kit, level);
    buildBubbles(_kit, level);
    return level;
}

void LevelMapLayout::buildTiles(const SceneKit& _kit, C_Level& _level) {
    engine::GameObject& screen = _level.gameObject();
    for (int i = 0; i < names::kLevelTiles; ++i) {
        // The remainder picks the column and the integer quotient the row. Tile 7 gives 7 % 3 - 1
        // = 0 and 7 / 3 = 2, so it stands at x 0, y -0.05.
        const float x = kTileStepX * static_cast<float>(i % kColumns - 1);
        const float y = kTileTopY - kTileStepY * static_cast<float>(i / kColumns);
        engine::GameObject& object = _kit.object(names::levelTile(i), &screen, {x, y, 0.0f});
        // The box is on the tile's own object rather than on its button, so it keeps its size
        // while a press shrinks the button.
        SceneKit::addBox(object, kTileBox, "but");
        auto& tile = object.addComponent<C_LevelItem>();
        tile.mh_panel = &_kit.sprite("Panel", object, kTilePanel, _level.mp_panelOff);
        tile.mh_but = &_kit.sprite("But", object, kTileButton, _level.mp_butOff);
        for (size_t s = 0; s < tile.mh_star.size(); ++s) {
            // Centred on index 1, which suits three stars: they land at -0.065, 0 and 0.065.
            // Another number of stars would need a new middle.
            const float starX = kStarStepX * (static_cast<float>(s) - 1.0f);
            tile.mh_star[s] = &_kit.sprite("Star" + std::to_string(s), object,
                                           {starX, kStarY, kStarZ}, _level.mp_starOff);
            tile.mh_star[s]->transform().setLocalScale({kStarScale, kStarScale, 1.0f});
        }
        // Added in index order, so a tile's place in the list is its place on the page, left to
        // right and then down.
        _level.mc_levelControler->mm_levelItems.push_back(&tile);
        auto& number = object.addComponent<C_LevelItemNumber>();
        // The number component sits beside the tile on the same object and reaches it through this
        // link. Both labels are made for each tile, since the same tile may show an open level or
        // a locked one.
        number.mc_item = &tile;
        engine::GameObject& button = tile.mh_but->gameObject();
        number.mh_textOpen =
            &_kit.label("NumberOpen", button, kNumberOpen, "", kNumberOpenText, kNumberColor);
        number.mh_textLocked = &_kit.label("NumberLocked", button, kNumberLocked, "",
                                           kNumberLockedText, kNumberLockedColor);
    }
}

void LevelMapLayout::buildButtons(const SceneKit& _kit, C_Level& _level) {
    engine::GameObject& screen = _level.gameObject();
    // The holder starts at x 0 and leaves its sideways place to C_BorderAuto. The back button
    // hangs from it, so its inset follows wherever the edge is put.
    engine::GameObject& leftEdge = _kit.object("EdgeLeft", &screen, {0.0f, kTopRowY, 0.0f});
    leftEdge.addComponent<C_BorderAuto>().me_position = engine::TextAnchor::MiddleLeft;
    buildButton(_kit, leftEdge, names::kLevelButBack, {kEdgeInset, 0.0f, 0.0f},
                Art::ButtonIcon::back, But::quit);

    C_LevelControler& controler = *_level.mc_levelControler;
    // The controller keeps the arrows' game objects, not their button components, hence the
    // gameObject() at the end.
    controler.mh_objButLeft =
        &buildButton(_kit, screen, names::kLevelButLeft, {-kArrowX, kBottomRowY, 0.0f},
                     Art::ButtonIcon::left, But::left)
             .gameObject();
    controler.mh_objButRigth =
        &buildButton(_kit, screen, names::kLevelButRigth, {kArrowX, kBottomRowY, 0.0f},
                     Art::ButtonIcon::right, But::rigth)
             .gameObject();

    engine::GameObject& dots = _kit.object("Dots", &screen, {0.0f, kBottomRowY, 0.0f});
    auto& points = dots.addComponent<C_LevelPagePoints>();
    for (int page = 0; page < kPages; ++page) {
        // Half of the last index is the middle: with five pages the dots run from -0.16 to 0.16.
        // Dividing by 2.0f keeps the half step that an even count needs.
        const float x = kDotStepX * (static_cast<float>(page) - (kPages - 1) / 2.0f);
        points.mmh_spRen.push_back(&_kit.sprite("Dot" + std::to_string(page), dots, {x, 0.0f, 0.0f},
                                                _level.mp_pagePointOff));
    }
    controler.mc_pagePoint = &points;
    // A child of the dots' row, so its height is counted from the dots and it moves with them.
    dots.addComponent<C_LevelPageRange>().mh_text =
        &_kit.label("Range", dots, {0.0f, kPageRangeY, 0.0f}, "", kPageRangeText, kNumberColor);
}

void LevelMapLayout::buildBubbles(const SceneKit& _kit, C_Level& _level) {
    engine::GameObject& object = _kit.object("Bubbles", &_level.gameObject());
    auto& bubble = object.addComponent<C_LevelBubble>();
    bubble.mh_trans = &_kit.object("BubbleParent", &object).transform();
    const std::string_view path = EffectTemplates::kBubblePath;
    // The template has to be in the world's resources under this path before the screen is built.
    // If it is not found, the error is logged, mp_bubble is left as it was, and the rest of the
    // screen is still finished.
    if (const engine::Template* source = _kit.world().resources().findTemplate(path)) {
        bubble.mp_bubble = *source;
    } else {
        engine::Log::error("no bubble template " + std::string(path));
    }
    _level.mc_bubble = &bubble;
}

} // namespace content
