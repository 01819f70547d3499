// Every mutable static of the code is a ProcessStatic, so a fresh start resets it: a
// plain `static` variable (a class field or a function's local) fails these tests unless
// it is one of the few listed here with the reason it needs no reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 6> kLayers{"engine", "platform", "plugin",
                                             "game",   "content",  "app"};

// File and variable name of the statics that stay plain, with the reason.
const std::map<std::pair<std::string, std::string>, const char*> kPlain{
    {{"engine/base/ProcessStatics.cpp", "list"}, "the register of the statics itself"},
    {{"engine/base/MainThreadQueue.cpp", "m"}, "the queue's lock"},
    {{"engine/base/MainThreadQueue.cpp", "q"}, "emptied by a fresh start, under its lock"},
    {{"engine/base/Log.cpp", "s"}, "the capture is emptied by a fresh start, under its lock"},
    {{"content/art/Art.cpp", "mutex"}, "the lock of the pictures drawn once"},
    {{"content/art/Art.cpp", "made"}, "pictures drawn once: the same in every process"},
    {{"plugin/platforms/PxPlatform.h", "mc_this"}, "an object whose state is all static"},
};

struct PlainStatic {
    std::string file;
    int line = 0;
    std::string name;
};

bool isSource(const fs::path& path) {
    return path.extension() == ".h" || path.extension() == ".cpp";
}

// Not a holder, and not a function whose parameter has a default (an open bracket).
bool isPlainVariable(const std::string& type) {
    return type.find("ProcessStatic<") == std::string::npos &&
           std::count(type.begin(), type.end(), '(') == std::count(type.begin(), type.end(), ')');
}

// `static` (and `inline`) variables: not constexpr or const, not a function, not a holder.
std::vector<PlainStatic> plainStaticsIn(const fs::path& root, const fs::path& relative) {
    static const std::regex variable(
        R"(^\s*(?:inline\s+)?static\s+(?:inline\s+)?(?!constexpr\b|const\b|thread_local\b))"
        R"(([^;={]+?)\s+[*&]*(\w+)\s*(?:=[^;]*|\{[^;]*\})?;\s*(?://.*)?$)");
    std::vector<PlainStatic> found;
    std::ifstream in(root / relative);
    std::string text;
    std::smatch match;
    for (int line = 1; std::getline(in, text); ++line) {
        if (std::regex_match(text, match, variable) && isPlainVariable(match[1].str())) {
            found.push_back({relative.generic_string(), line, match[2].str()});
        }
    }
    return found;
}

std::vector<PlainStatic> allPlainStatics() {
    const fs::path root = CR_SOURCE_DIR;
    std::vector<PlainStatic> all;
    for (const char* layer : kLayers) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            if (entry.is_regular_file() && isSource(entry.path())) {
                auto found = plainStaticsIn(root, fs::relative(entry.path(), root));
                all.insert(all.end(), found.begin(), found.end());
            }
        }
    }
    return all;
}

TEST(MutableStaticTest, TheScanFindsPlainStatics) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const PlainStatic& found : allPlainStatics()) {
        seen.insert({found.file, found.name});
    }
    for (const auto& [where, reason] : kPlain) {
        EXPECT_TRUE(seen.count(where)) << where.first << " " << where.second << " (" << reason
                                       << ") is no longer there: take it off the list";
    }
}

TEST(MutableStaticTest, EveryOtherMutableStaticIsAProcessStatic) {
    for (const PlainStatic& found : allPlainStatics()) {
        EXPECT_TRUE(kPlain.count({found.file, found.name}))
            << found.file << ":" << found.line << " static " << found.name
            << " is not reset by a fresh start: make it an engine::ProcessStatic";
    }
}

} // namespace
