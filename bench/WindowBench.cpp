// The game in a real window, measured in one run: the time from main() to the first
// presented frame, the median frame time (events, world step, drawing and present,
// without the wait for the next frame and with vsync off) of race frames the autopilot
// drives in a 720 x 1280 window while two bot cars are on the road, the draws each of
// those frames sends to SDL and the pixels they fill, beside a bare SDL loop that only clears and
// presents a window of that size, and the peak memory of the process. The bare loop is paced like
// the game's (it sleeps out the rest of each 1/60 s frame): a renderer whose threads rest between
// frames takes longer per frame than one driven flat out, which the bare loop run without pauses
// shows too. Needs a display big enough for the window, e.g. xvfb-run -a -s "-screen 0
// 1440x1440x24" WindowBench; pinned to two cores: taskset -c 0,1 xvfb-run -a -s "-screen 0
// 1440x1440x24" WindowBench
#include "app/GameSession.h"
#include "app/Options.h"
#include "bench/TempFolder.h"
#include "engine/backends/sdl/SdlApp.h"
#include "engine/base/Log.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameDropCars.h"
#include "platform/ads/AdPolicy.h"

#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using app::Options;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kMeasuredFrames = 600;
constexpr int kRaceStartFrames = 60 * 60;   // the autopilot reaches a race well within this
constexpr int kSearchFrames = 60 * 60 * 20; // races the autopilot plays to gather the stretch

std::optional<Clock::time_point> g_lastPresent;
int g_draws = 0;          // calls that draw, since the last present
int g_presentedDraws = 0; // those of the frame presented last

// Pixels filled, in drawable pixels: by clears, and by what is drawn with and without blending.
struct Fill {
    double cleared = 0;
    double opaque = 0;
    double blended = 0;
};
Fill g_fill;          // since the last present
Fill g_presentedFill; // of the frame presented last

bool twoBotCarsOnTheRoad() {
    return C_Game::me_statusGame == C_Enums::StatusGame::pull &&
           C_GameDropCars::mm_dropCar[0] != nullptr && C_GameDropCars::mm_dropCar[1] != nullptr;
}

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

struct FrameFigures {
    double ms = 0;
    int draws = 0;         // counted on their way to SDL
    int rendererDraws = 0; // as the renderer counts them
    Fill fill;
};

// One frame of the session; the time from its start to the end of its present.
std::optional<FrameFigures> timedFrame(GameSession& session) {
    g_lastPresent.reset();
    const Clock::time_point start = Clock::now();
    if (!session.frame() || !g_lastPresent) {
        return std::nullopt;
    }
    return FrameFigures{milliseconds(*g_lastPresent - start), g_presentedDraws,
                        session.app()->renderer().draws(), g_presentedFill};
}

struct GameFigures {
    double firstFrameMs = 0;
    double raceFrameMs = 0;
    int raceFrames = 0;
    int drawsMedian = 0;
    int drawsMost = 0;
    int countsDiffer = 0; // frames where the renderer's count is not the counted one
    Fill fillMedian;      // in drawable areas
    int drawableWidth = 0;
    int drawableHeight = 0;
    std::string renderer;
};

bool runGame(Clock::time_point mainStart, GameFigures& figures) {
    const std::filesystem::path dataDir = bench::makeTempFolder();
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
            // The frames that count are the busiest ones: two bot cars on the road, over
            // as many races as it takes.
            std::vector<double> times;
            std::vector<double> draws;
            std::vector<double> cleared;
            std::vector<double> opaque;
            std::vector<double> blended;
            for (int i = 0; i < kSearchFrames && static_cast<int>(times.size()) < kMeasuredFrames;
                 ++i) {
                const bool busy = twoBotCarsOnTheRoad();
                const std::optional<FrameFigures> frame = timedFrame(session);
                if (!frame && session.ended()) {
                    break;
                }
                if (frame && busy) {
                    times.push_back(frame->ms);
                    draws.push_back(frame->draws);
                    cleared.push_back(frame->fill.cleared);
                    opaque.push_back(frame->fill.opaque);
                    blended.push_back(frame->fill.blended);
                    figures.drawsMost = std::max(figures.drawsMost, frame->draws);
                    figures.countsDiffer += frame->draws != frame->rendererDraws ? 1 : 0;
                }
            }
            figures.raceFrames = static_cast<int>(times.size());
            figures.raceFrameMs = median(times);
            figures.drawsMedian = static_cast<int>(median(draws));
            const double drawable = static_cast<double>(figures.drawableWidth) *
                                    static_cast<double>(figures.drawableHeight);
            if (drawable > 0) {
                figures.fillMedian = {median(cleared) / drawable, median(opaque) / drawable,
                                      median(blended) / drawable};
            }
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

template <class Function> Function realSdl(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    Function function = nullptr;
    std::memcpy(&function, &symbol, sizeof function);
    return function;
}

// Every present of the process passes here on its way to SDL, so the bench sees when a
// frame has reached the screen without reaching into the game's frame loop.
extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = realSdl<Present>("SDL_RenderPresent");
    if (real) {
        real(renderer);
    }
    g_lastPresent = Clock::now();
    g_presentedDraws = g_draws;
    g_draws = 0;
    g_presentedFill = g_fill;
    g_fill = {};
}

namespace {

bool blends(SDL_Renderer* renderer, SDL_Texture* texture) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (texture) {
        SDL_GetTextureBlendMode(texture, &mode);
    } else {
        SDL_GetRenderDrawBlendMode(renderer, &mode);
    }
    return mode != SDL_BLENDMODE_NONE;
}

void addFill(SDL_Renderer* renderer, SDL_Texture* texture, double pixels) {
    (blends(renderer, texture) ? g_fill.blended : g_fill.opaque) += pixels;
}

double outputPixels(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return static_cast<double>(width) * height;
}

double rectPixels(SDL_Renderer* renderer, const SDL_FRect* rect) {
    return rect ? static_cast<double>(rect->w) * rect->h : outputPixels(renderer);
}

// The area of indexed triangles whose positions lie `stride` bytes apart.
double trianglePixels(const float* xy, int stride, int vertices, const void* indices, int count,
                      int indexSize) {
    const auto point = [&](int i) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(xy) + i * stride;
        return reinterpret_cast<const float*>(bytes);
    };
    const auto index = [&](int k) {
        if (!indices) {
            return k;
        }
        const auto* bytes = static_cast<const unsigned char*>(indices);
        if (indexSize == 1) {
            return static_cast<int>(bytes[k]);
        }
        if (indexSize == 2) {
            return static_cast<int>(reinterpret_cast<const uint16_t*>(bytes)[k]);
        }
        return reinterpret_cast<const int*>(bytes)[k];
    };
    const int corners = indices ? count : vertices;
    double pixels = 0;
    for (int k = 0; k + 2 < corners; k += 3) {
        const float* a = point(index(k));
        const float* b = point(index(k + 1));
        const float* c = point(index(k + 2));
        pixels += std::abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2.0;
    }
    return pixels;
}

} // namespace

// Likewise every call that draws, counted on its way with the pixels it fills: each one
// is a draw the renderer sends (a clear included).
#define CR_COUNTED_DRAW(name, params, args, fill)                                                  \
    extern "C" int name params {                                                                   \
        using Real = int(*) params;                                                                \
        static const auto real = realSdl<Real>(#name);                                             \
        ++g_draws;                                                                                 \
        fill;                                                                                      \
        return real ? real args : -1;                                                              \
    }
CR_COUNTED_DRAW(SDL_RenderClear, (SDL_Renderer * r), (r), g_fill.cleared += outputPixels(r))
CR_COUNTED_DRAW(SDL_RenderFillRect, (SDL_Renderer * r, const SDL_Rect* a), (r, a),
                addFill(r, nullptr, a ? static_cast<double>(a->w) * a->h : outputPixels(r)))
CR_COUNTED_DRAW(SDL_RenderFillRectF, (SDL_Renderer * r, const SDL_FRect* a), (r, a),
                addFill(r, nullptr, rectPixels(r, a)))
CR_COUNTED_DRAW(
    SDL_RenderFillRectsF, (SDL_Renderer * r, const SDL_FRect* a, int n), (r, a, n),
    for (int k = 0; k < n; ++k) { addFill(r, nullptr, rectPixels(r, a + k)); })
CR_COUNTED_DRAW(SDL_RenderDrawRectF, (SDL_Renderer * r, const SDL_FRect* a), (r, a),
                addFill(r, nullptr, a ? 2.0 * (a->w + a->h) : 0.0))
CR_COUNTED_DRAW(SDL_RenderCopyF,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d),
                (r, t, s, d), addFill(r, t, rectPixels(r, d)))
CR_COUNTED_DRAW(SDL_RenderCopyExF,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d,
                 double angle, const SDL_FPoint* c, SDL_RendererFlip f),
                (r, t, s, d, angle, c, f), addFill(r, t, rectPixels(r, d)))
CR_COUNTED_DRAW(SDL_RenderGeometry,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* i,
                 int ni),
                (r, t, v, nv, i, ni),
                addFill(r, t,
                        trianglePixels(&v->position.x, sizeof(SDL_Vertex), nv, i, ni, sizeof(int))))
CR_COUNTED_DRAW(SDL_RenderGeometryRaw,
                (SDL_Renderer * r, SDL_Texture* t, const float* xy, int xyStride,
                 const SDL_Color* c, int cStride, const float* uv, int uvStride, int nv,
                 const void* i, int ni, int iSize),
                (r, t, xy, xyStride, c, cStride, uv, uvStride, nv, i, ni, iSize),
                addFill(r, t, trianglePixels(xy, xyStride, nv, i, ni, iSize)))
#undef CR_COUNTED_DRAW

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
    std::printf("race frame with two bot cars, median of %d at %d x %d drawable (%s renderer): "
                "%.3f ms\n",
                game.raceFrames, game.drawableWidth, game.drawableHeight, game.renderer.c_str(),
                game.raceFrameMs);
    std::printf("draws per race frame: median %d, most %d (target <= 15); the renderer's own "
                "count differs in %d frames\n",
                game.drawsMedian, game.drawsMost, game.countsDiffer);
    std::printf("pixels filled per race frame, medians in drawable areas: cleared %.2f, drawn "
                "without blending %.2f, blended %.2f\n",
                game.fillMedian.cleared, game.fillMedian.opaque, game.fillMedian.blended);
    std::printf("bare clear + present loop at 60 frames per second, median: %.3f ms\n", bare);
    std::printf("bare loop flat out, median: %.3f ms (race / flat out: %.2f)\n", flatOut,
                flatOut > 0 ? game.raceFrameMs / flatOut : 0);
    std::printf("race / bare: %.2f (target <= 1.3)\n", ratio);
    std::printf("peak memory: %.1f MB (target <= 150 MB)\n", peak);
    return 0;
}
