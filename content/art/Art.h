#pragma once
// The game's generated sprites and textures, drawn in code. Every maker is deterministic:
// the same call gives the same pixels. A picture is painted the first time something
// reads its pixels (a backend uploading it, a test), so a headless run paints nothing.
// Sprites have kPixelsPerUnit pixels per world unit and their pivot in the centre unless
// a maker says otherwise; the world sizes in the comments are at scale 1 (the view is
// 1.125 wide and 2 high at rest, the road sides at x = ±0.34). Textures for meshes are
// plain images that repeat seamlessly in the direction they scroll.
#include "engine/base/Math.h"
#include "game/shell/C_Enums.h"

#include <memory>
#include <string_view>

namespace engine {
class Image;
struct Sprite;
} // namespace engine

namespace content {

struct Painting;

class Art {
public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;
    using ImageRef = std::shared_ptr<const engine::Image>;

    Art() = delete;

    static constexpr float kPixelsPerUnit = 320.0f;
    static constexpr int kCarCount = 15;
    static constexpr int kBotCarCount = 15;
    static constexpr int kRoadLookCount = 3;
    // The road's width in world units, which the road pictures span.
    static constexpr float kRoadWorldWidth = 1.04f;
    static constexpr int kSceneryPieceCount = 4;
    // The word of a lost race, one sprite per letter in the order they jump in; the
    // scene leaves a gap after the first three letters ("YOU LOSE").
    static constexpr std::string_view kLoseWord = "YOULOSE";

    enum class ButtonIcon {
        play, // garage and level play (a triangle)
        buy,  // buy the previewed car ("BUY")
        jump, // jump back to the first locked car (a bar and a double arrow)
        left, // carousel and page arrows
        right,
        quit,       // garage quit (a cross)
        back,       // level-map back (an arrow)
        rate,       // a star
        site,       // a globe
        plus,       // the "+" beside a skill bar
        menu,       // finish-screen menu (three lines)
        next,       // finish-screen next level (a double arrow)
        restart,    // finish-screen restart (a round arrow)
        buyCristal, // the buy-car frame's action button ("BUY" on green)
        training,   // the training frame's action button ("+1")
        music,      // the garage's music switch (a note)
        sound,      // the garage's sound effects switch (a speaker)
    };

    // Race: the player's car number 0..14, top-down, front up; 0.2 × 0.36. Each number
    // has its own body colour, shape, stripes and roof number.
    static SpriteRef car(int number);
    // Bot car 0..14 (saloons, vans and trucks), front up; 0.2 wide, 0.36 to 0.5 long.
    static SpriteRef botCar(int index);
    // A crystal of a colour, 0.12 across; each colour has a shape of its own.
    static SpriteRef cristal(C_Enums::CristalColor color);
    // A skill's icon, 0.1 across, the same in the garage and the training frame.
    static SpriteRef skillIcon(C_Enums::CarSkill skill);
    // A diamond of a colour, 0.14 across.
    static SpriteRef diamond(C_Enums::CristalColor color);
    // Road surface of a look 0..2 for the road mesh: asphalt, two lanes with their lines
    // and a median between them, repeating vertically; it spans kRoadWorldWidth.
    static ImageRef road(int look);
    // Roadside piece 0..3 of a look 0..2: look 0 countryside (trees, bush, house), 1
    // desert (cactus, rocks), 2 city (buildings, lamp post); 0.2 to 0.4 across.
    static SpriteRef scenery(int look, int piece);
    // The chequered finish line across the road, 0.9 × 0.08.
    static SpriteRef finishLine();
    // Fill of a race or skill bar, pivot at its left middle so that scaling x fills it
    // from the left; 0.5 × 0.05.
    static SpriteRef bar(engine::Color color);
    // The dark track behind a bar, pivot at its left middle like the bar; 0.5 × 0.05.
    static SpriteRef barTrack();

    // Effects: a burst of sparks in a crystal colour (diamond pick-up, fireworks), 0.5
    // across; a crash star, 0.4 across.
    static SpriteRef sparks(C_Enums::CristalColor color);
    static SpriteRef crash();

    // Finish screen: the win label (0.7 × 0.25), a star (0.2; off is a dim outline), one
    // letter of the lose word (0.13 × 0.18).
    static SpriteRef winLabel();
    static SpriteRef star(bool on);
    static SpriteRef loseLetter(char letter);

    // Round buttons, 0.2 across; off is greyed out (a sound switch also slashed).
    static SpriteRef button(ButtonIcon icon, bool on = true);

    // Garage: padlock over a locked car (0.2), a life icon (heart, 0.06; off is grey), the
    // white pop-up frame with its dark blue title band (0.9 × 0.8), the enough/short mark
    // the frame tints (white disc with a tick or a cross, 0.075), the black plate a
    // coloured text sits on (0.3 × 0.08), a podium under the car (0.5 × 0.2), the garage
    // backdrop (full view, 1.125 × 2).
    static SpriteRef lock();
    static SpriteRef lifeIcon(bool on);
    static SpriteRef frame();

    static SpriteRef mark(bool enough);
    static SpriteRef textPlate();
    static SpriteRef podium();
    static SpriteRef menuBackground();

    // Level map: a tile's button (0.2; open shows nothing written, locked shows a lock),
    // its panel (0.24, light so that a tint shows), a page dot (0.04), a bubble (0.08),
    // and the background texture that scrolls sideways (repeats horizontally).
    static SpriteRef tileButton(bool open);
    static SpriteRef tilePanel(bool open);
    static SpriteRef dot(bool on);
    static SpriteRef bubble();
    static ImageRef levelBackground();

    // A white 1 × 1 unit square for the fader and dimming backgrounds; tint and scale it.
    static SpriteRef white();

    // A sprite of a whole painting, and the painting's image, both painted on first read.
    static SpriteRef sprite(Painting painting, float pivotX = 0.5f, float pivotY = 0.5f,
                            float pixelsPerUnit = kPixelsPerUnit);
    static ImageRef image(Painting painting);
};

} // namespace content
