#pragma once
// Pieces of JSON text appended to a buffer the caller keeps, byte for byte as the JSON
// library writes them (texts that are not UTF-8 get U+FFFD for the bytes it cannot
// hold): files written often are built without asking the heap for memory each time.
#include <string>
#include <string_view>

namespace engine {

class JsonText {
public:
    JsonText() = delete;

    // True when the text goes into JSON as it stands: valid UTF-8 with no character that
    // JSON escapes (quote, backslash, control characters).
    static bool plain(std::string_view text);
    // The text in double quotes, escaped as JSON needs.
    static void appendString(std::string& out, std::string_view text);
    static void appendInteger(std::string& out, long long value);
};

} // namespace engine
