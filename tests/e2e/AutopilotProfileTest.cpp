// The autopilot's players over the real content: one that never errs wins every level,
// one that errs crashes, loses, restarts and still gets on (or gives up), one with crystals
// buys the next cars and comes back for more stars, and one trains its car.
#include "tests/e2e/PlayedCampaign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

using app::autopilot::AutopilotProfile;

namespace {

using app::autopilot::RaceResult;
using app::autopilot::Stop;
using e2e::playCampaign;

// Plays whole campaigns with different player profiles and checks the recorded races, purchases,
// trainings and stop reason. The helper player sets three traits and leaves the others at their
// defaults; tests then adjust reactionFrames, patience or trainsSkills before the profile goes to
// playCampaign. That call also takes a seed and, where given, a race limit and a starting amount
// of each crystal colour. Because the seed fixes the campaign, exact counts can be expected.
AutopilotProfile player(double errorRate, bool buysCars, bool replays) {
    AutopilotProfile profile;
    profile.name = "test";
    profile.errorRate = errorRate;
    profile.buysCars = buysCars;
    profile.replaysForStars = replays;
    return profile;
}

// Counts the characters '1' to '3', so levelData "3102" gives 3; any other character counts as a
// level not won.
int wonLevels(const std::string& levelData) {
    return static_cast<int>(std::count_if(levelData.begin(), levelData.end(),
                                          [](char c) { return c >= '1' && c <= '3'; }));
}

TEST(AutopilotProfileTest, APlayerWhoNeverErrsWinsEveryLevel) {
    const e2e::PlayedCampaign played = playCampaign(player(0.0, true, false), 7);
    const auto& races = played.record.races;
    // With no losses and no replays each level takes exactly one race, so 60 races means 60
    // levels, played in order from level 1. Stopping here on a mismatch keeps the later checks
    // meaningful.
    ASSERT_EQ(races.size(), 60u);
    for (size_t i = 0; i < races.size(); ++i) {
        EXPECT_TRUE(races[i].win) << "level " << races[i].level;
        EXPECT_EQ(races[i].level, static_cast<int>(i) + 1);
        EXPECT_EQ(races[i].crashes, 0) << "level " << races[i].level;
    }
    EXPECT_EQ(wonLevels(played.levelData), 60);
    EXPECT_EQ(played.record.stop, Stop::Done);
    EXPECT_EQ(played.record.stopLevel, 60);
}

TEST(AutopilotProfileTest, APlayerWhoErrsCrashesLosesRestartsAndStillGetsOn) {
    AutopilotProfile profile = player(0.3, false, false);
    profile.reactionFrames = 6;
    const e2e::PlayedCampaign played = playCampaign(profile, 11, 20);
    const auto& races = played.record.races;
    ASSERT_EQ(races.size(), 20u);
    int losses = 0;
    int crashes = 0;
    for (size_t i = 0; i < races.size(); ++i) {
        crashes += races[i].crashes;
        if (!races[i].win) {
            ++losses;
            // A race is lost only when the last life is gone, so a loss with fewer crashes than
            // lives would mean it ended too early.
            EXPECT_EQ(races[i].crashes, races[i].lives) << "a loss costs every life";
            // The last race has no successor; without this guard a campaign ending on a loss would
            // read past the end of races.
            if (i + 1 < races.size()) {
                EXPECT_EQ(races[i + 1].level, races[i].level) << "the lost level is played again";
            }
        }
    }
    EXPECT_GT(losses, 0);
    // Together with the check above, this demands a mix: at least one loss but not 20, so the
    // player errs and still wins.
    EXPECT_LT(losses, 20);
    EXPECT_GE(crashes, losses);
    EXPECT_GE(wonLevels(played.levelData), 3);
    EXPECT_EQ(played.record.stop, Stop::RaceLimit);
}

TEST(AutopilotProfileTest, APlayerWhoLosesTooOftenGivesUp) {
    AutopilotProfile profile = player(1.0, false, false);
    // Two losses in a row on one level end the campaign, well before the limit of 40 races.
    profile.patience = 2;
    const e2e::PlayedCampaign played = playCampaign(profile, 5, 40);
    const auto& races = played.record.races;
    ASSERT_EQ(played.record.stop, Stop::GaveUp) << played.output;
    // Needed before the indexing below: with fewer than two races, size() - 2 would wrap around to
    // a huge index.
    ASSERT_GE(races.size(), 2u);
    const RaceResult& last = races.back();
    const RaceResult& before = races[races.size() - 2];
    EXPECT_FALSE(last.win);
    EXPECT_FALSE(before.win);
    EXPECT_EQ(before.level, last.level);
    EXPECT_EQ(played.record.stopLevel, last.level);
    // Looks at each neighbouring pair except the final one, which is the pair that made the player
    // give up. With 5 races i runs from 1 to 3, so races 3 and 4 are left out; an earlier double
    // loss should already have ended the campaign.
    for (size_t i = 1; i + 1 < races.size(); ++i) {
        EXPECT_FALSE(!races[i].win && !races[i - 1].win) << "two losses in a row before race " << i;
    }
    EXPECT_NE(played.output.find("gave up on level " + std::to_string(last.level)),
              std::string::npos);
}

TEST(AutopilotProfileTest, APlayerWithCrystalsBuysTheNextCarsAndWinsTwoAndThreeStars) {
    const e2e::PlayedCampaign played = playCampaign(player(0.0, true, true), 3, 16, 100);
    const auto& record = played.record;
    // 100 of each colour pay for cars 1 to 5 (3 + 5 + 10 + 20 + 30) before the first race.
    ASSERT_GE(record.purchases.size(), 5u);
    for (int car = 1; car <= 5; ++car) {
        // Purchases start at car 1, so car 1 sits at index 0 and car 5 at index 4.
        EXPECT_EQ(record.purchases[static_cast<size_t>(car - 1)].car, car);
        EXPECT_EQ(record.purchases[static_cast<size_t>(car - 1)].racesBefore, 0);
    }
    ASSERT_FALSE(record.races.empty());
    EXPECT_EQ(record.races.front().car, 5);
    EXPECT_EQ(record.races.front().lives, 2);
    EXPECT_EQ(record.races.front().stars, 2);
    // Later races pay for a car with three lives, and won levels are played again for more.
    std::map<int, int> bestStars;
    bool replayedForMore = false;
    for (const RaceResult& race : record.races) {
        EXPECT_TRUE(race.win);
        // The lookup has to come before the update further down. If a level is won with 2 stars
        // and later with 3, the second visit finds 2, and 3 > 2 sets the flag; with the update
        // first, the comparison could never be true.
        if (bestStars.count(race.level)) {
            replayedForMore = replayedForMore || race.stars > bestStars[race.level];
        }
        // A level seen for the first time starts at 0 through operator[], so max simply stores its
        // stars; a weaker replay does not lower the best.
        bestStars[race.level] = std::max(bestStars[race.level], race.stars);
    }
    EXPECT_TRUE(std::any_of(record.races.begin(), record.races.end(),
                            [](const RaceResult& race) { return race.stars == 3; }));
    EXPECT_TRUE(replayedForMore);
    EXPECT_NE(played.output.find("garage bought car=1"), std::string::npos);
}

TEST(AutopilotProfileTest, APlayerWhoTrainsSpendsItsCrystalsOnTheActiveCar) {
    AutopilotProfile profile = player(0.0, false, false);
    profile.trainsSkills = true;
    // 20 of each colour: car 0 pays 5 a step, side change in yellow, braking in blue,
    // acceleration in green and top speed in red; each skill has 3 steps.
    const e2e::PlayedCampaign played = playCampaign(profile, 9, 1, 20);
    const auto& trainings = played.record.trainings;
    // Four skills of 3 steps each make 12. The 20 crystals of a colour would pay for 4 steps, so
    // the step limit ends the training, not the lack of crystals.
    ASSERT_EQ(trainings.size(), 12u) << played.output;
    // A skill is trained to its last step before the next begins, from skill 3 down to skill 0.
    const int order[] = {3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0};
    for (size_t i = 0; i < trainings.size(); ++i) {
        EXPECT_EQ(trainings[i].car, 0);
        EXPECT_EQ(trainings[i].skill, order[i]) << i;
        EXPECT_EQ(trainings[i].racesBefore, 0);
    }
    EXPECT_TRUE(played.record.purchases.empty());
    ASSERT_EQ(played.record.races.size(), 1u);
    const RaceResult& race = played.record.races.front();
    // Crystals gathered in a lost race are not kept, so the expected total depends on the result.
    const int kept = race.win ? race.crystals : 0;
    int owned = 0;
    for (const int count : race.owned) {
        owned += count;
    }
    // Each of the four spent colours keeps 20 - 15 = 5, and the untouched fifth keeps all 20,
    // which makes 40 before the race's own crystals.
    EXPECT_EQ(owned, 4 * 5 + 20 + kept); // 15 of four colours spent, purpur pays no skill of car 0
}

TEST(AutopilotProfileTest, TheSameSeedPlaysTheSameCampaign) {
    AutopilotProfile profile = *AutopilotProfile::named("novice");
    const auto first = playCampaign(profile, 21, 6);
    const auto second = playCampaign(profile, 21, 6);
    // Comparing the complete output catches a difference in any reported race, not just in the
    // final result.
    EXPECT_EQ(first.output, second.output);
}

TEST(AutopilotProfileTest, TheNamedPlayersGrowInSkill) {
    const std::vector<std::string> names = AutopilotProfile::names();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names.front(), "steady");
    const AutopilotProfile steady = *AutopilotProfile::named("steady");
    EXPECT_EQ(steady.errorRate, 0.0);
    EXPECT_FALSE(steady.buysCars || steady.trainsSkills || steady.replaysForStars);
    const auto novice = *AutopilotProfile::named("novice");
    const auto casual = *AutopilotProfile::named("casual");
    const auto expert = *AutopilotProfile::named("expert");
    EXPECT_GT(novice.errorRate, casual.errorRate);
    EXPECT_GT(casual.errorRate, expert.errorRate);
    EXPECT_GT(novice.reactionFrames, expert.reactionFrames);
    EXPECT_TRUE(expert.buysCars && expert.trainsSkills && expert.replaysForStars);
    // An unknown name gives an empty result, so callers must test it before dereferencing, as is
    // skipped above only for names known to exist.
    EXPECT_FALSE(AutopilotProfile::named("pro"));
}

} // namespace
