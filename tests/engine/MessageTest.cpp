/*
 * Sends named messages to a game object and checks which of its components get them. Each Receiver
 * accepts one name and records the argument, so a test reads the delivery from its list. A message
 * nobody accepts shows up as an error in the log.
 */
#include "engine/core/GameObject.h"
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

using engine::Log;
using engine::LogLevel;
using testing_support::TestWorld;

namespace {

// Handles one message name and keeps the integer arguments it got.
struct Receiver : engine::Component {
    explicit Receiver(std::string handled) : handled(std::move(handled)) {}
    bool onMessage(std::string_view name, const std::any& argument) override {
        // Returning false marks the message as not handled; when each component does so, the log
        // gets its error.
        if (name != handled) {
            return false;
        }
        // any_cast throws for any other type, so senders must pass a plain int.
        received.push_back(std::any_cast<int>(argument));
        return true;
    }
    std::string handled;
    std::vector<int> received;
};

TEST(Message, ReachesEveryComponentThatHandlesTheName) {
    TestWorld t;
    auto& object = t->createObject("fader");
    auto& first = object.addComponent<Receiver>("OnChangeScena");
    auto& other = object.addComponent<Receiver>("Other");
    auto& second = object.addComponent<Receiver>("OnChangeScena");

    t->sendMessage(object, "OnChangeScena", std::any(2));

    EXPECT_EQ(first.received, std::vector<int>{2});
    EXPECT_EQ(second.received, std::vector<int>{2});
    EXPECT_TRUE(other.received.empty());
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}

TEST(Message, WithoutAReceiverIsAnErrorInTheLog) {
    TestWorld t;
    auto& object = t->createObject("fader");
    object.addComponent<Receiver>("Other");

    t->sendMessage(object, "Missing", std::any(1));

    EXPECT_TRUE(Log::contains("SendMessage Missing has no receiver on fader", LogLevel::Error));
}

} // namespace
