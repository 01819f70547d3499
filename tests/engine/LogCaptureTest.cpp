// The capture keeps the newest lines whole, whatever their length, through drops and
// clears that hand their text storage on to later lines.
#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::LogCapture;
using engine::LogKind;
using engine::LogLevel;

std::string textOf(size_t i) {
    // Every seventh line is longer than the room kept for a line.
    return "line " + std::to_string(i) + (i % 7 == 0 ? std::string(300, 'x') : "");
}

TEST(LogCapture, KeepsTheNewestLinesWholeThroughDropsAndClears) {
    LogCapture capture;
    for (int round = 0; round < 3; ++round) {
        const size_t total = LogCapture::kLines * 2 + 37;
        for (size_t i = 0; i < total; ++i) {
            const auto& line = capture.push(LogLevel::Info, textOf(i), LogKind::Routine);
            ASSERT_EQ(line.text, textOf(i));
        }
        const auto& lines = capture.lines();
        ASSERT_LE(lines.size(), LogCapture::kLines);
        ASSERT_GT(lines.size(), LogCapture::kLines - LogCapture::kDrop);
        const size_t first = total - lines.size();
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, textOf(first + i));
            EXPECT_EQ(lines[i].kind, LogKind::Routine);
        }
        capture.clear();
        EXPECT_TRUE(capture.lines().empty());
    }
}

} // namespace
