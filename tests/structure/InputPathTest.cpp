// The player's input takes one path: the backends decode their own events (SDL's only in
// the SDL backend, the page's only in the web backend), and they, the front ends' glue
// and the autopilot only push press, move, release and key events into the world's
// pointer queue, whose sampling in engine/input alone turns them into the step's presses
// and releases. These tests read the sources, so a second copy of that rule (a backend
// holding a release back, say) fails the suite. Which libraries each folder may include
// is LayerIncludeTest's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Line {
    std::string file; // relative to the source root
    int number = 0;
    std::string text;
};

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Every line of the sources under engine/ and app/.
std::vector<Line> sourceLines() {
    const fs::path root = CR_SOURCE_DIR;
    std::vector<Line> lines;
    for (const char* layer : {"engine", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const fs::path ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) {
                continue;
            }
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            for (int number = 1; std::getline(in, text); ++number) {
                lines.push_back({file, number, text});
            }
        }
    }
    return lines;
}

// The lines matching the pattern in files the filter accepts.
std::vector<Line> find(const std::regex& pattern,
                       const std::function<bool(const std::string&)>& in) {
    std::vector<Line> found;
    for (const Line& line : sourceLines()) {
        if (in(line.file) && std::regex_search(line.text, pattern)) {
            found.push_back(line);
        }
    }
    return found;
}

std::string where(const Line& line) {
    return line.file + ":" + std::to_string(line.number) + ": " + line.text;
}

// The code that pushes input: the backends, the front ends' glue and the autopilot.
bool pushesInput(const std::string& file) {
    const std::string name = fs::path(file).filename().string();
    return startsWith(file, "engine/backends/") || startsWith(file, "app/frontend/") ||
           startsWith(file, "app/desktop/") || startsWith(file, "app/web/") ||
           startsWith(name, "Autopilot") || startsWith(name, "RaceDriver");
}

TEST(InputPathTest, SourcesAreFound) {
    EXPECT_GT(sourceLines().size(), 10000u);
    EXPECT_FALSE(find(std::regex(R"(void Pointer::sample\(\))"), [](const std::string& file) {
                     return file == "engine/input/Pointer.cpp";
                 }).empty());
}

// The world's step samples the queue; nothing else does.
TEST(InputPathTest, OnlyTheWorldsStepSamplesThePointer) {
    const auto found = find(std::regex(R"((\.|->)sample\(\))"), [](const std::string& file) {
        return !startsWith(file, "engine/input/") && file != "engine/world/World.cpp";
    });
    for (const Line& line : found) {
        ADD_FAILURE() << where(line);
    }
}

// Who pushes events neither reads the step's presses back nor keeps a press, release or
// hold of the pointer's: no flag of a press waiting, a release held back, a tap under way.
TEST(InputPathTest, SourcesOfInputKeepNoPressOrReleaseStateOfTheirOwn) {
    // File name and member, with the reason it is no copy of the queue's rule.
    const std::map<std::pair<std::string, std::string>, const char*> allowed{
        {{"KeyboardControls.h", "m_spaceHeld"}, "which keys hold the touch area"},
        {{"KeyboardControls.h", "m_enterHeld"}, "which keys hold the touch area"},
        {{"KeyboardControls.h", "m_pressedAt"}, "where the held keys press, to let go there"},
        {{"Autopilot.h", "m_down"}, "what the autopilot's own finger does, its decision"},
        {{"Autopilot.h", "m_holding"}, "whether the autopilot brakes, its decision"},
    };
    const std::regex member(
        R"(^\s*(?:bool|std::optional<[^>]*>|(?:engine::)?Vec2)\s+(m_\w+)(?:\s*=\s*\w+)?\s*[;,])");
    const std::regex edgeWord("press|releas|held|hold|down|pending|tap", std::regex::icase);
    for (const Line& line : find(member, pushesInput)) {
        std::smatch match;
        std::regex_search(line.text, match, member);
        const std::string name = match[1].str();
        const std::string file = fs::path(line.file).filename().string();
        if (std::regex_search(name, edgeWord) && !allowed.count({file, name})) {
            ADD_FAILURE() << where(line);
        }
    }
    const auto reads = find(std::regex(R"(pointer\(\)\.(wentDown|released)\(\))"), pushesInput);
    for (const Line& line : reads) {
        ADD_FAILURE() << "reads the step's edges: " << where(line);
    }
}

TEST(InputPathTest, EachBackendAloneDecodesItsEvents) {
    const std::regex sdl(R"(\bSDL_Event\b|\bSDL_(MOUSE|FINGER|KEY)\w*|\bSDLK_|\bSDL_BUTTON_)");
    for (const Line& line : find(sdl, [](const std::string& file) {
             return !startsWith(file, "engine/backends/sdl/");
         })) {
        ADD_FAILURE() << "an SDL event outside engine/backends/sdl: " << where(line);
    }
    const std::regex page(R"(\bEmscripten(Touch|Mouse|Keyboard|Focus)Event\b)");
    for (const Line& line : find(page, [](const std::string& file) {
             return !startsWith(file, "engine/backends/web/");
         })) {
        ADD_FAILURE() << "a page event outside engine/backends/web: " << where(line);
    }
}

} // namespace
