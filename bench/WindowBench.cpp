// The game in a real window, measured in one run: the time from main() to the first
// presented frame, the median frame time (events, world step, drawing and present,
// without the wait for the next frame and with vsync off) of race frames the autopilot
// drives in a 720 x 1280 window while two bot cars are on the road, the draws each of
// those frames sends to SDL and the pixels they fill, and the peak memory of the process.
// Beside it two references. The pixel-matched loop draws one recorded race frame again
// with plain SDL calls (the same clear, copies and blending from the same pictures) in a
// window of its own, a frame of it after each race frame: what the race frame costs beyond
// that is the game's. The bare loop only clears and presents: on a software rasteriser the
// race's pixels make most of a frame, so that ratio measures the rasteriser. Both are paced
// like the game (the rest of each 1/60 s slept out): a renderer whose threads rest between
// frames takes longer per frame than one driven flat out, which the bare loop run without
// pauses shows too. Needs a display two windows wide, e.g. xvfb-run -a -s "-screen 0
// 1440x1440x24" WindowBench; pinned to two cores: taskset -c 0,1 xvfb-run ... WindowBench
#include "app/GameSession.h"
#include "app/Options.h"
#include "bench/RecordedFrame.h"
#include "bench/TempFolder.h"
#include "engine/backends/sdl/SdlFrontEnd.h"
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

// One race frame as it reached SDL, and the pixels it presented.
struct Recording {
    bench::RecordedFrame frame;
    std::vector<uint8_t> pixels; // RGBA, rows from the top
    int width = 0;
    int height = 0;
};
Recording* g_recording = nullptr; // while a frame is recorded

// What the window shows now, read before it is presented.
void readOutput(SDL_Renderer* renderer, Recording& into) {
    SDL_GetRendererOutputSize(renderer, &into.width, &into.height);
    into.pixels.resize(static_cast<size_t>(into.width) * static_cast<size_t>(into.height) * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, into.pixels.data(),
                         into.width * 4);
}

Fill inDrawableAreas(const Fill& pixels, int width, int height) {
    const double drawable = static_cast<double>(width) * static_cast<double>(height);
    if (drawable <= 0) {
        return {};
    }
    return {pixels.cleared / drawable, pixels.opaque / drawable, pixels.blended / drawable};
}

// A race frame that counts: two bot cars on the road and the game not paused.
bool busyRace(app::GameSession& session) {
    return !session.window()->paused() && C_Game::me_statusGame == C_Enums::StatusGame::pull &&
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
std::optional<FrameFigures> timedFrame(app::GameSession& session) {
    g_lastPresent.reset();
    const Clock::time_point start = Clock::now();
    if (!session.frame() || !g_lastPresent) {
        return std::nullopt;
    }
    return FrameFigures{milliseconds(*g_lastPresent - start), g_presentedDraws,
                        session.window()->renderer().draws(), g_presentedFill};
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
    double peakMb = 0;
};

// A window of the race's size whose renderer is made as the game makes its own, for the
// reference loops.
class ReferenceWindow {
public:
    explicit ReferenceWindow(int x = SDL_WINDOWPOS_CENTERED, int y = SDL_WINDOWPOS_CENTERED) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        m_window = SDL_CreateWindow("reference", x, y, kWidth, kHeight,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        m_renderer = m_window
                         ? SDL_CreateRenderer(m_window, -1,
                                              SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                         : nullptr;
        if (m_renderer) {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        }
    }
    ~ReferenceWindow() {
        if (m_renderer) {
            SDL_DestroyRenderer(m_renderer);
        }
        if (m_window) {
            SDL_DestroyWindow(m_window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    ReferenceWindow(const ReferenceWindow&) = delete;
    ReferenceWindow& operator=(const ReferenceWindow&) = delete;
    SDL_Renderer* renderer() const { return m_renderer; }

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

// Frames that poll the events, draw what `drawFrame` draws and present, paced like the
// game's (the rest of each 1/60 s slept out) or flat out: the median time from a frame's
// start to the end of its present.
template <class Draw> double loopFrameMs(SDL_Renderer* renderer, bool paced, Draw drawFrame) {
    std::vector<double> times;
    for (int i = 0; renderer && i < kMeasuredFrames; ++i) {
        const uint64_t counter = SDL_GetPerformanceCounter();
        const Clock::time_point start = Clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        drawFrame();
        SDL_RenderPresent(renderer);
        times.push_back(milliseconds(Clock::now() - start));
        if (paced) {
            engine::sdl::SdlFrontEnd::waitForNextFrame(counter);
        }
    }
    return median(times);
}

// A window of the same size that only clears and presents.
double bareLoopFrameMs(bool paced) {
    const ReferenceWindow window;
    SDL_Renderer* renderer = window.renderer();
    return loopFrameMs(renderer, paced, [renderer] {
        SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
        SDL_RenderClear(renderer);
    });
}

struct MatchedFigures {
    double ms = 0;
    double raceMs = 0; // of the race frames it took turns with
    int draws = 0;
    Fill fill;                 // in drawable areas
    long differingPixels = -1; // from the race frame's; -1 when they cannot be compared
};

long differingPixels(const Recording& a, const Recording& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) {
        return -1;
    }
    long differing = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        differing += std::memcmp(&a.pixels[i], &b.pixels[i], 3) != 0 ? 1 : 0; // colour, not alpha
    }
    return differing;
}

// One frame of the pixel-matched loop: the recorded race frame's draws sent again and
// presented, then the rest of the 1/60 s slept out as the game does.
double matchedFrame(SDL_Renderer* renderer, const bench::RecordedFrame& frame) {
    const uint64_t counter = SDL_GetPerformanceCounter();
    const Clock::time_point start = Clock::now();
    frame.draw(renderer);
    SDL_RenderPresent(renderer);
    const double ms = milliseconds(Clock::now() - start);
    engine::sdl::SdlFrontEnd::waitForNextFrame(counter);
    return ms;
}

// The recorded race frame drawn again by plain SDL calls in a window of its own beside the
// game's (neither covers the other): the same pixels, cleared, copied and blended from the
// same pictures, paced the same way. A frame of it follows each busy race frame, so that
// both meet the same load on a shared machine; the game's events are polled by the game.
MatchedFigures measureBesideRace(app::GameSession& session, Recording& race) {
    MatchedFigures figures;
    SDL_SetWindowPosition(session.window()->window().handle(), 0, 0);
    const ReferenceWindow window(kWidth, 0);
    SDL_Renderer* renderer = window.renderer();
    if (!renderer || !race.frame.upload(renderer)) {
        return figures;
    }
    Recording replayed;
    race.frame.draw(renderer);
    readOutput(renderer, replayed);
    SDL_RenderPresent(renderer);
    figures.differingPixels = differingPixels(race, replayed);
    figures.draws = g_presentedDraws;
    figures.fill = inDrawableAreas(g_presentedFill, replayed.width, replayed.height);
    std::vector<double> raceTimes;
    std::vector<double> matchedTimes;
    for (int i = 0; i < kSearchFrames && static_cast<int>(raceTimes.size()) < kMeasuredFrames;
         ++i) {
        const bool busy = busyRace(session);
        const std::optional<FrameFigures> frame = timedFrame(session);
        if (!frame && session.ended()) {
            break;
        }
        if (frame && busy) {
            raceTimes.push_back(frame->ms);
            matchedTimes.push_back(matchedFrame(renderer, race.frame));
        }
    }
    figures.raceMs = median(raceTimes);
    figures.ms = median(matchedTimes);
    race.frame.release();
    return figures;
}

// The busiest race frames: two bot cars on the road, over as many races as it takes.
void measureRaceFrames(app::GameSession& session, GameFigures& figures) {
    std::vector<double> times;
    std::vector<double> draws;
    std::vector<double> cleared;
    std::vector<double> opaque;
    std::vector<double> blended;
    for (int i = 0; i < kSearchFrames && static_cast<int>(times.size()) < kMeasuredFrames; ++i) {
        const bool busy = busyRace(session);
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
    figures.fillMedian = inDrawableAreas({median(cleared), median(opaque), median(blended)},
                                         figures.drawableWidth, figures.drawableHeight);
}

// Whether a frame fills about as many pixels, with and without blending, as the median.
bool likeTheMedian(const Fill& frame, const Fill& median) {
    constexpr double kTolerance = 0.005; // of the drawable area
    return std::abs(frame.opaque - median.opaque) <= kTolerance &&
           std::abs(frame.blended - median.blended) <= kTolerance;
}

// A busy frame after the measured ones that fills what the median one does (the last one
// tried when none does), call by call, with the pixels it presented and the pixels of the
// textures it drew with.
bool recordRaceFrame(app::GameSession& session, const GameFigures& figures, Recording& recording) {
    bool like = false;
    for (int i = 0, tries = 0; i < kSearchFrames && !like && tries < kMeasuredFrames; ++i) {
        const bool busy = busyRace(session);
        if (busy) {
            recording.frame.reset();
            ++tries;
        }
        g_recording = busy ? &recording : nullptr;
        const bool going = session.frame();
        g_recording = nullptr;
        if (!going && session.ended()) {
            return false;
        }
        like = busy && likeTheMedian(inDrawableAreas(g_presentedFill, figures.drawableWidth,
                                                     figures.drawableHeight),
                                     figures.fillMedian);
    }
    SDL_Renderer* renderer = SDL_GetRenderer(session.window()->window().handle());
    return !recording.frame.empty() && recording.frame.readTextures(renderer);
}

bool playUntilRace(app::GameSession& session, Clock::time_point mainStart, GameFigures& figures) {
    if (!session.windowed() || !session.frame() || !g_lastPresent) {
        return false;
    }
    figures.firstFrameMs = milliseconds(*g_lastPresent - mainStart);
    SDL_Window* window = session.window()->window().handle();
    SDL_SetWindowSize(window, kWidth, kHeight);
    for (int i = 0; i < kRaceStartFrames && C_Game::me_statusGame != C_Enums::StatusGame::pull &&
                    session.frame();
         ++i) {
    }
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    SDL_GetRendererOutputSize(renderer, &figures.drawableWidth, &figures.drawableHeight);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        figures.renderer = info.name;
    }
    return true;
}

bool runGame(Clock::time_point mainStart, GameFigures& figures, MatchedFigures& matched) {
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
        app::GameSession session(options, out, err);
        if (playUntilRace(session, mainStart, figures)) {
            measureRaceFrames(session, figures);
            figures.peakMb = peakMegabytes(); // before the recording's copies of the pictures
            Recording race;
            ok = figures.raceFrames > 0 && recordRaceFrame(session, figures, race);
            if (ok) {
                matched = measureBesideRace(session, race);
            }
        } else {
            std::cerr << "no window: " << err.str() << "\n";
        }
    }
    std::filesystem::remove_all(dataDir);
    return ok;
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
    if (g_recording) {
        readOutput(renderer, *g_recording);
    }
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

SDL_FRect wholeOr(SDL_Renderer* renderer, const SDL_Rect* rect) {
    if (rect) {
        return {static_cast<float>(rect->x), static_cast<float>(rect->y),
                static_cast<float>(rect->w), static_cast<float>(rect->h)};
    }
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    return {0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
}

SDL_FRect wholeOr(SDL_Renderer* renderer, const SDL_FRect* rect) {
    return rect ? *rect : wholeOr(renderer, static_cast<const SDL_Rect*>(nullptr));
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

// Likewise every call that draws, counted on its way with the pixels it fills (each one
// is a draw the renderer sends, a clear included) and recorded while a frame is.
#define CR_COUNTED_DRAW(name, params, args, fill, record)                                          \
    extern "C" int name params {                                                                   \
        using Real = int(*) params;                                                                \
        static const auto real = realSdl<Real>(#name);                                             \
        ++g_draws;                                                                                 \
        fill;                                                                                      \
        if (g_recording) {                                                                         \
            bench::RecordedFrame& frame = g_recording->frame;                                      \
            record;                                                                                \
        }                                                                                          \
        return real ? real args : -1;                                                              \
    }
CR_COUNTED_DRAW(SDL_RenderClear, (SDL_Renderer * r), (r), g_fill.cleared += outputPixels(r),
                frame.clear(r))
CR_COUNTED_DRAW(SDL_RenderFillRect, (SDL_Renderer * r, const SDL_Rect* a), (r, a),
                addFill(r, nullptr, a ? static_cast<double>(a->w) * a->h : outputPixels(r)),
                const SDL_FRect f = wholeOr(r, a);
                frame.fill(r, &f, 1))
CR_COUNTED_DRAW(SDL_RenderFillRectF, (SDL_Renderer * r, const SDL_FRect* a), (r, a),
                addFill(r, nullptr, rectPixels(r, a)), const SDL_FRect f = wholeOr(r, a);
                frame.fill(r, &f, 1))
CR_COUNTED_DRAW(
    SDL_RenderFillRectsF, (SDL_Renderer * r, const SDL_FRect* a, int n), (r, a, n),
    for (int k = 0; k < n; ++k) { addFill(r, nullptr, rectPixels(r, a + k)); }, frame.fill(r, a, n))
CR_COUNTED_DRAW(SDL_RenderDrawRectF, (SDL_Renderer * r, const SDL_FRect* a), (r, a),
                addFill(r, nullptr, a ? 2.0 * (a->w + a->h) : 0.0), frame.outline(r, wholeOr(r, a)))
CR_COUNTED_DRAW(SDL_RenderCopyF,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d),
                (r, t, s, d), addFill(r, t, rectPixels(r, d)),
                frame.copy(t, s, wholeOr(r, d), 0, nullptr, SDL_FLIP_NONE))
CR_COUNTED_DRAW(SDL_RenderCopyExF,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d,
                 double angle, const SDL_FPoint* c, SDL_RendererFlip f),
                (r, t, s, d, angle, c, f), addFill(r, t, rectPixels(r, d)),
                frame.copy(t, s, wholeOr(r, d), angle, c, f))
CR_COUNTED_DRAW(
    SDL_RenderGeometry,
    (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* i, int ni),
    (r, t, v, nv, i, ni),
    addFill(r, t, trianglePixels(&v->position.x, sizeof(SDL_Vertex), nv, i, ni, sizeof(int))),
    frame.triangles(r, t, &v->position.x, sizeof(SDL_Vertex), &v->color, sizeof(SDL_Vertex),
                    &v->tex_coord.x, sizeof(SDL_Vertex), nv, i, ni, sizeof(int)))
CR_COUNTED_DRAW(SDL_RenderGeometryRaw,
                (SDL_Renderer * r, SDL_Texture* t, const float* xy, int xyStride,
                 const SDL_Color* c, int cStride, const float* uv, int uvStride, int nv,
                 const void* i, int ni, int iSize),
                (r, t, xy, xyStride, c, cStride, uv, uvStride, nv, i, ni, iSize),
                addFill(r, t, trianglePixels(xy, xyStride, nv, i, ni, iSize)),
                frame.triangles(r, t, xy, xyStride, c, cStride, uv, uvStride, nv, i, ni, iSize))
#undef CR_COUNTED_DRAW

// The viewport and clip changes between a recorded frame's draws.
#define CR_RECORDED_AREA(name, record)                                                             \
    extern "C" int name(SDL_Renderer* r, const SDL_Rect* a) {                                      \
        using Real = int (*)(SDL_Renderer*, const SDL_Rect*);                                      \
        static const auto real = realSdl<Real>(#name);                                             \
        if (g_recording) {                                                                         \
            g_recording->frame.record(a);                                                          \
        }                                                                                          \
        return real ? real(r, a) : -1;                                                             \
    }
CR_RECORDED_AREA(SDL_RenderSetViewport, viewport)
CR_RECORDED_AREA(SDL_RenderSetClipRect, clip)
#undef CR_RECORDED_AREA

namespace {

void printRace(const GameFigures& game) {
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
}

double ratio(double a, double b) {
    return b > 0 ? a / b : 0;
}

void printReferences(const GameFigures& game, const MatchedFigures& matched, double bare,
                     double flatOut) {
    std::printf("pixel-matched loop (one race frame's draws sent again by plain SDL calls in "
                "the same kind of window, paced the same, taking turns with race frames), "
                "median: %.3f ms beside race frames' %.3f ms; %d draws, cleared %.2f, drawn "
                "without blending %.2f, blended %.2f; pixels unlike the race frame's: %ld\n",
                matched.ms, matched.raceMs, matched.draws, matched.fill.cleared,
                matched.fill.opaque, matched.fill.blended, matched.differingPixels);
    std::printf("race / pixel-matched: %.2f (target <= 1.1)\n", ratio(matched.raceMs, matched.ms));
    std::printf("bare clear + present loop at 60 frames per second, median: %.3f ms\n", bare);
    std::printf("bare loop flat out, median: %.3f ms (race / flat out: %.2f)\n", flatOut,
                ratio(game.raceFrameMs, flatOut));
    // A software rasteriser spends most of a race frame filling its pixels, which the bare
    // loop does not fill: this ratio measures the rasteriser, the one above the game.
    std::printf("race / bare: %.2f (no target: the rasteriser's cost of the race's pixels, "
                "informational)\n",
                ratio(game.raceFrameMs, bare));
    std::printf("peak memory: %.1f MB (target <= 150 MB)\n", game.peakMb);
}

} // namespace

int main() {
    const Clock::time_point mainStart = Clock::now();
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0"); // measure the work, not the display's pace
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::setEchoToStderr(false);

    GameFigures game;
    MatchedFigures matched;
    if (!runGame(mainStart, game, matched)) {
        std::cerr << "WindowBench: the race could not be measured\n";
        return 1;
    }
    const double bare = bareLoopFrameMs(true);
    const double flatOut = bareLoopFrameMs(false);
    printRace(game);
    printReferences(game, matched, bare, flatOut);
    return 0;
}
