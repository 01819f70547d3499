// The game in a real window, measured in one run: the time from main() to the first
// presented frame, the median frame time (events, world step, drawing and present,
// without the wait for the next frame and with vsync off) of a race the autopilot drives
// in a 720 x 1280 window, beside a bare SDL loop that only clears and presents a window
// of that size, and the peak memory of the process. The bare loop is paced like the
// game's (it sleeps out the rest of each 1/60 s frame): a renderer whose threads rest
// between frames takes longer per frame than one driven flat out, which the bare loop
// run without pauses shows too. Needs a display big enough for the
// window, e.g. xvfb-run -a -s "-screen 0 1440x1440x24" WindowBench
#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/backends/sdl/SdlApp.h"
#include "engine/core/Log.h"
#include "game/race/C_Game.h"
#include "platform/ads/AdPolicy.h"

#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kMeasuredFrames = 600;
constexpr int kRaceStartFrames = 60 * 60; // the autopilot reaches a race well within this

std::optional<Clock::time_point> g_lastPresent;

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

std::filesystem::path makeDataDir() {
    std::string pattern = std::filesystem::temp_directory_path() / "crystalroad-wbench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    return pattern;
}

// One frame of the session; the time from its start to the end of its present.
std::optional<double> timedFrame(GameSession& session) {
    g_lastPresent.reset();
    const Clock::time_point start = Clock::now();
    if (!session.frame() || !g_lastPresent) {
        return std::nullopt;
    }
    return milliseconds(*g_lastPresent - start);
}

struct GameFigures {
    double firstFrameMs = 0;
    double raceFrameMs = 0;
    int raceFrames = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    std::string renderer;
};

bool runGame(Clock::time_point mainStart, GameFigures& figures) {
    const std::filesystem::path dataDir = makeDataDir();
    Options options;
    options.seed = 12345;
    options.dataDir = dataDir;
    options.autopilot = true;
    options.ads = platform::ads::parsePolicy("nofill");
    std::ostringstream out;
    std::ostringstream err;
    bool ok = false;
    {
        GameSession session(options, out, err);
        if (session.windowed() && session.frame() && g_lastPresent) {
            figures.firstFrameMs = milliseconds(*g_lastPresent - mainStart);
            SDL_Window* window = session.app()->window().handle();
            SDL_SetWindowSize(window, kWidth, kHeight);
            for (int i = 0; i < kRaceStartFrames &&
                            C_Game::me_statusGame != C_Enums::StatusGame::pull && session.frame();
                 ++i) {
            }
            SDL_Renderer* renderer = SDL_GetRenderer(window);
            SDL_GetRendererOutputSize(renderer, &figures.drawableWidth, &figures.drawableHeight);
            SDL_RendererInfo info{};
            if (SDL_GetRendererInfo(renderer, &info) == 0) {
                figures.renderer = info.name;
            }
            std::vector<double> times;
            for (int i = 0;
                 i < kMeasuredFrames && C_Game::me_statusGame == C_Enums::StatusGame::pull; ++i) {
                if (auto time = timedFrame(session)) {
                    times.push_back(*time);
                }
            }
            figures.raceFrames = static_cast<int>(times.size());
            figures.raceFrameMs = median(times);
            ok = figures.raceFrames > 0;
        } else {
            std::cerr << "no window: " << err.str() << "\n";
        }
    }
    std::filesystem::remove_all(dataDir);
    return ok;
}

// A window of the same size that only clears and presents, paced like the game or flat out.
double bareLoopFrameMs(bool paced) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return 0;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    }
    std::vector<double> times;
    for (int i = 0; renderer && i < kMeasuredFrames; ++i) {
        const uint64_t counter = SDL_GetPerformanceCounter();
        const Clock::time_point start = Clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        times.push_back(milliseconds(Clock::now() - start));
        if (paced) {
            engine::sdl::SdlApp::waitForNextFrame(counter);
        }
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return median(times);
}

} // namespace

// Every present of the process passes here on its way to SDL, so the bench sees when a
// frame has reached the screen without reaching into the game's frame loop.
extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const Present real = [] {
        void* symbol = dlsym(RTLD_NEXT, "SDL_RenderPresent");
        Present present = nullptr;
        std::memcpy(&present, &symbol, sizeof present);
        return present;
    }();
    if (real) {
        real(renderer);
    }
    g_lastPresent = Clock::now();
}

int main() {
    const Clock::time_point mainStart = Clock::now();
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0"); // measure the work, not the display's pace
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::setEchoToStderr(false);

    GameFigures game;
    if (!runGame(mainStart, game)) {
        std::cerr << "WindowBench: the race could not be measured\n";
        return 1;
    }
    const double bare = bareLoopFrameMs(true);
    const double flatOut = bareLoopFrameMs(false);
    const double ratio = bare > 0 ? game.raceFrameMs / bare : 0;
    const double peak = peakMegabytes();

    std::printf("first presented frame: %.1f ms after main() (target <= 300 ms)\n",
                game.firstFrameMs);
    std::printf("race frame, median of %d at %d x %d drawable (%s renderer): %.3f ms\n",
                game.raceFrames, game.drawableWidth, game.drawableHeight, game.renderer.c_str(),
                game.raceFrameMs);
    std::printf("bare clear + present loop at 60 frames per second, median: %.3f ms\n", bare);
    std::printf("bare loop flat out, median: %.3f ms (race / flat out: %.2f)\n", flatOut,
                flatOut > 0 ? game.raceFrameMs / flatOut : 0);
    std::printf("race / bare: %.2f (target <= 2)\n", ratio);
    std::printf("peak memory: %.1f MB (target <= 150 MB)\n", peak);
    return 0;
}
