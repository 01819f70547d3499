/*
 * Draws multi-line text with SDL_ttf, caching one white texture per line and tinting, scaling and
 * turning it when drawn. A text is looked up by point size and content, and rendered on its first
 * use with a font opened once per size. Sizes are rounded to coarse steps so that nearby ones
 * share textures, and drawing scales the result to the exact size. endFrame() must run once a
 * frame, after all drawing, to drop the texts that frame did not use.
 */
#include "engine/backends/sdl/SdlTextRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/TextLines.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::sdl {
namespace {
constexpr std::array<const char*, 5> kFontPlaces = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};
constexpr int kLargestPointSize = 512;

// Clamps before scaling, so 1.2 gives 255 and 0.5 gives 128.
Uint8 toByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer)
    : m_renderer(renderer), m_fontFile(findFont()) {
    if (m_fontFile.empty()) {
        Log::error("the DejaVu Sans font (DejaVuSans.ttf) is not installed: texts are not drawn");
        return;
    }
    if (TTF_Init() != 0) {
        Log::error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        m_fontFile.clear();
    }
}

SdlTextRenderer::~SdlTextRenderer() {
    // Textures and fonts are freed before SDL_ttf is shut down, since a font cannot be closed
    // after that. Sizes that failed to open are stored as null and skipped.
    for (auto& [key, block] : m_blocks) {
        destroy(block);
    }
    for (auto& [size, font] : m_fonts) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    if (hasFont()) {
        TTF_Quit();
    }
}

std::filesystem::path SdlTextRenderer::findFont() {
    for (const char* place : kFontPlaces) {
        std::error_code error;
        // The error code overload keeps an unreadable path from throwing; the search just moves on
        // to the next place.
        if (std::filesystem::is_regular_file(place, error)) {
            return place;
        }
    }
    return {};
}

// Rounds to eighths of a power of two. For 24, log2 is about 4.585, which rounds to 4.625 and
// gives 25 points; 25 gives 25 as well, so both share one font. The size must be above 0, which
// the callers check; tiny sizes end at 1 and huge ones at 512.
int SdlTextRenderer::pointSizeFor(float fontSize) {
    const float size = std::min(fontSize, static_cast<float>(kLargestPointSize));
    const float step = std::round(std::log2(size) * 8) / 8;
    return std::clamp(static_cast<int>(std::lround(std::exp2(step))), 1, kLargestPointSize);
}

TTF_Font* SdlTextRenderer::font(int pointSize) {
    auto it = m_fonts.find(pointSize);
    if (it == m_fonts.end()) {
        TTF_Font* opened = TTF_OpenFont(m_fontFile.string().c_str(), pointSize);
        if (!opened) {
            Log::error("cannot open " + m_fontFile.string() + ": " + TTF_GetError());
        }
        // A failed open is stored too, as null, so it is logged once per size and not tried again
        // at each draw.
        it = m_fonts.emplace(pointSize, opened).first;
    }
    return it->second;
}

SdlTextRenderer::Block* SdlTextRenderer::block(std::string_view text, int pointSize) {
    // The lookup key only views the text; a string is built when a new block is stored.
    auto it = m_blocks.find(std::tuple(pointSize, text));
    if (it == m_blocks.end()) {
        TTF_Font* opened = font(pointSize);
        if (!opened) {
            return nullptr;
        }
        it = m_blocks.emplace(Key(pointSize, std::string(text)), render(text, *opened)).first;
    }
    it->second.used = true;
    return &it->second;
}

SdlTextRenderer::Block SdlTextRenderer::render(std::string_view text, TTF_Font& font) const {
    Block block;
    block.lineSkip = std::max(TTF_FontLineSkip(&font), 1);
    for (const std::string_view piece : TextLines::split(text)) {
        const std::string line(piece);
        // An empty line, or one that failed to render, still gets an entry without a texture, so
        // the lines below it keep their places.
        Line& rendered = block.lines.emplace_back();
        SDL_Surface* surface =
            line.empty() ? nullptr
                         : TTF_RenderUTF8_Blended(&font, line.c_str(), {255, 255, 255, 255});
        if (surface) {
            rendered.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
            rendered.width = surface->w;
            rendered.height = surface->h;
            SDL_FreeSurface(surface);
            SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(rendered.texture, SDL_ScaleModeLinear);
        }
        block.widest = std::max(block.widest, rendered.width);
    }
    return block;
}

void SdlTextRenderer::destroy(Block& block) {
    for (Line& line : block.lines) {
        if (line.texture) {
            SDL_DestroyTexture(line.texture);
        }
    }
    block.lines.clear();
}

int SdlTextRenderer::draw(std::string_view text, Vec2 anchor, const TextStyle& style) {
    if (!hasFont() || text.empty() || !(style.fontSize > 0)) {
        return 0;
    }
    Block* lines = block(text, pointSizeFor(style.fontSize));
    if (!lines) {
        return 0;
    }
    int draws = 0;
    const float scale = style.fontSize / static_cast<float>(lines->lineSkip);
    const float boxWidth = static_cast<float>(lines->widest) * scale;
    const float boxHeight = static_cast<float>(lines->lines.size()) * style.fontSize;
    const auto anchorIndex = static_cast<int>(style.anchor);
    // The anchor's index is read as a 3 by 3 grid, column by remainder and row by quotient. Index
    // 5 has column 2 and row 1, so the box ends at the anchor's x and is centred on its y.
    const float left = anchor.x - static_cast<float>(anchorIndex % 3) * boxWidth / 2;
    const float top = anchor.y - static_cast<float>(anchorIndex / 3) * boxHeight / 2;
    for (size_t i = 0; i < lines->lines.size(); ++i) {
        const Line& line = lines->lines[i];
        if (!line.texture) {
            continue;
        }
        const float width = static_cast<float>(line.width) * scale;
        const SDL_FRect target{left + TextLines::offset(style.alignment, boxWidth, width),
                               top + static_cast<float>(i) * style.fontSize, width,
                               static_cast<float>(line.height) * scale};
        // SDL takes the pivot relative to the target's corner, so each line gets its own, and the
        // whole block turns about the anchor as one piece.
        const SDL_FPoint pivot{anchor.x - target.x, anchor.y - target.y};
        SDL_SetTextureColorMod(line.texture, toByte(style.color.r), toByte(style.color.g),
                               toByte(style.color.b));
        SDL_SetTextureAlphaMod(line.texture, toByte(style.color.a));
        // SDL turns clockwise on its downward y axis.
        SDL_RenderCopyExF(m_renderer, line.texture, nullptr, &target, -style.rotation, &pivot,
                          SDL_FLIP_NONE);
        ++draws;
    }
    return draws;
}

// Measures with the font and scale draw() would use, without rendering or caching a block, so
// widths agree with what is drawn.
float SdlTextRenderer::lineWidth(std::string_view line, float fontSize) {
    if (!hasFont() || line.empty() || !(fontSize > 0)) {
        return 0;
    }
    TTF_Font* opened = font(pointSizeFor(fontSize));
    int width = 0;
    if (!opened || TTF_SizeUTF8(opened, std::string(line).c_str(), &width, nullptr) != 0) {
        return 0;
    }
    // Drawn scaled from the font's line height to the font size.
    return static_cast<float>(width) * fontSize /
           static_cast<float>(std::max(TTF_FontLineSkip(opened), 1));
}

// Blocks used since the last call have their mark reset and stay; the others are destroyed. A text
// therefore goes at the end of the first frame that does not draw it, and pointers from block() do
// not last beyond this call.
void SdlTextRenderer::endFrame() {
    for (auto it = m_blocks.begin(); it != m_blocks.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            destroy(it->second);
            it = m_blocks.erase(it);
        }
    }
}

} // namespace engine::sdl
