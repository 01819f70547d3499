/*
 * Reads, checks and writes the game's balance numbers as JSON. Each record type has one table of
 * Field entries, and the same tables drive reading, writing and the Markdown list of keys, so a
 * key added to a table appears in all three. Reading starts from the designed numbers, overwrites
 * just the keys present and stops at the first error, naming the path of the value at fault. The
 * tables are function-local statics that refer to each other through spans, so they must stay
 * unchanged once built.
 */
#include "app/tuning/TuningFile.h"

#include "engine/storage/PosixFileSystemOps.h"
#include "engine/storage/RegularFile.h"
#include "engine/storage/ReplacedFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <system_error>
#include <type_traits>
#include <vector>

namespace app::tuning {

namespace {

using Json = nlohmann::ordered_json;
using Error = std::optional<std::string>;

// One key of an object of the file: how its value is read into the record, written from
// it and listed in the keys table.
template <class T> struct Field {
    std::string_view key;
    // Gets the full path of the value itself, for error texts, and returns no error when the value
    // was taken.
    std::function<Error(const Json&, T&, const std::string& path)> read;
    std::function<Json(const T&)> write;
    // Gets the path of the enclosing object, unlike `read`, and joins its own key to it.
    std::function<void(std::string& rows, const std::string& path)> describe;
};

// The root object has an empty path, so its keys get no leading dot: "cars" at the top, but
// "cars[1].price" further down.
std::string join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// The texts go into the Markdown row as they are, so a vertical bar in one of them would split its
// cell.
std::string row(const std::string& path, const std::string& range, std::string_view about) {
    return "| `" + path + "` | " + range + " | " + std::string(about) + " |\n";
}

// Takes integers only, so 5.0 is refused. `value` may be set even when the result is false, so
// callers use it only on true. `high` must not be negative, as it is compared unsigned.
bool wholeIn(const Json& json, long long low, long long high, long long& value) {
    // Comes first because is_number_integer() is true for unsigned numbers as well. Comparing
    // before the conversion keeps a number above the signed range from turning negative.
    if (json.is_number_unsigned()) {
        const auto number = json.get<uint64_t>();
        if (number > static_cast<uint64_t>(high)) {
            return false;
        }
        value = static_cast<long long>(number);
    } else if (json.is_number_integer()) {
        value = json.get<int64_t>();
    } else {
        return false;
    }
    return value >= low && value <= high;
}

std::string wholeRange(int low, int high) {
    return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

// A leaf: one value checked by `take`, refused with "must be " and its range.
template <class T>
Field<T> leaf(std::string_view key, const std::string& range, std::string_view about,
              std::function<bool(const Json&, T&)> take, std::function<Json(const T&)> write) {
    // The lambdas copy `take`, `range`, `key` and `about`, since they outlive this call. `key` and
    // `about` are views, so the text behind them must last as long as the field; the tables pass
    // literals.
    return {key,
            [take, range](const Json& json, T& into, const std::string& path) -> Error {
                if (take(json, into)) {
                    return std::nullopt;
                }
                return path + ": must be " + range;
            },
            std::move(write),
            [key, range, about](std::string& rows, const std::string& path) {
                rows += row(join(path, key), range, about);
            }};
}

// Binds a key to an int member through a member pointer, with both bounds included. The member is
// written only once the value has passed, and the narrowing to int loses nothing because the
// bounds are ints themselves.
template <class T>
Field<T> whole(std::string_view key, int T::*member, int low, int high, std::string_view about) {
    return leaf<T>(
        key, wholeRange(low, high), about,
        [=](const Json& json, T& into) {
            long long value = 0;
            if (!wholeIn(json, low, high, value)) {
                return false;
            }
            into.*member = static_cast<int>(value);
            return true;
        },
        [=](const T& from) { return Json(from.*member); });
}

// A float as the shortest decimal text that reads back as the same float, so that the
// defaults file shows -0.15 rather than the double nearest to the float.
Json realJson(float value) {
    // Whole values are written as integers, so 10000 does not come out as 10000.0. The size limit
    // keeps the conversion to long long within range.
    if (value == std::trunc(value) && std::fabs(value) < 1e9f) {
        return Json(static_cast<long long>(value));
    }
    std::array<char, 32> text{};
    // Tries one digit more each time until the text reads back as the same float: for -0.15f,
    // "-0.1" fails and "-0.15" matches. The digit limit also ends the loop for a value that never
    // compares equal.
    for (int digits = 1;; ++digits) { // at most 9 digits tell every float apart
        std::snprintf(text.data(), text.size(), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text.data(), nullptr) == value || digits >= 9) {
            return Json::parse(text.data());
        }
    }
}

template <class T>
Field<T> real(std::string_view key, float T::*member, float low, float high,
              std::string_view about) {
    const std::string range =
        "a number from " + realJson(low).dump() + " to " + realJson(high).dump();
    return leaf<T>(
        key, range, about,
        [=](const Json& json, T& into) {
            if (!json.is_number()) {
                return false;
            }
            const auto value = json.get<double>();
            // Compares as double, before the conversion to float, so a value just past a bound
            // cannot be rounded back onto it and accepted.
            if (!(value >= low && value <= high)) {
                return false;
            }
            into.*member = static_cast<float>(value);
            return true;
        },
        [=](const T& from) { return realJson(from.*member); });
}

template <class T, size_t N>
Field<T> wholeList(std::string_view key, std::array<int, N> T::*member, int low, int high,
                   std::string_view about) {
    const std::string range = "a list of " + std::to_string(N) + " whole numbers from " +
                              std::to_string(low) + " to " + std::to_string(high);
    return leaf<T>(
        key, range, about,
        [=](const Json& json, T& into) {
            // The length has to match exactly; unlike the rows of a table, entries cannot be left
            // out.
            if (!json.is_array() || json.size() != N) {
                return false;
            }
            // Collected aside, so that a bad entry late in the list leaves the member as it was.
            std::array<int, N> values{};
            for (size_t i = 0; i < N; ++i) {
                long long value = 0;
                if (!wholeIn(json[i], low, high, value)) {
                    return false;
                }
                values[i] = static_cast<int>(value);
            }
            into.*member = values;
            return true;
        },
        [=](const T& from) { return Json(from.*member); });
}

// A set of small numbers kept as bits: a list of different whole numbers, at least one.
template <class T>
Field<T> bitList(std::string_view key, uint32_t T::*member, int count, std::string_view about) {
    const std::string range = "a list of 1 to " + std::to_string(count) +
                              " different whole numbers from 0 to " + std::to_string(count - 1);
    return leaf<T>(
        key, range, about,
        [=](const Json& json, T& into) {
            if (!json.is_array() || json.empty()) {
                return false;
            }
            uint32_t bits = 0;
            for (const Json& entry : json) {
                long long value = 0;
                // The range check has to run first, since it keeps the shift within the mask; the
                // second test then refuses a number that is already in the list.
                if (!wholeIn(entry, 0, count - 1, value) || (bits >> value & 1u) != 0) {
                    return false;
                }
                bits |= 1u << value;
            }
            into.*member = bits;
            return true;
        },
        [=](const T& from) {
            Json list = Json::array();
            for (int k = 0; k < count; ++k) {
                if ((from.*member >> k & 1u) != 0) {
                    list.push_back(k);
                }
            }
            return list;
        });
}

// The result points into the table itself and is null for an unknown key.
template <class T> const Field<T>* find(std::span<const Field<T>> fields, std::string_view key) {
    for (const Field<T>& field : fields) {
        if (field.key == key) {
            return &field;
        }
    }
    return nullptr;
}

// Walks the keys of the file, not those of the table, so a key left out keeps the value `into`
// came with. An error part way leaves the earlier keys already written, which is why parse() works
// on its own copy and drops it on failure.
template <class T>
Error readObject(std::span<const Field<T>> fields, const Json& json, T& into,
                 const std::string& path) {
    if (!json.is_object()) {
        return (path.empty() ? std::string("the file") : path) + ": must be an object { ... }";
    }
    for (const auto& [key, value] : json.items()) {
        const Field<T>* field = find(fields, key);
        if (!field) {
            // Lists the keys that are valid at this level, so a misspelt one can be put right from
            // the message alone.
            std::string known;
            for (const Field<T>& each : fields) {
                known += (known.empty() ? "" : ", ") + std::string(each.key);
            }
            return join(path, key) + ": unknown key (known here: " + known + ")";
        }
        if (Error error = field->read(value, into, join(path, key))) {
            return error;
        }
    }
    return std::nullopt;
}

// The ordered JSON type keeps insertion order, so the file lists its keys in the order of the
// table.
template <class T> Json writeObject(std::span<const Field<T>> fields, const T& from) {
    Json object = Json::object();
    for (const Field<T>& field : fields) {
        object[std::string(field.key)] = field.write(from);
    }
    return object;
}

template <class T>
void describeObject(std::span<const Field<T>> fields, std::string& rows, const std::string& path) {
    for (const Field<T>& field : fields) {
        field.describe(rows, path);
    }
}

// An object nested under a key, read into one element of an array of the record and then
// checked as a whole.
template <class T, class Part, size_t N>
Field<T> nested(std::string_view key, std::array<Part, N> T::*member, size_t index,
                std::span<const Field<Part>> fields,
                std::type_identity_t<std::function<Error(const Part&, const std::string&)>> check) {
    return {key,
            [=](const Json& json, T& into, const std::string& path) -> Error {
                Part& target = (into.*member)[index];
                if (Error error = readObject(fields, json, target, path)) {
                    return error;
                }
                // Runs after all keys are read, on the merged result: a file that changes only
                // "trainings" is checked together with the value and step already there.
                return check(target, path);
            },
            [=](const T& from) { return writeObject(fields, (from.*member)[index]); },
            [=](std::string& rows, const std::string& path) {
                describeObject(fields, rows, join(path, key));
            }};
}

// A list of objects, one per row of a table; rows left out keep their values.
template <class T, class Row, size_t N>
Field<T> table(std::string_view key, std::array<Row, N> T::*member,
               std::span<const Field<Row>> fields, std::string_view rowName) {
    return {key,
            [=](const Json& json, T& into, const std::string& path) -> Error {
                // Rows are matched by position and a longer list is refused. To change only the
                // second row, the first is given as an empty object: [{}, {"price": 10}].
                if (!json.is_array() || json.size() > N) {
                    return path + ": must be a list of at most " + std::to_string(N) +
                           " objects, one per " + std::string(rowName);
                }
                for (size_t i = 0; i < json.size(); ++i) {
                    const std::string at = path + "[" + std::to_string(i) + "]";
                    if (Error error = readObject(fields, json[i], (into.*member)[i], at)) {
                        return error;
                    }
                }
                return std::nullopt;
            },
            [=](const T& from) {
                Json list = Json::array();
                for (const Row& each : from.*member) {
                    list.push_back(writeObject(fields, each));
                }
                return list;
            },
            [=](std::string& rows, const std::string& path) {
                // All rows share the same keys, so they are described once under "[i]" rather than
                // per row.
                describeObject(fields, rows, join(path, key) + "[i]");
            }};
}

using Skill = C_Balance::Skill;
using Car = C_Balance::Car;
using Level = C_Balance::Level;
using Numbers = C_Balance::Numbers;

// A skill's key in the file, its lowest start value and the full length of its bar in the
// garage, which its trained maximum (value + step x trainings) stays within.
struct SkillKey {
    std::string_view key;
    int lowest;
    int full;
    std::string_view about;
};
// The position in this array is also the index into a car's mm_skills, so the order matters beyond
// the look of the file.
constexpr std::array<SkillKey, C_Enums::kCarSkillCount> kSkillKeys{{
    {"speed", 40, 250, "top speed"},
    {"acceleration", 1, 102, "acceleration"},
    {"braking", 1, 254, "braking"},
    {"sideChange", 1, 100, "side-change speed"},
}};
constexpr int kMostTrainings = 50;

// One table per skill, because the bounds differ between skills. They are built on the first call
// and live to the end of the program, so spans of them can be kept. `index` must be below
// kCarSkillCount.
const std::vector<Field<Skill>>& skillFields(size_t index) {
    static const auto all = [] {
        std::array<std::vector<Field<Skill>>, C_Enums::kCarSkillCount> fields;
        for (size_t i = 0; i < kSkillKeys.size(); ++i) {
            const SkillKey& skill = kSkillKeys[i];
            fields[i] = {
                whole<Skill>("value", &Skill::m_value, skill.lowest, skill.full,
                             "the skill's value before any training"),
                whole<Skill>("step", &Skill::m_step, 0, skill.full, "what one training adds"),
                whole<Skill>("trainings", &Skill::m_trainings, 0, kMostTrainings,
                             "how many trainings the skill takes"),
            };
        }
        return fields;
    }();
    return all[index];
}

// Each number can be within its own range while the total is not: a speed of 200 with step 10 and
// 6 trainings reaches 260, above the full 250, and is refused.
Error checkSkill(size_t index, const Skill& skill, const std::string& path) {
    const long long most = static_cast<long long>(skill.m_value) +
                           static_cast<long long>(skill.m_step) * skill.m_trainings;
    if (most <= kSkillKeys[index].full) {
        return std::nullopt;
    }
    return path + ": value + step x trainings is " + std::to_string(most) + ", must be at most " +
           std::to_string(kSkillKeys[index].full) + " (the full length of the skill's bar)";
}

constexpr int kMostPrice = 100000;

const std::vector<Field<Car>>& carFields() {
    static const auto fields = [] {
        std::vector<Field<Car>> list{
            whole<Car>("lives", &Car::m_lives, 1, 5, "lives at the start of a race"),
            whole<Car>("price", &Car::m_price, 0, kMostPrice,
                       "crystals of each colour the car costs (the first car is always open)"),
            whole<Car>("trainingPrice", &Car::m_trainingPrice, 0, kMostPrice,
                       "crystals one training step of any of its skills costs"),
        };
        for (size_t i = 0; i < kSkillKeys.size(); ++i) {
            // Adds one nested object per skill after the plain keys. `i` is captured by value
            // because the check runs long after this loop has ended.
            list.push_back(nested<Car>(kSkillKeys[i].key, &Car::mm_skills, i,
                                       std::span(skillFields(i)),
                                       [i](const Skill& skill, const std::string& path) {
                                           return checkSkill(i, skill, path);
                                       }));
        }
        return list;
    }();
    return fields;
}

const std::vector<Field<Level>>& levelFields() {
    static const std::vector<Field<Level>> fields{
        real<Level>("length", &Level::m_length, 1.0f, 10000.0f,
                    "the level's length in world units (the road moves 4.7 a second at speed 250)"),
        real<Level>("nextCarBelow", &Level::m_nextCarBelow, -5.0f, 5.0f,
                    "the next bot car enters once the last one is below this height (the view's "
                    "centre is 0, its top edge 1 to 2.5): higher is denser traffic"),
        whole<Level>("carsOnRoad", &Level::m_carsOnRoad, 1, 2, "bot cars on the road at most"),
        bitList<Level>("botCars", &Level::m_botCarKinds, C_Balance::kBotCarKinds,
                       "the bot-car models that come"),
        whole<Level>("itemShare", &Level::m_itemShare, 0, 66,
                     "of 66 bot cars (1.1 x the 60 levels), this many carry crystals or diamonds "
                     "(64: 969 in 1000)"),
        wholeList<Level>("moreItemsBelow", &Level::mm_moreItemsBelow, 0, C_Balance::kItemRollRange,
                         "a car with items carries one, and one more for each of these that a "
                         "draw of 0 to 1099 stays below (up to 8)"),
        whole<Level>("diamondChance", &Level::m_diamondChance, 0, 100,
                     "per cent of the items that are diamonds rather than crystals"),
    };
    return fields;
}

// Calling carFields() and levelFields() here builds those tables before the spans to them are
// taken.
const std::vector<Field<Numbers>>& rootFields() {
    static const std::vector<Field<Numbers>> fields{
        table<Numbers, Car>("cars", &Numbers::mm_cars, carFields(), "car, in garage order"),
        table<Numbers, Level>("levels", &Numbers::mm_levels, levelFields(), "level, in order"),
        whole<Numbers>("crystalsPerPickup", &Numbers::m_cristalsPerPickup, 1, 1000,
                       "crystals one collected crystal is worth"),
    };
    return fields;
}

// An object or list of plain values on one line: {"value": 80, "step": 5}, [0, 1, 2].
std::string oneLine(const Json& json) {
    // Expects an object or a list whose entries are all plain; pretty() checks that first. An
    // empty one comes out as {} or [].
    std::string out = json.is_object() ? "{" : "[";
    for (auto it = json.begin(); it != json.end(); ++it) {
        out += it == json.begin() ? "" : ", ";
        // key() may be asked only of an object's iterator, hence the test. Dumping the key as JSON
        // adds its quotes and escapes.
        out += json.is_object() ? Json(it.key()).dump() + ": " : "";
        out += it->dump();
    }
    return out + (json.is_object() ? "}" : "]");
}

// Objects and lists that hold objects over several lines, the others on one.
void pretty(const Json& json, std::string& out, int indent) {
    // Also true for an empty list or object, which therefore stays on one line. A level holds
    // lists, so it is spread out while each of its lists takes a single line.
    const bool flat = std::none_of(json.begin(), json.end(),
                                   [](const Json& each) { return each.is_structured(); });
    if (!json.is_structured() || flat) {
        out += json.is_structured() ? oneLine(json) : json.dump();
        return;
    }
    const std::string inner(static_cast<size_t>(indent + 2), ' ');
    out += json.is_object() ? "{\n" : "[\n";
    size_t left = json.size();
    for (auto it = json.begin(); it != json.end(); ++it) {
        out += inner;
        if (json.is_object()) {
            out += Json(it.key()).dump() + ": ";
        }
        pretty(*it, out, indent + 2);
        // `left` counts down to zero on the last entry, which gets no comma, as JSON requires.
        out += --left ? ",\n" : "\n";
    }
    out += std::string(static_cast<size_t>(indent), ' ') + (json.is_object() ? "}" : "]");
}

constexpr int kMostDepth = 8;

// The text as JSON; a key twice in one object, or nesting deeper than any tuning has, is
// refused rather than read with one of its values dropped.
std::variant<Json, std::string> parseJson(std::string_view text) {
    // One set of keys for each object or list that is open, innermost last, so the same key in two
    // different objects is no duplicate.
    std::vector<std::set<std::string>> keys;
    std::string problem;
    auto seen = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start ||
            event == Json::parse_event_t::array_start) {
            // The outermost value has depth 0, so eight levels pass and the ninth is refused. The
            // tables need four: the file, "cars", a car and a skill.
            if (depth >= kMostDepth && problem.empty()) {
                problem = "nested deeper than " + std::to_string(kMostDepth) + " levels";
            }
            keys.emplace_back();
            // Returning false makes the parser discard this value instead of building it. Parsing
            // goes on, but `problem` keeps its first text and the result is refused below.
            return problem.empty();
        }
        if (event == Json::parse_event_t::object_end || event == Json::parse_event_t::array_end) {
            keys.pop_back();
        } else if (event == Json::parse_event_t::key && !keys.empty() &&
                   !keys.back().insert(parsed.get<std::string>()).second && problem.empty()) {
            problem = "the key \"" + parsed.get<std::string>() + "\" appears twice in one object";
        }
        return true;
    };
    try {
        Json json = Json::parse(text.begin(), text.end(), seen);
        // The text can be well-formed JSON and still be refused, so this is checked although
        // parse() did not throw.
        if (!problem.empty()) {
            return problem;
        }
        return json;
    } catch (const Json::exception& e) {
        const std::string what = e.what();
        // The library starts its messages with a bracketed identifier; only the readable part
        // after it is kept.
        const size_t start = what.find("] ");
        return "not valid JSON: " + (start == std::string::npos ? what : what.substr(start + 2));
    }
}

} // namespace

std::variant<C_Balance::Numbers, std::string> TuningFile::parse(std::string_view text) {
    auto json = parseJson(text);
    if (const std::string* problem = std::get_if<std::string>(&json)) {
        return "tuning: " + *problem;
    }
    // Starting from the designed numbers lets a file hold only what it changes: {} is valid and
    // gives them unaltered.
    Numbers numbers = C_Balance::f_Designed();
    if (Error error = readObject(std::span(rootFields()), std::get<Json>(json), numbers, "")) {
        return "tuning: " + *error;
    }
    return numbers;
}

std::variant<C_Balance::Numbers, std::string> TuningFile::load(const std::filesystem::path& path) {
    std::string text;
    // A nonzero result is an error code. Only for EFBIG is the size limit added, as it explains
    // the refusal.
    if (const int error = engine::RegularFile::read(path, kMaxBytes, text)) {
        return "tuning: " + path.string() + " " + engine::RegularFile::describe(error) +
               (error == EFBIG ? " (at most " + std::to_string(kMaxBytes) + " bytes)" : "");
    }
    return parse(text);
}

// Writes every key of the tables, including those that equal the designed values, so the result is
// a complete file.
std::string TuningFile::write(const C_Balance::Numbers& numbers) {
    std::string out;
    pretty(writeObject(std::span(rootFields()), numbers), out, 0);
    return out + "\n";
}

bool TuningFile::save(const std::filesystem::path& path, const C_Balance::Numbers& numbers,
                      std::ostream& err) {
    // Checked before anything is written, so a path that is refused here is left untouched.
    if (const int error = engine::RegularFile::check(path)) {
        err << "cannot write " << path.string() << ": it " << engine::RegularFile::describe(error)
            << "\n";
        return false;
    }
    engine::PosixFileSystemOps ops;
    constexpr mode_t kFileMode = 0666; // as a plain create under the user's umask
    // A result that holds something is a failure, carrying the step that failed and its error
    // code, and both go into the message.
    if (const auto failure = engine::ReplacedFile::write(ops, path, write(numbers), kFileMode)) {
        err << "cannot write " << path.string() << ": cannot " << failure->action << " ("
            << std::generic_category().message(failure->error) << ")\n";
        return false;
    }
    return true;
}

// Built from the tables that parse() uses, so the ranges listed are the ones enforced.
std::string TuningFile::keysTable() {
    std::string rows = "| Key | Value | Meaning |\n|---|---|---|\n";
    describeObject(std::span(rootFields()), rows, "");
    return rows;
}

} // namespace app::tuning
