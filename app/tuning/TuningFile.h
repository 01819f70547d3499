#pragma once
// A designer's tuning of the game's balance numbers as a JSON file: any of the numbers of
// C_Balance, by key, over the designed ones; keys left out keep their designed values.
// Every key is checked: an unknown key, a value of the wrong type or outside its range
// refuses the whole file with a message that names the key ("cars[3].price: must be a
// whole number from 0 to 100000"). The defaults file holds every key with its designed
// value, so that a designer starts from the real numbers; read back it changes nothing.
#include "game/progress/C_Balance.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

namespace app::tuning {

class TuningFile {
public:
    // The largest tuning file read (the defaults file takes a few tens of kilobytes).
    static constexpr size_t kMaxBytes = 1024 * 1024;

    // The designed numbers with the text's numbers over them, or why the text is refused
    // ("tuning: " and the key's path first).
    static std::variant<C_Balance::Numbers, std::string> parse(std::string_view text);
    // The same for a file, read only when it is a regular file of at most kMaxBytes.
    static std::variant<C_Balance::Numbers, std::string> load(const std::filesystem::path& path);
    // Every key with its value, as a tuning file.
    static std::string write(const C_Balance::Numbers& numbers);
    // Writes that file whole and renames it into place (a link or anything but a regular
    // file at the name is refused); false, with why on err, when it cannot.
    static bool save(const std::filesystem::path& path, const C_Balance::Numbers& numbers,
                     std::ostream& err);
    // The keys, their ranges and meanings, as the rows of a Markdown table.
    static std::string keysTable();
};

} // namespace app::tuning
