// Every mutable static of the code is a ProcessStatic, so a fresh start resets it: a
// plain `static` variable (a class field or a function's local) or a mutable variable at
// namespace scope fails these tests unless it is one of the few listed here with the
// reason it needs no reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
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
    {{"engine/base/MainThreadQueue.cpp", "spare"}, "empty storage between two drains"},
    {{"engine/base/RecycledMemory.cpp", "s_lists"},
     "free storage for the real process: nothing a fresh start could see"},
    {{"engine/base/Log.cpp", "s"}, "the capture is emptied by a fresh start, under its lock"},
    {{"content/art/Art.cpp", "mutex"}, "the lock of the pictures drawn once"},
    {{"content/art/Art.cpp", "made"}, "pictures drawn once: the same in every process"},
    {{"plugin/platforms/PxPlatform.h", "mc_this"}, "an object whose state is all static"},
    {{"engine/render/Image.cpp", "s_nextId"},
     "image ids stay unique for the real process: texture caches key on them"},
    {{"engine/storage/ReplacedFile.cpp", "g_tempNumber"},
     "temporary file names stay unique for the real process"},
    {{"app/web/main.cpp", "g_game"}, "the page's one game: a page never starts afresh"},
    {{"app/web/main.cpp", "g_state"}, "the text last handed to the page's script"},
    {{"app/web/main.cpp", "g_options"}, "the page address's options, kept to play again"},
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

// A source line without its comments, and with empty string and character literals, so
// that the braces left are the code's. Block comments and raw strings go on across lines.
class CodeLines {
public:
    std::string strip(const std::string& line) {
        std::string code;
        for (size_t i = 0; i < line.size();) {
            i = m_rawEnd.empty() && !m_inComment ? copyCode(line, i, code) : skipOpen(line, i);
        }
        return code;
    }

private:
    // Past the end of the open comment or raw string, or the end of the line.
    size_t skipOpen(const std::string& line, size_t i) {
        const std::string& end = m_inComment ? kCommentEnd : m_rawEnd;
        const size_t at = line.find(end, i);
        if (at == std::string::npos) {
            return line.size();
        }
        m_inComment = false;
        m_rawEnd.clear();
        return at + end.size();
    }
    size_t copyCode(const std::string& line, size_t i, std::string& code) {
        const char c = line[i];
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (c == '/' && next == '/') {
            return line.size();
        }
        if (c == '/' && next == '*') {
            m_inComment = true;
            return i + 2;
        }
        if (c == 'R' && next == '"' && (i == 0 || !isWord(line[i - 1]))) {
            const size_t open = line.find('(', i + 2);
            m_rawEnd = ")" + line.substr(i + 2, open - i - 2) + "\"";
            code += "\"\"";
            return open == std::string::npos ? line.size() : open + 1;
        }
        if (c == '"' || (c == '\'' && (i == 0 || !std::isxdigit(uchar(line[i - 1]))))) {
            code += {c, c};
            return endOfLiteral(line, i + 1, c);
        }
        code += c;
        return i + 1;
    }
    static size_t endOfLiteral(const std::string& line, size_t i, char quote) {
        while (i < line.size() && line[i] != quote) {
            i += line[i] == '\\' ? 2 : 1;
        }
        return i + 1;
    }
    static unsigned char uchar(char c) { return static_cast<unsigned char>(c); }
    static bool isWord(char c) { return std::isalnum(uchar(c)) || c == '_'; }

    inline static const std::string kCommentEnd = "*/";
    bool m_inComment = false;
    std::string m_rawEnd; // while inside a raw string
};

// Which blocks are open at a point of a file: only namespaces (and extern "C") means
// namespace scope.
class Scopes {
public:
    bool atNamespaceScope() const {
        return std::all_of(m_open.begin(), m_open.end(), [](bool ns) { return ns; });
    }
    void follow(const std::string& code) {
        static const std::regex opensNamespace(
            R"((^|[;{}\s])(namespace(\s+[\w:]+)?|extern\s*"")\s*$)");
        size_t statement = 0;
        for (size_t i = 0; i < code.size(); ++i) {
            if (code[i] == '{') {
                m_open.push_back(
                    std::regex_search(code.substr(statement, i - statement), opensNamespace));
            } else if (code[i] == '}' && !m_open.empty()) {
                m_open.pop_back();
            }
            if (code[i] == '{' || code[i] == '}' || code[i] == ';') {
                statement = i + 1;
            }
        }
    }

private:
    std::vector<bool> m_open; // one per open block: whether it is a namespace
};

// `static` (and `inline`) variables anywhere, and variables at namespace scope: not
// constexpr or const, not a function, not a holder.
std::vector<PlainStatic> plainStaticsIn(const fs::path& root, const fs::path& relative) {
    static const std::regex variable(
        R"(^\s*(?:inline\s+)?static\s+(?:inline\s+)?(?!constexpr\b|const\b|thread_local\b))"
        R"(([^;={]+?)\s+[*&]*(\w+)\s*(?:=[^;]*|\{[^;]*\})?;\s*$)");
    static const std::regex namespaceVariable(
        R"(^\s*(?:inline\s+)?(?!(?:inline|constexpr|const|extern|static|thread_local|using|typedef|)"
        R"(template|friend|class|struct|enum|union|namespace|return|static_assert)\b))"
        R"(([A-Za-z_][\w:<>,\s*&]*?)\s+[*&]*(\w+)\s*(?:=[^;]*|\{[^;]*\})?;\s*$)");
    std::vector<PlainStatic> found;
    std::ifstream in(root / relative);
    CodeLines lines;
    Scopes scopes;
    std::string text;
    std::smatch match;
    for (int line = 1; std::getline(in, text); ++line) {
        const std::string code = lines.strip(text);
        if ((std::regex_match(code, match, variable) ||
             (scopes.atNamespaceScope() && std::regex_match(code, match, namespaceVariable))) &&
            isPlainVariable(match[1].str())) {
            found.push_back({relative.generic_string(), line, match[2].str()});
        }
        scopes.follow(code);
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
            << found.file << ":" << found.line << " " << found.name
            << " is not reset by a fresh start: make it an engine::ProcessStatic";
    }
}

} // namespace
