#pragma once
// Reading and writing the list texts of the saved progress ("a,b,c"). The stored file
// can be edited by a player or damaged on disk, so a short list is padded with "0"
// entries and a text that is not a number reads as 0 with a warning in the log.
#include <string>
#include <string_view>
#include <vector>

class C_dbText {
public:
    C_dbText() = delete;

    // The entries between the ","; an empty text has none.
    static std::vector<std::string> f_Split(std::string_view _text);
    // The entries of _text, padded with "0" up to _minCount.
    static std::vector<std::string> f_SplitAtLeast(std::string_view _text, size_t _minCount);
    // The same into _entries, whose storage is reused: short entries need no new memory.
    static void f_SplitInto(std::string_view _text, size_t _minCount,
                            std::vector<std::string>& _entries);
    static std::string f_Join(const std::vector<std::string>& _entries);
    // The same into _text, whose storage is reused.
    static void f_JoinInto(const std::vector<std::string>& _entries, std::string& _text);

    // Whole-number text (optional sign, surrounding blanks allowed); anything else is 0.
    static int f_ToInt(std::string_view _text);
    // Decimal text with an optional fraction and exponent; anything else is 0.
    static float f_ToFloat(std::string_view _text);
    // The shortest decimal text that reads back as the same number ("85", "85.5").
    static std::string f_ToText(float _value);
};
