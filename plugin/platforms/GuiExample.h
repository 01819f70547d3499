#pragma once
// The plug-in's test panel: a grid of buttons, each a sixth of the screen wide and
// high, that call the manager's operations; its callbacks write what came back to
// the error log.
#include "engine/core/Component.h"

#include <string>

namespace PellixPlugin::Main {

class GuiExample : public engine::Component {
public:
    void onGui() override;

    // The pop-up answer: -99 "Cancel", other negatives "Esc", 1 "Yes", 0 "Latter".
    static void OnPopupsShow(const std::string& _callBackPopupsParams, int _butClick);
    static void OnRewarded(bool _isRewarded, const std::string& _key, const std::string& _value);

    // A button is this fraction of the screen's width and height; six to a row.
    static constexpr int kButtonsPerSide = 6;
};

} // namespace PellixPlugin::Main
