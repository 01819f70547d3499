/*
 * Splits and joins comma lists and converts single entries between text and numbers. The split and
 * join forms that return a new value wrap the two that fill a caller's storage, so the format
 * rules exist once. Both number readers run through parsed, which trims the text, checks how it
 * starts and accepts it only if all of it is a number; otherwise it logs a warning and yields 0.
 */
#include "game/progress/C_dbText.h"

#include "engine/base/Log.h"
#include "engine/base/NumberChars.h"

#include <array>
#include <cctype>
#include <charconv>
#include <system_error>

namespace {

constexpr char kSeparator = ',';

std::string_view trimmed(std::string_view text) {
    // The cast matters: isspace is undefined for negative values, which a plain char can have for
    // non-ASCII bytes.
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// fromChars takes a leading "-" but no "+"; a "+" is allowed before the number itself.
std::string_view withoutPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" and "++5" keep their plus and are then rejected. The length
    // test comes first because text[1] is read.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

// Only digits or a decimal point may start the number (no "inf" or "nan" words).
bool startsLikeNumber(std::string_view text) {
    // One minus is skipped for the check only, so "-5" and "-.5" pass and a lone "-" fails.
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    return !digits.empty() &&
           (std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.');
}

template <class T> T parsed(std::string_view text, const char* kind) {
    const std::string_view number = withoutPlus(trimmed(text));
    T value{};
    if (startsLikeNumber(number)) {
        const auto [end, error] =
            engine::fromChars(number.data(), number.data() + number.size(), value);
        // The conversion must also have used up the text: "12a" reads as 0 rather than 12, and so
        // does "85.5" as a whole number.
        if (error == std::errc{} && end == number.data() + number.size()) {
            return value;
        }
    }
    engine::Log::warning("saved progress: \"" + std::string(text) + "\" is not " + kind +
                         ", read as 0");
    return T{};
}

} // namespace

std::vector<std::string> C_dbText::f_Split(std::string_view _text) {
    return f_SplitAtLeast(_text, 0);
}

std::vector<std::string> C_dbText::f_SplitAtLeast(std::string_view _text, size_t _minCount) {
    std::vector<std::string> entries;
    f_SplitInto(_text, _minCount, entries);
    return entries;
}

// Entries already in the list are assigned over, so that their storage is reused.
void C_dbText::f_SplitInto(std::string_view _text, size_t _minCount,
                           std::vector<std::string>& _entries) {
    size_t count = 0;
    const auto add = [&](std::string_view _entry) {
        if (count < _entries.size()) {
            _entries[count].assign(_entry);
        } else {
            _entries.emplace_back(_entry);
        }
        ++count;
    };
    // An empty text skips the loop and has no entries, but an empty part counts: "3,,1" gives
    // three entries and "3," gives two, the last one empty.
    for (size_t start = 0; !_text.empty();) {
        const size_t end = _text.find(kSeparator, start);
        // For the last entry end is npos; the length is then larger than what remains, and substr
        // stops at the end of the text.
        add(_text.substr(start, end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    while (count < _minCount) {
        add("0");
    }
    // Drops what a longer earlier list left behind in the reused vector.
    _entries.resize(count);
}

std::string C_dbText::f_Join(const std::vector<std::string>& _entries) {
    std::string text;
    f_JoinInto(_entries, text);
    return text;
}

void C_dbText::f_JoinInto(const std::vector<std::string>& _entries, std::string& _text) {
    _text.clear();
    for (size_t i = 0; i < _entries.size(); ++i) {
        // The comma goes before each entry but the first; a trailing one would read back as an
        // extra empty entry.
        if (i > 0) {
            _text += kSeparator;
        }
        _text += _entries[i];
    }
}

int C_dbText::f_ToInt(std::string_view _text) {
    return parsed<int>(_text, "a whole number");
}

float C_dbText::f_ToFloat(std::string_view _text) {
    return parsed<float>(_text, "a number");
}

std::string C_dbText::f_ToText(float _value) {
    // Fixed notation at its shortest round-trip precision: no exponent, no trailing zeros.
    std::array<char, 64> buffer{};
    const auto [end, error] =
        engine::toCharsFixed(buffer.data(), buffer.data() + buffer.size(), _value);
    (void)error; // 64 characters hold every float in fixed notation
    // Only the part up to end is the number; the rest of the buffer is zero characters that must
    // not get into a record.
    return std::string(buffer.data(), end);
}
