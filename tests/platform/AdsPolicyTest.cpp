// The text form of the simulated network's policy, and its description.
#include "platform/ads/AdPolicy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform::ads;

namespace {

// The description's lines, each without its leading spaces.
std::vector<std::string> syntaxLines() {
    std::vector<std::string> lines;
    std::istringstream text{std::string(policySyntax())};
    for (std::string line; std::getline(text, line);) {
        // A blank line has no character other than a space, so find_first_not_of gives npos;
        // std::min brings that down to the line's size and substr returns an empty string instead
        // of throwing.
        lines.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
    }
    return lines;
}

// The entry of the description that begins with the word (after a heading such as
// "OPTION"), with the line that follows it; empty when there is none.
std::string syntaxEntry(const std::string& word) {
    const std::vector<std::string> lines = syntaxLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string entry = lines[i];
        // The first entry under a heading shares its line with it, so "OPTION  latency=S ..." is
        // cut to "latency=S ..." before the comparison. Without this, that entry could not be
        // found by its own word.
        for (const std::string heading : {"OUTCOME ", "OPTION "}) {
            if (entry.starts_with(heading)) {
                entry = entry.substr(entry.find_first_not_of(' ', heading.size()));
            }
        }
        // The added space makes this a match on the whole word: "early" does not find an entry
        // that starts with "earlyexit".
        if (entry.starts_with(word + " ")) {
            // The following line is joined on because an entry's text may run over two lines; the
            // last line of the description has none, hence the bound check.
            return i + 1 < lines.size() ? entry + "\n" + lines[i + 1] : entry;
        }
    }
    return {};
}

// Each outcome word gives its failure, and the description says which message it reports.
TEST(AdsPolicy, OutcomeWords) {
    struct Case {
        const char* text;
        std::optional<AdFailure> failure;
        const char* described; // the description's entry that names it
    };
    // "error" is a second spelling of "network": both give NetworkError, and both look up the
    // entry named "network".
    for (const Case& c :
         {Case{"fill", std::nullopt, "fill"}, Case{"nofill", AdFailure::NoFill, "nofill"},
          Case{"network", AdFailure::NetworkError, "network"},
          Case{"error", AdFailure::NetworkError, "network"},
          Case{"invalid", AdFailure::InvalidRequest, "invalid"},
          Case{"internal", AdFailure::InternalError, "internal"}}) {
        // An outcome with no "unit=" in front sets the default policy, which is why the result is
        // read from there.
        EXPECT_EQ(parsePolicy(c.text).defaultPolicy().failure, c.failure) << c.text;
        const std::string entry = syntaxEntry(c.described);
        const std::string said =
            c.failure ? "it fails with \"" + std::string(failureMessage(*c.failure)) + "\""
                      : "the ad loads";
        EXPECT_NE(entry.find(said), std::string::npos) << c.text << ": " << entry;
        // The word must be the entry's own name or be listed in it as an alias. For "error" the
        // names differ, so the "network" entry has to contain "(also: error)".
        EXPECT_TRUE(c.text == std::string(c.described) ||
                    entry.find("(also: " + std::string(c.text) + ")") != std::string::npos)
            << c.text << ": " << entry;
    }
}

TEST(AdsPolicy, OptionsAndUnits) {
    // Commas part the rules, the first "=" of a rule parts unit from outcome, and colons part the
    // options; spaces around each piece are ignored. The default rule stands between two unit
    // rules here, so its position does not matter.
    const AdPolicy policy = parsePolicy(
        " unitA = nofill : latency=0.5 , default=fill:refresh=30:onrefresh=error:close=never,"
        "unitB=fill:close=2.5:early:click");
    const UnitPolicy& a = policy.forUnit("unitA");
    EXPECT_EQ(a.failure, AdFailure::NoFill);
    EXPECT_FLOAT_EQ(a.latency, 0.5f);
    // The default rule has refresh=30, yet unitA reads 0: a unit with its own rule takes nothing
    // from the default one.
    EXPECT_FLOAT_EQ(a.refresh, 0.0f);

    const UnitPolicy& other = policy.forUnit("ca-app-pub-1/2");
    EXPECT_EQ(other.failure, std::nullopt);
    EXPECT_FLOAT_EQ(other.refresh, 30.0f);
    // onrefresh takes the same outcome words as the rule itself, alias included, and is kept apart
    // from the first load: that one fills while refreshes fail.
    EXPECT_EQ(other.refreshFailure, AdFailure::NetworkError);
    // "never" is stored as no value at all, which differs from 0, the value of a rule without a
    // close option.
    EXPECT_EQ(other.closeAfter, std::nullopt);

    const UnitPolicy& b = policy.forUnit("unitB");
    EXPECT_EQ(b.closeAfter, std::optional<float>(2.5f));
    // The early option works by clearing watched, which is otherwise true.
    EXPECT_FALSE(b.watched);
    EXPECT_TRUE(b.click);
}

TEST(AdsPolicy, ALaterRuleReplacesAnEarlierOneAndUnitsWithoutARuleFill) {
    // Rules are replaced whole, not merged. The second rule for u has no latency, so the earlier 2
    // falls back to 0; likewise the final "fill" removes both the failure and the click of
    // "internal:click".
    const AdPolicy policy = parsePolicy("u=nofill:latency=2,u=invalid,internal:click,fill");
    EXPECT_EQ(policy.forUnit("u").failure, AdFailure::InvalidRequest);
    EXPECT_FLOAT_EQ(policy.forUnit("u").latency, 0.0f);
    EXPECT_EQ(policy.defaultPolicy().failure, std::nullopt);
    EXPECT_FALSE(policy.defaultPolicy().click);
    // With neither a rule for v nor a default rule in the text, the unit still gets a policy, and
    // it fills.
    EXPECT_EQ(parsePolicy("u=nofill").forUnit("v").failure, std::nullopt);
}

TEST(AdsPolicy, DefaultsOfARuleWithoutOptions) {
    // The policy is copied because the parsed object is a temporary that is gone at the end of
    // this statement.
    const UnitPolicy p = parsePolicy("fill").defaultPolicy();
    EXPECT_FLOAT_EQ(p.latency, 0.0f);
    EXPECT_FLOAT_EQ(p.refresh, 0.0f);
    EXPECT_EQ(p.refreshFailure, std::nullopt);
    EXPECT_EQ(p.closeAfter, std::optional<float>(0.0f));
    EXPECT_TRUE(p.watched);
    EXPECT_FALSE(p.click);
}

TEST(AdsPolicy, BadTextIsRejectedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Some pairs mark a boundary: "fill," fails because the trailing comma starts a second, empty
    // rule; "nan" and "inf" are refused although they are common float spellings; "early=1" gives
    // a flag a value, while "latency" lacks the one it needs, and both count as unknown options.
    for (const Case& c : {
             Case{"", "empty"},
             Case{"   ", "empty"},
             Case{"maybe", "unknown outcome \"maybe\""},
             Case{"fill,", "has no outcome"},
             Case{"=nofill", "names no ad unit"},
             Case{"u=", "has no outcome"},
             Case{"fill:latency=", "is not a number"},
             Case{"fill:latency=-1", "is not a number"},
             Case{"fill:latency=1s", "is not a number"},
             Case{"fill:latency=nan", "is not a number"},
             Case{"fill:refresh=inf", "is not a number"},
             Case{"fill:onrefresh=sometimes", "unknown outcome"},
             Case{"fill:speed=3", "unknown option \"speed=3\""},
             Case{"fill:early=1", "unknown option"},
             Case{"fill:latency", "unknown option"},
         }) {
        // The message has to be inspected, so the exception is caught by hand. Text that is
        // accepted reaches ADD_FAILURE, and an exception of another type leaves the test and fails
        // it.
        try {
            parsePolicy(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::invalid_argument& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
            // The message quotes the policy text unchanged, even when it is only spaces.
            EXPECT_NE(what.find("ad policy \"" + std::string(c.text) + "\""), std::string::npos)
                << what;
        }
    }
}

TEST(AdsPolicySyntax, NamesEveryOptionTheParserTakesWithItsDefault) {
    struct Case {
        const char* documented;
        const char* given;
        const char* byDefault; // as the description gives it; empty for a flag
    };
    // The close option is listed twice so that both a number and "never" are tried against one
    // entry. For the flags, byDefault is empty and find returns 0, so the default check passes for
    // them.
    for (const Case& c : {Case{"latency=S", "latency=1.5", "(default 0)"},
                          Case{"refresh=S", "refresh=30", "(default 0: never)"},
                          Case{"onrefresh=OUTCOME", "onrefresh=nofill", "(default fill)"},
                          Case{"close=S|never", "close=never", "(default 0); never:"},
                          Case{"close=S|never", "close=2", "(default 0); never:"},
                          Case{"early", "early", ""}, Case{"click", "click", ""}}) {
        const std::string entry = syntaxEntry(c.documented);
        ASSERT_FALSE(entry.empty()) << c.documented;
        EXPECT_NE(entry.find(c.byDefault), std::string::npos) << entry;
        EXPECT_NO_THROW(parsePolicy(std::string("fill:") + c.given)) << c.given;
    }
}

TEST(AdsPolicySyntax, EveryExampleIsAPolicy) {
    const std::vector<std::string> lines = syntaxLines();
    const auto examples = std::find(lines.begin(), lines.end(), "Examples:");
    ASSERT_NE(examples, lines.end());
    // The distance includes the heading, so 4 means at least three examples; without this the loop
    // below could pass by checking nothing.
    ASSERT_GE(lines.end() - examples, 4);
    // Each line up to the end is parsed, so the examples must close the description. A blank line
    // among them would be rejected as an empty policy.
    for (auto line = examples + 1; line != lines.end(); ++line) {
        EXPECT_NO_THROW(parsePolicy(*line)) << *line;
    }
}

// The README's copy sits in a text block between two marker comments.
TEST(AdsPolicySyntax, TheReadmeShowsItWordForWord) {
    std::ifstream file(std::string(CR_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(file) << "README.md not found in " << CR_SOURCE_DIR;
    std::stringstream readme;
    readme << file.rdbuf();
    const std::string text = readme.str();
    const size_t marker = text.find("<!-- ad-policy");
    ASSERT_NE(marker, std::string::npos);
    const std::string open = "```text\n";
    // The search starts at the marker, so text blocks earlier in the README are passed over.
    const size_t start = text.find(open, marker);
    // The newline before the closing fence belongs to the search text, so the compared part ends
    // with the last character of the last line.
    const size_t end = text.find("\n```\n<!-- /ad-policy -->", marker);
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    ASSERT_LT(start, end);
    EXPECT_EQ(text.substr(start + open.size(), end - start - open.size()), policySyntax());
}

} // namespace
