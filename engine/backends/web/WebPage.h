#pragma once
// What the game asks of the page around its canvas: the browser's local storage, notices
// shown over the canvas, new tabs and the goodbye screen. Every call is safe without the
// page's helpers (under node, say): storage then reads nothing and refuses writes.
#include <optional>
#include <string>

namespace engine::web {

class WebPage {
public:
    // The stored text under the key; empty when there is none or storage is refused.
    static std::optional<std::string> load(const std::string& key);
    // One write of the whole text; the browser's reason when it refused (full, private mode).
    static std::optional<std::string> store(const std::string& key, const std::string& text);
    static void remove(const std::string& key);
    // A line of text over the game for a few seconds.
    static void notice(const std::string& text);
    // A new tab, with no way back to this page.
    static bool openTab(const std::string& url);
    // The page a run ends on, since a page cannot close itself.
    static void goodbye();
    // Whether the page is hidden (another tab, a minimised browser).
    static bool hidden();
    // The device pixels of one CSS pixel.
    static double pixelRatio();
};

} // namespace engine::web
