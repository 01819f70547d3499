// The code's layers point downwards only (app -> content -> game -> plugin -> platform ->
// engine), and so do the engine's floors (backends -> world -> the systems -> core ->
// base); a folder's detail/ headers are its own, and the window and browser libraries
// stay fenced in their backends. These tests read every source file's includes, so a new
// upward include fails the suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first: a file may include its own layer and the ones before it.
constexpr std::array<const char*, 6> kLayers{"engine", "platform", "plugin",
                                             "game",   "content",  "app"};

// The engine's floors, lowest first; the systems share one floor.
constexpr std::array<std::pair<const char*, int>, 11> kEngineFloors{{{"base", 0},
                                                                     {"core", 1},
                                                                     {"app", 2},
                                                                     {"audio", 2},
                                                                     {"input", 2},
                                                                     {"physics", 2},
                                                                     {"render", 2},
                                                                     {"resources", 2},
                                                                     {"storage", 2},
                                                                     {"world", 3},
                                                                     {"backends", 4}}};

struct Include {
    fs::path file; // relative to the source root
    std::string target;
    bool angled = false;
};

std::optional<size_t> layerOf(const std::string& path) {
    const std::string top = path.substr(0, path.find('/'));
    const auto* it = std::find(kLayers.begin(), kLayers.end(), top);
    if (it == kLayers.end()) {
        return std::nullopt;
    }
    return static_cast<size_t>(it - kLayers.begin());
}

// The floor of a path under engine/; none for other paths and unknown folders.
std::optional<int> engineFloorOf(const std::string& path) {
    const std::string prefix = "engine/";
    if (path.rfind(prefix, 0) != 0) {
        return std::nullopt;
    }
    const std::string folder =
        path.substr(prefix.size(), path.find('/', prefix.size()) - prefix.size());
    for (const auto& [name, floor] : kEngineFloors) {
        if (folder == name) {
            return floor;
        }
    }
    return std::nullopt;
}

bool isSource(const fs::path& path) {
    const auto ext = path.extension();
    return ext == ".h" || ext == ".cpp";
}

std::vector<Include> includesOf(const fs::path& root, const fs::path& relative) {
    static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    std::ifstream in(root / relative);
    std::string text;
    std::smatch match;
    while (std::getline(in, text)) {
        if (std::regex_search(text, match, line)) {
            found.push_back({relative, match[2].str(), match[1].str() == "<"});
        }
    }
    return found;
}

// Every include of every source file in the layer folders.
std::vector<Include> allIncludes() {
    const fs::path root = CR_SOURCE_DIR;
    std::vector<Include> all;
    for (const char* layer : kLayers) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            if (entry.is_regular_file() && isSource(entry.path())) {
                auto found = includesOf(root, fs::relative(entry.path(), root));
                all.insert(all.end(), found.begin(), found.end());
            }
        }
    }
    return all;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool inAny(const fs::path& file, std::initializer_list<const char*> folders) {
    const std::string path = file.generic_string();
    return std::any_of(folders.begin(), folders.end(),
                       [&](const char* folder) { return startsWith(path, folder); });
}

TEST(LayerIncludeTest, SourcesAreFound) {
    EXPECT_GT(allIncludes().size(), 500u);
}

TEST(LayerIncludeTest, NoLayerIncludesAHigherOne) {
    for (const Include& include : allIncludes()) {
        if (include.angled) {
            continue;
        }
        const auto from = layerOf(include.file.generic_string());
        const auto to = layerOf(include.target);
        if (from && to) {
            EXPECT_LE(*to, *from) << include.file << " includes " << include.target;
        }
    }
}

TEST(LayerIncludeTest, EveryEngineFolderHasAFloor) {
    for (const auto& entry : fs::directory_iterator(fs::path(CR_SOURCE_DIR) / "engine")) {
        if (entry.is_directory()) {
            const std::string folder = "engine/" + entry.path().filename().string() + "/";
            EXPECT_TRUE(engineFloorOf(folder)) << folder << " is on no floor of the engine";
        }
    }
}

TEST(LayerIncludeTest, NoEngineFloorIncludesAHigherOne) {
    for (const Include& include : allIncludes()) {
        const auto from = engineFloorOf(include.file.generic_string());
        const auto to = engineFloorOf(include.target);
        if (!include.angled && from && to) {
            EXPECT_LE(*to, *from) << include.file << " includes " << include.target;
        }
    }
}

// A detail/ header is the workings of its folder: only the folder's own sources see it.
TEST(LayerIncludeTest, DetailHeadersStayInTheirFolder) {
    for (const Include& include : allIncludes()) {
        const size_t detail = include.target.find("/detail/");
        if (!include.angled && detail != std::string::npos) {
            const std::string owner = include.target.substr(0, detail + 1);
            EXPECT_TRUE(startsWith(include.file.generic_string(), owner))
                << include.file << " includes " << include.target;
        }
    }
}

TEST(LayerIncludeTest, EngineCoreNeverIncludesABackend) {
    for (const Include& include : allIncludes()) {
        if (startsWith(include.target, "engine/backends/") &&
            startsWith(include.file.generic_string(), "engine/")) {
            EXPECT_TRUE(inAny(include.file, {"engine/backends/"}))
                << include.file << " includes " << include.target;
        }
    }
}

TEST(LayerIncludeTest, WindowAndBrowserLibrariesStayInTheirBackends) {
    for (const Include& include : allIncludes()) {
        if (startsWith(include.target, "SDL")) {
            EXPECT_TRUE(inAny(include.file, {"engine/backends/sdl/", "app/desktop/"}))
                << include.file << " includes " << include.target;
        }
        if (startsWith(include.target, "emscripten")) {
            EXPECT_TRUE(inAny(include.file, {"engine/backends/web/", "app/web/"}))
                << include.file << " includes " << include.target;
        }
    }
}

// The balancing report reads what the autopilot records; the autopilot plays without it.
TEST(LayerIncludeTest, TheAutopilotNeverIncludesTheBalancingReport) {
    for (const Include& include : allIncludes()) {
        if (inAny(include.file, {"app/autopilot/"})) {
            EXPECT_FALSE(startsWith(include.target, "app/balance/"))
                << include.file << " includes " << include.target;
        }
    }
}

} // namespace
