/*
 * Backs the atlas with GL textures: blank pages that are filled area by area, and one texture for
 * each picture that stands alone. Both kinds are made by create, and texture names travel as
 * opaque handles. The constructor already queries GL, so a context must be current before the
 * object is made.
 */
#include "engine/backends/web/WebTextureCache.h"

#include "engine/render/Image.h"

#include <GLES3/gl3.h>

namespace engine::web {
namespace {
int largestTexture() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}
} // namespace

WebTextureCache::WebTextureCache() : TextureAtlas(largestTexture()) {}

unsigned WebTextureCache::create(int width, int height, const uint8_t* pixels, bool alphaOnly) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows come tightly packed. With GL's default alignment of 4, a coverage image 5 pixels wide
    // would be read as 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = alphaOnly ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0,
                 alphaOnly ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // GL's default minifying filter expects mipmaps. Only level 0 is filled here, so without this
    // the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// The number itself becomes the pointer value, which must never be dereferenced.
const void* WebTextureCache::handleOf(unsigned texture) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(texture));
}

unsigned WebTextureCache::nameOf(const void* handle) {
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(handle));
}

const void* WebTextureCache::createPage() {
    return handleOf(create(pageSize(), pageSize(), nullptr, false));
}

bool WebTextureCache::fillPage(const void* page, const Area& area, const uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, nameOf(page));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels);
    return true;
}

const void* WebTextureCache::createAlone(const Image& image) {
    return handleOf(create(image.width(), image.height(), image.pixels().data(), false));
}

} // namespace engine::web
