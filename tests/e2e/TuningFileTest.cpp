// A designer's tuning file: what it changes, what it refuses (with the key named), and the
// defaults file that reads back as the designed game.
#include "app/tuning/TuningFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

using app::tuning::TuningFile;
using Numbers = C_Balance::Numbers;

namespace {

namespace fs = std::filesystem;

// A refused text is recorded as a test failure with the parser's message, and the designed numbers
// are returned so that the caller can go on comparing. get_if gives null when the result holds
// Numbers, so the std::get at the end cannot throw.
Numbers parsed(const std::string& text) {
    auto result = TuningFile::parse(text);
    if (const std::string* problem = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << *problem << "\nin " << text;
        return C_Balance::f_Designed();
    }
    return std::get<Numbers>(result);
}

// Gives the parser's message for a refused text. A text that parsed gives "(accepted)", so a
// comparison with an expected message fails with readable output instead of an exception from the
// variant.
std::string refusal(const std::string& text) {
    auto result = TuningFile::parse(text);
    const std::string* problem = std::get_if<std::string>(&result);
    return problem ? *problem : "(accepted)";
}

// Removes whatever an earlier run left before making the folder again; create_symlink would throw
// if its link were still there. Each test passes its own name, so one test does not delete the
// files of another.
fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::path(testing::TempDir()) / "crystalroad-tuning-file" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(TuningFileTest, TheDefaultsFileReadsBackAsTheDesignedGame) {
    const std::string defaults = TuningFile::write(C_Balance::f_Designed());
    EXPECT_TRUE(parsed(defaults) == C_Balance::f_Designed());
    // Writing what was read must give the same text again, which checks the written form as well
    // as the parsed values. An empty object is also a full tuning file, since a key left out keeps
    // its designed number.
    EXPECT_EQ(TuningFile::write(parsed(defaults)), defaults);
    EXPECT_TRUE(parsed("{}") == C_Balance::f_Designed());
    // The real numbers, as a designer reads them.
    EXPECT_NE(defaults.find(R"("speed": {"value": 80, "step": 5, "trainings": 3})"),
              std::string::npos);
    // The comma is part of the search on purpose: it pins the end of the number. A value written
    // with stray digits, such as -0.150000006, would not match, and neither would 221.0 for the
    // length below.
    EXPECT_NE(defaults.find(R"("nextCarBelow": -0.15,)"), std::string::npos);
    EXPECT_NE(defaults.find(R"("length": 221,)"), std::string::npos);
}

TEST(TuningFileTest, AKeyChangesItsNumberOnlyAndRowsLeftOutKeepTheirs) {
    // Rows are matched by position, so the empty objects only hold places: the fourth entry of
    // "cars" is index 3 and the third entry of "levels" is index 2. Both lists stop early, and the
    // rows after them keep their designed numbers.
    const Numbers tuned = parsed(R"({
        "cars": [{}, {}, {}, {"price": 7, "braking": {"step": 9}}],
        "levels": [{}, {}, {"length": 100.5, "botCars": [2, 5], "carsOnRoad": 1}],
        "crystalsPerPickup": 3})");
    Numbers expected = C_Balance::f_Designed();
    expected.mm_cars[3].m_price = 7;
    // The skills are indexed by the enum value, and the key "braking" belongs to CarSkill::down.
    // Only its step is given, so its value and trainings must stay as designed.
    expected.mm_cars[3].mm_skills[static_cast<size_t>(C_Enums::CarSkill::down)].m_step = 9;
    // 100.5 has an exact binary form, so comparing the floats with == is sound here.
    expected.mm_levels[2].m_length = 100.5f;
    // The list of car numbers is kept as a bit mask with bit n standing for car n: [2, 5] becomes
    // 4 | 32, which is 36.
    expected.mm_levels[2].m_botCarKinds = (1u << 2) | (1u << 5);
    expected.mm_levels[2].m_carsOnRoad = 1;
    expected.m_cristalsPerPickup = 3;
    // The whole set of numbers is compared, so a key that also changed some other number would
    // fail the test.
    EXPECT_TRUE(tuned == expected);
}

TEST(TuningFileTest, EveryRefusedKeyAndValueIsNamedInItsMessage) {
    // The message is given without the "tuning: " in front, which the loop adds to every case.
    struct Case {
        const char* text;
        const char* message;
    };
    // Many cases sit one step outside a limit, such as 39 where 40 is the least, 67 where 66 is
    // the most, or sixteen cars where fifteen fit. The price 18446744073709551615 is the largest
    // unsigned 64-bit number and would turn into -1 if it were narrowed to a signed one before the
    // range check. The speed of 240 is within its own range, but the step and trainings left out
    // keep their designed 5 and 3, so the sum is 240 + 5 x 3 = 255, over the bar's 250.
    const Case cases[] = {
        {R"({"cars": [{}, {}, {}, {"price": -1}]})",
         "cars[3].price: must be a whole number from 0 to 100000"},
        {R"({"cars": [{}, {}, {}, {"price": 100001}]})",
         "cars[3].price: must be a whole number from 0 to 100000"},
        {R"({"cars": [{"price": 2.5}]})", "cars[0].price: must be a whole number from 0 to 100000"},
        {R"({"cars": [{"price": "5"}]})", "cars[0].price: must be a whole number from 0 to 100000"},
        {R"({"cars": [{"price": 18446744073709551615}]})",
         "cars[0].price: must be a whole number from 0 to 100000"},
        {R"({"cars": [{"lives": 0}]})", "cars[0].lives: must be a whole number from 1 to 5"},
        {R"({"cars": [{"trainingPrice": true}]})",
         "cars[0].trainingPrice: must be a whole number from 0 to 100000"},
        {R"({"cars": [{"speed": {"value": 39}}]})",
         "cars[0].speed.value: must be a whole number from 40 to 250"},
        {R"({"cars": [{"sideChange": {"trainings": 51}}]})",
         "cars[0].sideChange.trainings: must be a whole number from 0 to 50"},
        {R"({"cars": [{"speed": {"value": 240}}]})",
         "cars[0].speed: value + step x trainings is 255, must be at most 250 (the full length "
         "of the skill's bar)"},
        {R"({"cars": [{"speed": {"pace": 1}}]})",
         "cars[0].speed.pace: unknown key (known here: value, step, trainings)"},
        {R"({"cars": [{"colour": 1}]})",
         "cars[0].colour: unknown key (known here: lives, price, trainingPrice, speed, "
         "acceleration, braking, sideChange)"},
        {R"({"carz": []})", "carz: unknown key (known here: cars, levels, crystalsPerPickup)"},
        {R"({"cars": {}})", "cars: must be a list of at most 15 objects, one per car, in garage "
                            "order"},
        {R"({"cars": [{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}]})",
         "cars: must be a list of at most 15 objects, one per car, in garage order"},
        {R"({"cars": [5]})", "cars[0]: must be an object { ... }"},
        {R"({"cars": [{"speed": 80}]})", "cars[0].speed: must be an object { ... }"},
        {R"([])", "the file: must be an object { ... }"},
        {R"({"levels": [{"length": 0.5}]})", "levels[0].length: must be a number from 1 to 10000"},
        {R"({"levels": [{"length": "long"}]})",
         "levels[0].length: must be a number from 1 to 10000"},
        {R"({"levels": [{"nextCarBelow": 5.5}]})",
         "levels[0].nextCarBelow: must be a number from -5 to 5"},
        {R"({"levels": [{"carsOnRoad": 3}]})",
         "levels[0].carsOnRoad: must be a whole number from 1 to 2"},
        {R"({"levels": [{"botCars": []}]})",
         "levels[0].botCars: must be a list of 1 to 15 different whole numbers from 0 to 14"},
        {R"({"levels": [{"botCars": [1, 1]}]})",
         "levels[0].botCars: must be a list of 1 to 15 different whole numbers from 0 to 14"},
        {R"({"levels": [{"botCars": [15]}]})",
         "levels[0].botCars: must be a list of 1 to 15 different whole numbers from 0 to 14"},
        {R"({"levels": [{"itemShare": 67}]})",
         "levels[0].itemShare: must be a whole number from 0 to 66"},
        {R"({"levels": [{"moreItemsBelow": [1, 2]}]})",
         "levels[0].moreItemsBelow: must be a list of 7 whole numbers from 0 to 1100"},
        {R"({"levels": [{"moreItemsBelow": [1, 2, 3, 4, 5, 6, 1101]}]})",
         "levels[0].moreItemsBelow: must be a list of 7 whole numbers from 0 to 1100"},
        {R"({"levels": [{"diamondChance": -1}]})",
         "levels[0].diamondChance: must be a whole number from 0 to 100"},
        {R"({"levels": [{"speed": 1}]})",
         "levels[0].speed: unknown key (known here: length, nextCarBelow, carsOnRoad, botCars, "
         "itemShare, moreItemsBelow, diamondChance)"},
        {R"({"crystalsPerPickup": 0})", "crystalsPerPickup: must be a whole number from 1 to 1000"},
        {R"({"cars": [{"price": 1, "price": 2}]})",
         "the key \"price\" appears twice in one object"},
        {R"({"cars": [{"speed": {"value": [[[[[[[1]]]]]]]}}]})", "nested deeper than 8 levels"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the JSON text
    // is printed to tell which one failed.
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.text), std::string("tuning: ") + c.message) << c.text;
    }
    // The text is 10 characters long, so the parser reports column 11, just past its end. rfind
    // with position 0 tests only how the message starts; the rest is the JSON library's own
    // wording and is left unchecked.
    const std::string broken = refusal(R"({"cars": [)");
    EXPECT_EQ(broken.rfind("tuning: not valid JSON: parse error at line 1, column 11", 0), 0u)
        << broken;
}

TEST(TuningFileTest, OnlyARegularFileOfBoundedSizeIsRead) {
    const fs::path dir = freshDir("load");
    // One byte over the limit, 1048577 blanks. The stream is a temporary that closes at the end of
    // the statement, so the file is complete on disk before load() looks at it.
    std::ofstream(dir / "big.json") << std::string(TuningFile::kMaxBytes + 1, ' ');
    std::ofstream(dir / "good.json") << R"({"crystalsPerPickup": 2})";
    // The link leads to a file that loads well, so the refusal can only come from its being a
    // link.
    fs::create_symlink(dir / "good.json", dir / "link.json");
    struct Case {
        fs::path path;
        std::string message;
    };
    // The second case passes the folder itself as the path. Each message begins with the full
    // path, so the expected texts are built from dir at run time.
    const Case cases[] = {
        {dir / "big.json",
         (dir / "big.json").string() + " is larger than the game accepts (at most 1048576 bytes)"},
        {dir, dir.string() + " is not a regular file"},
        {dir / "link.json",
         (dir / "link.json").string() + " is a symbolic link (links are not followed)"},
        {dir / "missing.json",
         (dir / "missing.json").string() + " cannot be used (No such file or directory)"},
    };
    for (const Case& c : cases) {
        auto result = TuningFile::load(c.path);
        // ASSERT is needed because std::get on the next line would throw if the path had been
        // accepted.
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.path;
        EXPECT_EQ(std::get<std::string>(result), "tuning: " + c.message);
    }
    auto good = TuningFile::load(dir / "good.json");
    ASSERT_TRUE(std::holds_alternative<Numbers>(good));
    EXPECT_EQ(std::get<Numbers>(good).m_cristalsPerPickup, 2);
}

TEST(TuningFileTest, TheDefaultsFileIsWrittenWholeButNeverThroughALink) {
    const fs::path dir = freshDir("save");
    std::ostringstream err;
    ASSERT_TRUE(TuningFile::save(dir / "defaults.json", C_Balance::f_Designed(), err)) << err.str();
    std::ifstream in(dir / "defaults.json");
    std::ostringstream text;
    text << in.rdbuf();
    // The file must hold exactly what write() returns, so a save cut short or one that adds text
    // would be noticed.
    EXPECT_EQ(text.str(), TuningFile::write(C_Balance::f_Designed()));
    // The link points at a file that does not exist yet. A save that followed it would create
    // elsewhere.json, which is what the last check looks for; the return value and the message
    // alone would not show that.
    fs::create_symlink(dir / "elsewhere.json", dir / "link.json");
    EXPECT_FALSE(TuningFile::save(dir / "link.json", C_Balance::f_Designed(), err));
    EXPECT_NE(err.str().find("link.json: it is a symbolic link"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "elsewhere.json"));
}

TEST(TuningFileTest, TheKeysTableListsEveryKeyWithItsRange) {
    const std::string table = TuningFile::keysTable();
    // A sample of rows, one for each kind of range: whole numbers, plain numbers and lists. Their
    // wording is the same as in the refusals above, after "must be".
    for (const char* row : {
             "| `cars[i].price` | a whole number from 0 to 100000 |",
             "| `cars[i].speed.value` | a whole number from 40 to 250 |",
             "| `cars[i].sideChange.trainings` | a whole number from 0 to 50 |",
             "| `levels[i].nextCarBelow` | a number from -5 to 5 |",
             "| `levels[i].botCars` | a list of 1 to 15 different whole numbers from 0 to 14 |",
             "| `crystalsPerPickup` | a whole number from 1 to 1000 |",
         }) {
        EXPECT_NE(table.find(row), std::string::npos) << row;
    }
}

} // namespace

namespace {

// The table must stand in README.md word for word, so changing a key or a range also means pasting
// the new table there; the failure prints it for that. If the file cannot be opened the text stays
// empty and the search fails.
TEST(TuningFileTest, TheReadmeListsTheKeysAsTheGameChecksThem) {
    std::ifstream in(std::filesystem::path(CR_SOURCE_DIR) / "README.md");
    std::ostringstream readme;
    readme << in.rdbuf();
    EXPECT_NE(readme.str().find(TuningFile::keysTable()), std::string::npos)
        << "README.md should hold the keys table:\n"
        << TuningFile::keysTable();
}

} // namespace
