#pragma once
// The web renderer's atlas of engine images (see TextureAtlas): its pages and its pictures
// too large for a page are WebGL textures, filtered linearly and clamped at their edges.
// Made while the renderer's context is current; the textures live as long as that context.
// An upload asks the context nothing back (each question would wait for the GPU): what the
// context refused is looked up by the renderer, once after the frame that uploaded.
#include "engine/render/TextureAtlas.h"

#include <cstdint>

namespace engine::web {

class WebTextureCache : public TextureAtlas {
public:
    WebTextureCache();

    // A new texture of the current context with those pixels (RGBA, or one coverage byte
    // each for alphaOnly). Pixels may be null: then it is blank.
    static unsigned create(int width, int height, const uint8_t* pixels, bool alphaOnly);
    // The texture's handle for the draw batches, and back.
    static const void* handleOf(unsigned texture);
    static unsigned nameOf(const void* handle);

protected:
    const void* createPage() override;
    bool fillPage(const void* page, const Area& area, const uint8_t* pixels) override;
    const void* createAlone(const Image& image) override;
};

} // namespace engine::web
