// Fuzzes the reading of the saved progress texts with arbitrary bytes, as an edited or
// damaged file would hold them: the "," lists, the numbers in them and the car skill
// records. Besides never crashing, lists must join back to the same text, padding must
// keep the entries read, and a trained skill record must read back as it was written.
#include "engine/base/Log.h"
#include "game/progress/CE_CarSkills.h"
#include "game/progress/C_dbText.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t kMaxPadding = 64;
constexpr int kTrainings = 3;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

void checkList(std::string_view text) {
    const std::vector<std::string> entries = C_dbText::f_Split(text);
    require(C_dbText::f_Join(entries) == text);

    const size_t minCount = text.size() % kMaxPadding;
    const std::vector<std::string> padded = C_dbText::f_SplitAtLeast(text, minCount);
    require(padded.size() >= minCount && padded.size() >= entries.size());
    require(std::equal(entries.begin(), entries.end(), padded.begin()));
    for (size_t i = entries.size(); i < padded.size(); ++i) {
        require(padded[i] == "0");
    }
}

void checkNumbers(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        const int whole = C_dbText::f_ToInt(entry);
        require(C_dbText::f_ToInt(std::to_string(whole)) == whole);
        const float number = C_dbText::f_ToFloat(entry);
        require(sameBits(C_dbText::f_ToFloat(C_dbText::f_ToText(number)), number));
    }
}

// A few trainings of the record; each stored text must load back as the state it saved.
void checkSkillRecord(const std::vector<std::string>& record) {
    CE_CarSkills::f_SetData(record);
    (void)CE_CarSkills::f_GetValueTrainingMax(); // its arithmetic runs on the stored numbers
    for (int i = 0; i < kTrainings && CE_CarSkills::f_IsTraining(); ++i) {
        const std::string stored = CE_CarSkills::f_SkillTraining();
        const float value = CE_CarSkills::f_GetValueNormal();
        const int step = CE_CarSkills::m_trainingStep;
        const int balance = CE_CarSkills::m_stepCountBalance;
        CE_CarSkills::f_SetData(C_dbText::f_SplitAtLeast(stored, 3));
        require(sameBits(CE_CarSkills::f_GetValueNormal(), value));
        require(CE_CarSkills::m_trainingStep == step &&
                CE_CarSkills::m_stepCountBalance == balance);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkList(text);
    const std::vector<std::string> entries = C_dbText::f_Split(text);
    checkNumbers(entries);
    checkSkillRecord(entries);
    engine::Log::clearCapture();
    return 0;
}
