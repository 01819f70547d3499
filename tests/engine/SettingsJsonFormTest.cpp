// The settings file's text is the JSON library's own dump, byte for byte, for every kind of
// text a file may hold: plain and multi-byte texts, the characters JSON escapes, and bytes
// that are not UTF-8 (each with the replacement the library writes).
#include "engine/storage/SettingsJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using engine::SettingsJson;
using engine::SettingsStore;

// Builds the expected text. The visit turns whichever kind a value holds into its JSON form, the
// replace handler keeps dump from throwing on bytes that are not UTF-8, and the newline is added
// by hand because dump ends without one.
std::string libraryDump(const SettingsStore::Values& values, int indent) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        document[key] = std::visit([](const auto& v) { return nlohmann::json(v); }, value);
    }
    return document.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

TEST(SettingsJsonFormTest, BothFormsAreTheLibrarysDumpByteForByte) {
    // Some literals are split in two because a hex escape takes every hex digit after it: "\x7Fb"
    // in one piece would be a single escape. The zero byte is appended as a counted string, since
    // a plain literal would end there.
    const struct {
        const char* name;
        std::string text;
    } texts[] = {
        {"plain", "9,0,0,0"},
        {"empty", ""},
        {"multi-byte", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x97"},
        {"delete character", "a\x7F"
                             "b"},
        {"quote and backslash", "say \"hi\" \\ there"},
        {"control characters", std::string("tab\tline\nnul", 12) + std::string(1, '\0') + "\x1F"},
        {"overlong", "a\xC0\x80z"},
        {"surrogate", "a\xED\xA0\x80z"},
        {"above U+10FFFF", "a\xF4\x90\x80\x80z"},
        {"cut short", "a\xE2\x82"},
        {"lone continuation", "\x80\xBF"
                              "ok"},
        {"lead without its bytes", "\xF0z"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        // The text stands between two integers, so a wrong comma or line break on either side of
        // it would show. The second integer is the lowest a 32-bit int holds.
        const SettingsStore::Values values{{"a", 7LL}, {"text", t.text}, {"z", -2147483648LL}};
        EXPECT_EQ(SettingsJson::serialise(values), libraryDump(values, 2));
        EXPECT_EQ(SettingsJson::serialise(values, SettingsJson::Form::Compact),
                  libraryDump(values, -1));
        // Keys go through the same escaping and replacement as values, so each text is tried as a
        // key too.
        const SettingsStore::Values asKey{{t.text, 1LL}};
        EXPECT_EQ(SettingsJson::serialise(asKey), libraryDump(asKey, 2));
    }
    EXPECT_EQ(SettingsJson::serialise({}), libraryDump({}, 2));
    EXPECT_EQ(SettingsJson::serialise({}, SettingsJson::Form::Compact), libraryDump({}, -1));
}

TEST(SettingsJsonFormTest, WritingIntoABufferGivesTheSameTextAndReplacesWhatItHeld) {
    const SettingsStore::Values values{{"ld", std::string("9,0,0")}, {"red", 3LL}};
    // Old content that was appended to, or only partly overwritten, would make the comparison
    // fail.
    std::string buffer = "left over from before";
    SettingsJson::serialiseInto(values, buffer);
    EXPECT_EQ(buffer, SettingsJson::serialise(values));
}

} // namespace
