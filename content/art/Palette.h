#pragma once
// The colours of the game's art: the five crystal colours and the shared UI colours,
// so every sprite speaks the same colour vocabulary.
#include "engine/base/Math.h"
#include "game/shell/C_Enums.h"

namespace content {

class Palette {
public:
    Palette() = delete;

    // The crystal colour as drawn (red, green, blue, yellow, purple).
    static engine::Color cristal(C_Enums::CristalColor color);
    // A darker and a lighter shade of a colour, for edges and highlights (amount 0..1).
    static engine::Color darker(engine::Color color, float amount);
    static engine::Color lighter(engine::Color color, float amount);
    static engine::Color withAlpha(engine::Color color, float alpha);

    static constexpr engine::Color kWhite{1, 1, 1, 1};
    static constexpr engine::Color kShadow{0, 0, 0, 0.3f};
    static constexpr engine::Color kOutline{0.12f, 0.1f, 0.16f, 1};
    static constexpr engine::Color kButtonBlue{0.16f, 0.5f, 0.92f, 1};
    static constexpr engine::Color kButtonGreen{0.2f, 0.74f, 0.28f, 1};
    static constexpr engine::Color kButtonOrange{1.0f, 0.58f, 0.1f, 1};
    static constexpr engine::Color kButtonRed{0.9f, 0.22f, 0.2f, 1};
    static constexpr engine::Color kButtonGrey{0.55f, 0.56f, 0.6f, 1};
    static constexpr engine::Color kGold{1.0f, 0.82f, 0.16f, 1};
    static constexpr engine::Color kGlass{0.2f, 0.3f, 0.42f, 1};
};

} // namespace content
