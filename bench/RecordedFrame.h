#pragma once
// One frame's drawing as it reached SDL, kept call by call so that a plain SDL loop can
// draw the same pixels again without the game: clears and rectangles with their colours
// and blend modes, batches of textured triangles, rotated copies (text lines), and the
// viewport and clip changes between them. The textures' pixels are read back from the
// renderer that holds them and uploaded again into the renderer that replays the frame.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <variant>
#include <vector>

namespace bench {

class RecordedFrame {
public:
    RecordedFrame() = default;
    ~RecordedFrame();
    RecordedFrame(const RecordedFrame&) = delete;
    RecordedFrame& operator=(const RecordedFrame&) = delete;

    // Recording, one call for each of the renderer's calls; each reads the renderer's
    // state (colour, blend modes, colour modulation) as the call would use it.
    void clear(SDL_Renderer* renderer);
    void fill(SDL_Renderer* renderer, const SDL_FRect* rects, int count);
    void outline(SDL_Renderer* renderer, const SDL_FRect& rect);
    void triangles(SDL_Renderer* renderer, SDL_Texture* texture, const float* xy, int xyStride,
                   const SDL_Color* colors, int colorStride, const float* uv, int uvStride,
                   int vertices, const void* indices, int indexCount, int indexSize);
    void copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, double angle,
              const SDL_FPoint* centre, SDL_RendererFlip flip);
    void viewport(const SDL_Rect* rect);
    void clip(const SDL_Rect* rect);
    bool empty() const { return m_calls.empty(); }
    // Forgets what was recorded, to record another frame.
    void reset();

    // Reads the pixels of every texture the frame drew with from the renderer that made
    // them; false when one cannot be read.
    bool readTextures(SDL_Renderer* renderer);
    // Makes the frame's textures in another renderer; false when one cannot be made.
    bool upload(SDL_Renderer* renderer);
    // Sends the frame to the renderer it was uploaded to.
    void draw(SDL_Renderer* renderer) const;
    // Frees the textures upload() made, before their renderer goes.
    void release();

private:
    struct Paint {
        SDL_Color color{};
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    };
    struct Clear {
        SDL_Color color{};
    };
    struct Fill {
        Paint paint;
        std::vector<SDL_FRect> rects;
    };
    struct Outline {
        Paint paint;
        SDL_FRect rect{};
    };
    // How a texture is modulated and blended at the time of a call.
    struct Look {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color mod{255, 255, 255, 255};
    };
    struct Triangles {
        Look look;
        Paint paint; // for untextured triangles
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    struct Copy {
        Look look;
        bool whole = true;
        SDL_Rect source{};
        SDL_FRect target{};
        double angle = 0;
        bool centred = true;
        SDL_FPoint centre{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
    };
    struct Area {
        bool clip = false; // else the viewport
        bool whole = true;
        SDL_Rect rect{};
    };
    using Call = std::variant<Clear, Fill, Outline, Triangles, Copy, Area>;
    struct Pixels {
        int width = 0;
        int height = 0;
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        std::vector<uint8_t> rgba;
    };

    static Paint paint(SDL_Renderer* renderer);
    static Look look(SDL_Texture* texture);
    static bool read(SDL_Renderer* renderer, SDL_Texture* texture, Pixels& pixels);
    SDL_Texture* replayed(SDL_Texture* recorded) const;
    void send(SDL_Renderer* renderer, const Call& call) const;
    void apply(const Look& look) const;

    std::vector<Call> m_calls;
    std::map<SDL_Texture*, Pixels> m_pixels;       // by the recorded renderer's texture
    std::map<SDL_Texture*, SDL_Texture*> m_copies; // the replaying renderer's textures
};

} // namespace bench
