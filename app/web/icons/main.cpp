// Writes the page's home-screen icons, painted from the game's art, as PNG files into the
// folder given: icon-192.png, icon-512.png, icon-maskable-512.png and apple-touch-icon.png
// (180 px). Run by the browser build under node.
#include "content/art/AppIcon.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <string>

namespace {

bool write(const std::string& folder, const char* name, int size, content::AppIcon::Kind kind) {
    const auto icon = content::AppIcon::paint(size, kind);
    const std::string path = folder + "/" + name;
    if (!stbi_write_png(path.c_str(), size, size, 4, icon->pixels().data(), size * 4)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: crystalroad_icons FOLDER\n");
        return 2;
    }
    using Kind = content::AppIcon::Kind;
    const bool ok = write(argv[1], "icon-192.png", 192, Kind::any) &&
                    write(argv[1], "icon-512.png", 512, Kind::any) &&
                    write(argv[1], "icon-maskable-512.png", 512, Kind::maskable) &&
                    write(argv[1], "apple-touch-icon.png", 180, Kind::any);
    return ok ? 0 : 1;
}
