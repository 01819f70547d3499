#pragma once
// Who the game is to the engine: the name of its folders and files, its package
// identifier, its window's title, and its portrait 9:16 screen of 720 x 1280 pixels.
#include "engine/app/AppIdentity.h"

namespace content {

inline engine::AppIdentity gameIdentity() {
    return {.folderName = "crystalroad",
            .packageId = "com.crystalroad.game",
            .windowTitle = "Crystal Road",
            .screen = {720, 1280}};
}

} // namespace content
