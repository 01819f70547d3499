/*
 * Converts between PNG data and tightly packed RGBA images, four bytes to a pixel. Decoding goes
 * from a memory stream through an SDL surface to a copied buffer, and saving wraps the image's own
 * pixels in a surface for SDL_image to write. Neither keeps state between calls.
 */
#include "engine/backends/sdl/SdlImageCodec.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine::sdl {
namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
} // namespace

std::shared_ptr<const Image> SdlImageCodec::decodePng(std::span<const uint8_t> bytes) {
    // SDL's memory stream takes its size as an int, so larger input is turned away before the cast
    // below could overflow.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        return nullptr;
    }
    SurfacePtr decoded(IMG_LoadPNG_RW(stream));
    // The loader leaves the stream open, so it is closed here on success and failure alike.
    SDL_RWclose(stream);
    if (!decoded) {
        return nullptr;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        return nullptr;
    }
    const auto rowBytes = static_cast<size_t>(rgba->w) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(rgba->h));
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    // A surface's pitch may exceed its width, so rows are copied singly: 3 pixels give 12 bytes,
    // without any padding after them.
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(pixels.data() + rowBytes * static_cast<size_t>(row),
                    source + static_cast<ptrdiff_t>(row) * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return std::make_shared<const Image>(rgba->w, rgba->h, std::move(pixels));
}

bool SdlImageCodec::savePng(const Image& image, const std::filesystem::path& file) {
    // SDL only reads the pixels here, the cast does not let it write them.
    auto* pixels = const_cast<uint8_t*>(image.pixels().data());
    // The surface borrows the pixels and does not free them.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, image.width(), image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        Log::error("cannot write " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine::sdl
