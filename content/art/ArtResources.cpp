#include "content/art/ArtResources.h"

#include "content/art/Art.h"
#include "engine/resources/Resources.h"
#include "game/shell/C_Enums.h"

namespace content {

std::string cristalPath(std::string_view folder, int index) {
    if (index < 0 || index >= C_Enums::kCristalColorCount) {
        return {};
    }
    const auto color = static_cast<C_Enums::CristalColor>(index);
    return std::string(folder) + std::to_string(index) + "_" +
           std::string(C_Enums::ToString(color));
}

void registerArtResources(engine::Resources& resources) {
    for (int i = 0; i < C_Enums::kCristalColorCount; ++i) {
        resources.addSprite(cristalPath(kCristalFolder, i),
                            Art::cristal(static_cast<C_Enums::CristalColor>(i)));
    }
    for (int i = 0; i < kDiamantCount; ++i) {
        resources.addSprite(cristalPath(kDiamantFolder, i),
                            Art::diamond(static_cast<C_Enums::CristalColor>(i)));
    }
}

} // namespace content
