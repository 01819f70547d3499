#pragma once
// What the phone around the page offers the game, through the page's helpers: the parts of
// the screen a notch or a home bar cover, whether the page holds the game still (a phone
// held sideways), the screen kept awake, a short vibration, and a second copy of stored
// texts that outlives the browser clearing its local storage. Every call is safe without
// the page's helpers (under node, say): then nothing is covered, held, kept or felt.
#include <string>

namespace engine::web {

struct SafeInsets {
    double top = 0, right = 0, bottom = 0, left = 0; // CSS pixels
};

class WebDevice {
public:
    static SafeInsets insets();
    static bool held();
    // Asks that the screen stay on (true) or lets it go to sleep again (false).
    static void keepAwake(bool on);
    // A vibration of that many milliseconds, or a pattern of on, off, on... milliseconds,
    // where the device can.
    static void vibrate(const std::string& pattern);
    // Keeps a copy of the text under the key, for the page to restore when local storage
    // has lost it.
    static void keepCopy(const std::string& key, const std::string& text);
};

} // namespace engine::web
