/*
 * Writes a campaign as text lines and reads it back. read() hands each line to readLine(), which
 * splits the words after the first into key=value fields and lets the first word choose what they
 * fill. The first line that does not parse makes the whole result empty, so a caller gets a full
 * record or none. Race lines are written by RaceResult::recordLine() but read by raceOf(), so a
 * key changed in one must be changed in the other.
 */
#include "app/autopilot/CampaignRecord.h"

#include <charconv>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <string_view>

namespace app::autopilot {

namespace {

// stopOf() searches this list, so a Stop value left out of it could be written but not read back.
constexpr std::array<Stop, 5> kStops{Stop::Running, Stop::Done, Stop::GaveUp, Stop::Stalled,
                                     Stop::RaceLimit};

// The key=value words of a line after its first word.
using Fields = std::map<std::string, std::string, std::less<>>;

// Words without an equals sign are skipped, the first such sign splits key from value, and a
// repeated key keeps its last value.
Fields fieldsOf(std::istringstream& words) {
    Fields fields;
    for (std::string word; words >> word;) {
        const size_t equals = word.find('=');
        if (equals != std::string::npos) {
            fields[word.substr(0, equals)] = word.substr(equals + 1);
        }
    }
    return fields;
}

template <class T> bool parse(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: 12 passes, 12x stops at the x and fails, and so does an
    // empty text.
    return error == std::errc{} && end == text.data() + text.size();
}

template <class T> bool number(const Fields& fields, std::string_view key, T& value) {
    const auto found = fields.find(key);
    return found != fields.end() && parse(found->second, value);
}

// Wants kColors numbers between commas; a missing, malformed or surplus one makes the field fail.
bool ownedOf(const Fields& fields, std::array<int, kColors>& owned) {
    const auto found = fields.find("owned");
    if (found == fields.end()) {
        return false;
    }
    std::istringstream list(found->second);
    std::string part;
    for (int& count : owned) {
        if (!std::getline(list, part, ',') || !parse(part, count)) {
            return false;
        }
    }
    return !std::getline(list, part, ',');
}

std::optional<RaceResult> raceOf(const Fields& fields) {
    RaceResult race;
    const auto result = fields.find("result");
    if (result == fields.end() || (result->second != "win" && result->second != "lose")) {
        return std::nullopt;
    }
    race.win = result->second == "win";
    // The chain ends at the first key that is missing or malformed, and the half-filled race is
    // then dropped.
    const bool ok = number(fields, "level", race.level) && number(fields, "stars", race.stars) &&
                    number(fields, "crystals", race.crystals) &&
                    number(fields, "frames", race.frames) && number(fields, "car", race.car) &&
                    number(fields, "lives", race.lives) &&
                    number(fields, "crashes", race.crashes) && ownedOf(fields, race.owned) &&
                    number(fields, "next", race.nextCarPrice);
    return ok ? std::optional(race) : std::nullopt;
}

std::optional<Stop> stopOf(const Fields& fields) {
    const auto reason = fields.find("reason");
    for (const Stop stop : kStops) {
        if (reason != fields.end() && reason->second == stopName(stop)) {
            return stop;
        }
    }
    return std::nullopt;
}

// Reads one line into the record; false when it is not one of the record's lines.
bool readLine(const std::string& line, CampaignRecord& record, bool& ended) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    const Fields fields = fieldsOf(words);
    if (kind == "seed") {
        return number(fields, "value", record.seed);
    }
    if (kind == "race") {
        const auto race = raceOf(fields);
        if (race) {
            record.races.push_back(*race);
        }
        return race.has_value();
    }
    if (kind == "buy") {
        // The entry is added before its numbers are read; if one fails, read() throws the whole
        // record away, half-filled entry included.
        Purchase& last = record.purchases.emplace_back();
        return number(fields, "car", last.car) && number(fields, "races", last.racesBefore) &&
               number(fields, "won", last.levelsWon);
    }
    if (kind == "train") {
        Training& last = record.trainings.emplace_back();
        return number(fields, "car", last.car) && number(fields, "skill", last.skill) &&
               number(fields, "races", last.racesBefore);
    }
    if (kind == "end") {
        const auto stop = stopOf(fields);
        ended = stop.has_value() && number(fields, "level", record.stopLevel);
        record.stop = stop.value_or(Stop::Running);
        return ended;
    }
    return false;
}

} // namespace

const char* stopName(Stop stop) {
    switch (stop) {
    case Stop::Running:
        return "running";
    case Stop::Done:
        return "done";
    case Stop::GaveUp:
        return "gave-up";
    case Stop::Stalled:
        return "stalled";
    case Stop::RaceLimit:
        return "race-limit";
    }
    return "running";
}

void CampaignRecord::write(std::ostream& out) const {
    out << "seed value=" << seed << "\n";
    for (const RaceResult& race : races) {
        out << race.recordLine() << "\n";
    }
    for (const Purchase& buy : purchases) {
        out << "buy car=" << buy.car << " races=" << buy.racesBefore << " won=" << buy.levelsWon
            << "\n";
    }
    for (const Training& train : trainings) {
        out << "train car=" << train.car << " skill=" << train.skill
            << " races=" << train.racesBefore << "\n";
    }
    // This line must stay last, as read() refuses whatever follows it, even a blank line.
    out << "end reason=" << stopName(stop) << " level=" << stopLevel << "\n";
}

std::optional<CampaignRecord> CampaignRecord::read(std::istream& in) {
    CampaignRecord record;
    bool ended = false;
    for (std::string line; std::getline(in, line);) {
        if (ended || !readLine(line, record, ended)) {
            return std::nullopt;
        }
    }
    // Text cut off before its end line gives no record, however many races were read.
    return ended ? std::optional(record) : std::nullopt;
}

} // namespace app::autopilot
