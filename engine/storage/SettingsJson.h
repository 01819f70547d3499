#pragma once
// The on-disk form of the settings: one JSON object of key -> integer or text. Integers
// must fit 32 bits; any other value makes the whole file unusable.
#include "engine/storage/SettingsStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SettingsJson {
public:
    // Indented, one key a line, is how the game writes its files; compact, without any
    // spaces, is the smallest form.
    enum class Form { Indented, Compact };

    // The values in the text; empty, with what is wrong in `problem`, when the text is not
    // a settings file.
    static std::optional<SettingsStore::Values> parse(std::string_view text, std::string& problem);
    // Bytes of a text that are not UTF-8 are written as U+FFFD, since JSON cannot hold them.
    static std::string serialise(const SettingsStore::Values& values, Form form = Form::Indented);
    // The same text into `out`, which keeps its storage: a store that saves often writes
    // into one buffer without asking the heap for memory each time.
    static void serialiseInto(const SettingsStore::Values& values, std::string& out,
                              Form form = Form::Indented);
};

} // namespace engine
