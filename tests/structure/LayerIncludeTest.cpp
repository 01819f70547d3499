// The code's layers point downwards only (app -> content -> game -> plugin -> platform ->
// engine), and the window and browser libraries stay fenced in their backends. These
// tests read every source file's includes, so a new upward include fails the suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first: a file may include its own layer and the ones before it.
constexpr std::array<const char*, 6> kLayers{"engine", "platform", "plugin",
                                             "game",   "content",  "app"};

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
