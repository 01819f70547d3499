// crystalroad in a browser page: the game on the page's canvas, run on its animation frames.
#include "app/tuning/TuningFile.h"
#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace {

std::unique_ptr<app::web::WebGame> g_game;
app::web::WebGameOptions g_options;
std::string g_state;

// clang-format off
EM_JS(char*, cr_query, (const char* name), {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

// The page's ?tuning= file, fetched before the game started: its name, then its text.
EM_JS(char*, cr_tuning, (int part), {
    const tuning = window.crystalroadPage && window.crystalroadPage.tuning;
    if (!tuning) return 0;
    const value = part === 0 ? tuning.name : tuning.text;
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

EM_JS(void, cr_refuse, (const char* text), {
    window.crystalroadPage.refuse(UTF8ToString(text));
});
// clang-format on

// A text the page allocated for the game, freed once copied; empty for none.
std::optional<std::string> taken(char* value) {
    if (!value) {
        return std::nullopt;
    }
    std::string copy(value);
    std::free(value);
    return copy;
}

std::optional<std::string> query(const char* name) {
    return taken(cr_query(name));
}

// The tuning's numbers and storage key; false when the page refused it (and says why).
bool applyTuning(app::web::WebGameOptions& options) {
    const std::optional<std::string> name = taken(cr_tuning(0));
    if (!name) {
        return true;
    }
    auto parsed = app::tuning::TuningFile::parse(taken(cr_tuning(1)).value_or(""));
    if (const std::string* problem = std::get_if<std::string>(&parsed)) {
        cr_refuse(("The tuning file \"" + *name + "\" cannot be used: " + *problem).c_str());
        return false;
    }
    options.balance = std::get<C_Balance::Numbers>(parsed);
    options.storageKey =
        std::string(engine::web::LocalStorageSettingsStore::kKey) + ".tuned." + *name;
    return true;
}

std::optional<long> number(const char* name) {
    const std::optional<std::string> text = query(name);
    long value = 0;
    if (!text ||
        std::from_chars(text->data(), text->data() + text->size(), value).ec != std::errc{} ||
        value <= 0) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// The page's test hook reads the game's state through this.
extern "C" EMSCRIPTEN_KEEPALIVE const char* crystalroad_state() {
    g_state = g_game ? g_game->state() : "{}";
    return g_state.c_str();
}

// Frames drawn so far: what the page looks at while it waits for the first one.
extern "C" EMSCRIPTEN_KEEPALIVE long crystalroad_frames() {
    return g_game ? g_game->frames() : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* crystalroad_where(const char* name) {
    g_state = g_game ? g_game->where(name) : "null";
    return g_state.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* crystalroad_bounds(const char* name) {
    g_state = g_game ? g_game->bounds(name) : "null";
    return g_state.c_str();
}

// After the goodbye screen: the game anew from its saved progress, in the same page.
extern "C" EMSCRIPTEN_KEEPALIVE void crystalroad_play_again() {
    if (!g_game || !g_game->ended()) {
        return;
    }
    g_game.reset();
    g_game = std::make_unique<app::web::WebGame>(g_options);
    g_game->start();
}

int main() {
    app::web::WebGameOptions& options = g_options;
    options.autopilot = query("autopilot") == std::string("1");
    if (const std::optional<std::string> ads = query("ads")) {
        options.ads = *ads;
    }
    if (const std::optional<long> races = number("races")) {
        options.races = static_cast<int>(*races);
    }
    if (const std::optional<long> seed = number("seed")) {
        options.seed = static_cast<uint64_t>(*seed);
    } else {
        std::random_device device;
        options.seed = (static_cast<uint64_t>(device()) << 32) | device();
    }
    if (!applyTuning(options)) {
        return 0;
    }
    g_game = std::make_unique<app::web::WebGame>(g_options);
    g_game->start();
    return 0;
}
