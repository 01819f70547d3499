// Not a check: run with --gtest_also_run_disabled_tests to write contact sheets of the
// generated art to /tmp and look at them.
#include "content/art/Art.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "tests/content/art/PngWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using content::Art;

// Lays pictures out in rows on a grey sheet, at `zoom` times their size.
class Sheet {
public:
    // The buffer holds four bytes per pixel, row by row.
    Sheet(int width, int height, int zoom)
        : m_width(width), m_height(height), m_zoom(zoom),
          m_pixels(static_cast<size_t>(width * height * 4), 0) {
        // Fills the sheet with opaque grey, on which both light and dark art and transparent edges
        // show up.
        for (size_t i = 0; i < m_pixels.size(); i += 4) {
            m_pixels[i] = m_pixels[i + 1] = m_pixels[i + 2] = 110;
            m_pixels[i + 3] = 255;
        }
    }

    // Places the picture at the cursor and moves the cursor 4 pixels past it. On a sheet 1400 wide
    // at zoom 2, pictures 100 wide take 200 each and start at 0, 204, 408 and so on; after six the
    // cursor is at 1224, and as 1424 exceeds 1400 the seventh opens a new row.
    void add(const engine::Image& image) {
        if (m_x + image.width() * m_zoom > m_width) {
            m_x = 0;
            m_y += m_rowHeight + 4;
            m_rowHeight = 0;
        }
        for (int y = 0; y < image.height() * m_zoom; ++y) {
            for (int x = 0; x < image.width() * m_zoom; ++x) {
                // Integer division repeats source pixels: at zoom 2, columns 0 and 1 both read
                // source column 0.
                blendAt(m_x + x, m_y + y, image.pixel(x / m_zoom, y / m_zoom));
            }
        }
        m_x += image.width() * m_zoom + 4;
        // Keeps the tallest height of the row, so the next row starts below every picture in this
        // one.
        m_rowHeight = std::max(m_rowHeight, image.height() * m_zoom);
    }
    // Draws the sprite's whole image and ignores its other data.
    void add(const Art::SpriteRef& sprite) { add(*sprite->image); }

    void write(const char* path) {
        const engine::Image image(m_width, m_height, m_pixels);
        // A failed write fails the test but doesn't stop it, so the later sheets are still
        // written.
        EXPECT_TRUE(content_tests::writePng(image, path));
    }

private:
    void blendAt(int x, int y, engine::Color c) {
        // Cuts off what runs past the right or bottom edge; the cursor never goes negative, so the
        // other edges need no test.
        if (x >= m_width || y >= m_height) {
            return;
        }
        uint8_t* p = &m_pixels[static_cast<size_t>((y * m_width + x) * 4)];
        for (int k = 0; k < 3; ++k) {
            const float source = k == 0 ? c.r : (k == 1 ? c.g : c.b);
            // Mixes by the source's alpha: a channel of 1 at alpha 0.5 over 110 gives 127.5 + 55,
            // stored as 182. The sheet's own alpha stays 255.
            p[k] = static_cast<uint8_t>(source * 255 * c.a + p[k] * (1 - c.a));
        }
    }

    int m_width, m_height, m_zoom;
    std::vector<uint8_t> m_pixels;
    int m_x = 0, m_y = 0, m_rowHeight = 0;
};

// The DISABLED_ prefix keeps this out of normal runs. Pictures that don't fit on a sheet are
// silently cut, so enlarge the sheet when art is added.
TEST(ArtPreview, DISABLED_WritesContactSheets) {
    Sheet race(1400, 1100, 2);
    for (int i = 0; i < Art::kCarCount; ++i) {
        race.add(Art::car(i));
    }
    for (int i = 0; i < Art::kBotCarCount; ++i) {
        race.add(Art::botCar(i));
    }
    for (int i = 0; i < C_Enums::kCristalColorCount; ++i) {
        race.add(Art::cristal(static_cast<C_Enums::CristalColor>(i)));
        race.add(Art::diamond(static_cast<C_Enums::CristalColor>(i)));
    }
    race.write("/tmp/art_race.png");

    Sheet road(1400, 900, 1);
    for (int look = 0; look < Art::kRoadLookCount; ++look) {
        road.add(*Art::road(look));
        for (int piece = 0; piece < Art::kSceneryPieceCount; ++piece) {
            road.add(Art::scenery(look, piece));
        }
    }
    road.add(Art::finishLine());
    road.add(Art::bar({0.9f, 0.2f, 0.2f, 1}));
    road.add(Art::barTrack());
    road.add(Art::sparks(C_Enums::CristalColor::green));
    road.add(Art::crash());
    road.add(*Art::levelBackground());
    road.add(Art::menuBackground());
    road.write("/tmp/art_road.png");

    Sheet ui(1200, 800, 2);
    // Relies on sound being the last icon and on the numbers running from 0 without gaps.
    for (int i = 0; i <= static_cast<int>(Art::ButtonIcon::sound); ++i) {
        ui.add(Art::button(static_cast<Art::ButtonIcon>(i)));
    }
    // The second argument is false for these three, to show their other look beside the default
    // one drawn above.
    ui.add(Art::button(Art::ButtonIcon::training, false));
    ui.add(Art::button(Art::ButtonIcon::music, false));
    ui.add(Art::button(Art::ButtonIcon::sound, false));
    for (int skill = 0; skill < C_Enums::kCarSkillCount; ++skill) {
        ui.add(Art::skillIcon(static_cast<C_Enums::CarSkill>(skill)));
    }
    for (bool on : {true, false}) {
        ui.add(Art::star(on));
        ui.add(Art::tileButton(on));
        ui.add(Art::tilePanel(on));
        ui.add(Art::dot(on));
        ui.add(Art::lifeIcon(on));
    }
    ui.add(Art::lock());
    ui.add(Art::mark(true));
    ui.add(Art::mark(false));
    ui.add(Art::textPlate());
    ui.add(Art::bubble());
    ui.add(Art::winLabel());
    for (char c : Art::kLoseWord) {
        ui.add(Art::loseLetter(c));
    }
    ui.add(Art::frame());
    ui.add(Art::podium());
    ui.write("/tmp/art_ui.png");
}

} // namespace
