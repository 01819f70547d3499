#pragma once
// What the engine is told of the game it runs: the name of its folders and files, its
// package identifier, its window's title and the shape of its screen.
#include <string>

namespace engine {

// A size in whole pixels; as a shape, its width to height.
struct PixelSize {
    int width = 0;
    int height = 0;
};

struct AppIdentity {
    // The game's data and state folders are named after it, and so are the log and lock
    // files in them.
    std::string folderName;
    std::string packageId;
    std::string windowTitle;
    // The screen without a window; in a window the game area keeps its shape.
    PixelSize screen;
};

} // namespace engine
