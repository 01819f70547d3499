/*
 * Checks the arithmetic of a car skill record, which holds three texts: the value, the step and
 * the number of trainings left. f_SetData loads a record into static state that the other calls
 * read, so it has to come first. f_SkillTraining carries out one training, if one is left, and
 * returns the new record joined by commas.
 */
#include "game/progress/CE_CarSkills.h"

#include "engine/base/Log.h"
#include "game/progress/C_db.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::TestWorld;

namespace {
// The two iterators cannot become strings themselves, so the braces choose the vector's range
// constructor and each entry becomes one string.
std::vector<std::string> record(std::initializer_list<const char*> entries) {
    return {entries.begin(), entries.end()};
}
} // namespace

TEST(CarSkills, TrainingToTheEnd) {
    TestWorld t;
    CE_CarSkills::f_SetData(record({"80", "5", "3"}));
    // The maximum is value plus step times trainings left: 80 + 5 * 3 = 95. It stays the same in
    // the loop, since each training moves one step into the value, as in 85 + 5 * 2.
    EXPECT_FLOAT_EQ(CE_CarSkills::f_GetValueTrainingMax(), 95.0f);
    for (const char* expected : {"85,5,2", "90,5,1", "95,5,0"}) {
        EXPECT_TRUE(CE_CarSkills::f_IsTraining());
        EXPECT_EQ(CE_CarSkills::f_SkillTraining(), expected);
        EXPECT_FLOAT_EQ(CE_CarSkills::f_GetValueTrainingMax(), 95.0f);
    }
    EXPECT_FALSE(CE_CarSkills::f_IsTraining());
    // With no trainings left, another call returns the record unchanged.
    EXPECT_EQ(CE_CarSkills::f_SkillTraining(), "95,5,0");
    EXPECT_FLOAT_EQ(CE_CarSkills::f_GetValueNormal(), 95.0f);
}

TEST(CarSkills, ValueAndMaximum) {
    TestWorld t;
    struct Case {
        std::vector<std::string> record;
        float value;
        float max;
    };
    const Case cases[] = {
        {record({"220", "5", "6"}), 220, 250},
        {record({"94", "1", "6"}), 94, 100},
        {record({"230", "4", "6"}), 230, 254},
        {record({"70", "3", "0"}), 70, 70},
        {record({"12.5", "2", "1"}), 12.5f, 14.5f},
        // An edited record whose step x balance does not fit an int.
        {record({"80", "100000", "100000"}), 80, 1e10f},
    };
    // In the last row the product is 10,000,000,000, beyond an int. The expected value leaves out
    // the 80, because neighbouring floats of that size are 1024 apart.
    for (const Case& c : cases) {
        CE_CarSkills::f_SetData(c.record);
        EXPECT_FLOAT_EQ(CE_CarSkills::f_GetValueNormal(), c.value) << c.record[0];
        EXPECT_FLOAT_EQ(CE_CarSkills::f_GetValueTrainingMax(), c.max) << c.record[0];
    }
}

TEST(CarSkills, FractionalValueKeepsItsShortestText) {
    TestWorld t;
    CE_CarSkills::f_SetData(record({"12.5", "2", "1"}));
    EXPECT_EQ(CE_CarSkills::f_SkillTraining(), "14.5,2,0");
    // A step of 0 still uses up a training, and 0.1 must not come back with the extra digits of
    // its float value.
    CE_CarSkills::f_SetData(record({"0.1", "0", "1"}));
    EXPECT_EQ(CE_CarSkills::f_SkillTraining(), "0.1,0,0");
}

TEST(CarSkills, TrainedRecordGoesBackThroughTheStore) {
    TestWorld t;
    C_db::f_Init();
    CE_CarSkills::f_SetData(C_db::f_GetCarSkill(C_db::mk_carSkillNormal, 0));
    C_db::f_CarSkillTraining(C_db::mk_carSkillNormal, 0, CE_CarSkills::f_SkillTraining());
    // The literal key also pins the name under which the record is stored.
    EXPECT_EQ(C_db::f_GetCarSkill("normal", 0), (std::vector<std::string>{"85", "5", "2"}));
}

// A record edited by hand or damaged on disk.
TEST(CarSkills, ShortOrNonNumericRecordReadsZeros) {
    TestWorld t;
    // Missing fields count as 0 without a warning, so the maximum is 80 + 0 * 0.
    CE_CarSkills::f_SetData(record({"80"}));
    EXPECT_FLOAT_EQ(CE_CarSkills::f_GetValueTrainingMax(), 80.0f);
    EXPECT_FALSE(CE_CarSkills::f_IsTraining());
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 0u);

    CE_CarSkills::f_SetData(record({"fast", "5", "3x"}));
    EXPECT_FLOAT_EQ(CE_CarSkills::f_GetValueNormal(), 0.0f);
    EXPECT_EQ(CE_CarSkills::f_SkillTraining(), "0,5,0");
    // One warning is for "fast" and one for "3x", which is not read as 3.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 2u);
}
