#pragma once
// Draws texts with SDL_ttf in DejaVu Sans: lines one font size apart, lined up left,
// centred or right, the box's anchor point on the given position, rotated about it.
// Rendered lines are kept while they are drawn frame after frame and dropped once a frame
// passes without them. Without the font file it logs one error and draws no text.
#include "engine/base/Math.h"
#include "engine/render/TextStyle.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine::sdl {

class SdlTextRenderer {
public:
    explicit SdlTextRenderer(SDL_Renderer* renderer);
    ~SdlTextRenderer();
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    // The first of the usual places of DejaVuSans.ttf that holds it; empty when none.
    static std::filesystem::path findFont();
    bool hasFont() const { return !m_fontFile.empty(); }

    // `anchor` is in pixels of the drawing area, origin top left. Returns the draws it
    // sent (one a line).
    int draw(std::string_view text, Vec2 anchor, const TextStyle& style);
    // How wide one line of text is drawn at that font size, in pixels; 0 without the font.
    float lineWidth(std::string_view line, float fontSize);
    // Drops the lines that were not drawn since the previous call.
    void endFrame();

private:
    struct Line {
        SDL_Texture* texture = nullptr; // null for an empty line
        int width = 0, height = 0;
    };
    struct Block {
        std::vector<Line> lines;
        int lineSkip = 1;
        int widest = 0;
        bool used = true;
    };
    using Key = std::tuple<int, std::string>;
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return std::tuple(std::get<0>(a), std::string_view(std::get<1>(a))) <
                   std::tuple(std::get<0>(b), std::string_view(std::get<1>(b)));
        }
    };

    // Fonts come in steps of about 9 %, the drawing scales the rest.
    static int pointSizeFor(float fontSize);
    TTF_Font* font(int pointSize);
    Block* block(std::string_view text, int pointSize);
    Block render(std::string_view text, TTF_Font& font) const;
    static void destroy(Block& block);

    SDL_Renderer* m_renderer;
    std::filesystem::path m_fontFile;
    std::map<int, TTF_Font*> m_fonts;
    std::map<Key, Block, KeyLess> m_blocks;
};

} // namespace engine::sdl
