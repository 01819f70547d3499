/*
 * Checks that objects, static members and callbacks can be reached by name, with argument and
 * result types verified at run time. The sample class Echo is registered under a name; create runs
 * its constructor function and returns a HostObject, whose call finds a method by name and unpacks
 * the answer as the requested type. Calls in the other direction go through a HostProxy: the host
 * side holds a HostProxyRef and invokes a method name on it, which runs the proxy's handler.
 * Registered classes are shared state that lasts for one TestWorld, so a class must be registered
 * again in the next.
 */
#include "platform/host/HostBridge.h"
#include "platform/host/HostProxy.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform::host;
using testing_support::TestWorld;

namespace {

constexpr const char* kEcho = "test.Echo";

// A host object that keeps its constructor arguments and answers them back.
class Echo : public HostInstance {
public:
    explicit Echo(HostArgs args) : HostInstance(kEcho), m_args(std::move(args)) {
        // The stored value is returned as it is, with its original type, so the type check happens
        // where the caller names the type it wants.
        addMethod("arg", [this](const HostArgs& a) { return m_args.at(hostArg<int32_t>(a, 0)); });
        addMethod("add", [](const HostArgs& a) -> HostValue {
            return hostArg<int64_t>(a, 0) + hostArg<int64_t>(a, 1);
        });
        addMethod("ping", [](const HostArgs& a) -> HostValue {
            // The reference leads back to the game's handler, and the handler's result becomes the
            // result of ping.
            const HostProxyRef proxy = hostArg<HostProxyRef>(a, 0);
            return proxy.target()->invoke("OnPing", {HostValue(std::string("pong"))});
        });
    }

private:
    HostArgs m_args;
};

// The class is described by functions: one that makes the instance from the arguments, one for the
// static method and one that yields the field's value.
void registerEcho() {
    HostBridge::registerClass(
        HostClass(kEcho)
            .constructor([](const HostArgs& args) { return std::make_shared<Echo>(args); })
            .staticMethod("twice",
                          [](const HostArgs& a) -> HostValue { return 2 * hostArg<double>(a, 0); })
            .staticField("version", []() -> HostValue { return std::string("1.2"); }));
}

class HostBridgeTest : public ::testing::Test {
protected:
    // SetUp runs after the member t is built, so the class is registered in the world the test
    // uses.
    void SetUp() override { registerEcho(); }
    TestWorld t;
};

TEST_F(HostBridgeTest, CreatesAnObjectWithTypedArgumentsAndReadsThemBack) {
    HostProxy proxy("test.IListener");
    // 1 << 40 does not fit in 32 bits and would show a cut value. 1.5f and 2.25 are exact in
    // binary, so they can be compared with plain equality.
    HostObject echo = HostBridge::create(kEcho, 7, int64_t{1} << 40, 1.5f, 2.25, true,
                                         std::string("text"), proxy);

    EXPECT_EQ(echo.className(), kEcho);
    EXPECT_EQ(echo.call<int32_t>("arg", 0), 7);
    EXPECT_EQ(echo.call<int64_t>("arg", 1), int64_t{1} << 40);
    EXPECT_EQ(echo.call<float>("arg", 2), 1.5f);
    EXPECT_EQ(echo.call<double>("arg", 3), 2.25);
    EXPECT_TRUE(echo.call<bool>("arg", 4));
    EXPECT_EQ(echo.call<std::string>("arg", 5), "text");
    EXPECT_EQ(echo.call<HostProxyRef>("arg", 6), proxy.ref());
    EXPECT_EQ(echo.call<int64_t>("add", int64_t{40}, int64_t{2}), 42);
}

TEST_F(HostBridgeTest, CallsStaticMethodsAndReadsStaticFields) {
    EXPECT_EQ(HostBridge::callStatic<double>(kEcho, "twice", 1.25), 2.5);
    EXPECT_EQ(HostBridge::getStatic<std::string>(kEcho, "version"), "1.2");
}

TEST_F(HostBridgeTest, UnknownNamesAndWrongTypesRaiseHostError) {
    HostObject echo = HostBridge::create(kEcho, 1);
    EXPECT_THROW(HostBridge::create("test.Missing"), HostError);
    EXPECT_THROW(echo.call("missing"), HostError);
    EXPECT_THROW(HostBridge::callStatic(kEcho, "missing"), HostError);
    EXPECT_THROW(HostBridge::getStatic<int32_t>(kEcho, "missing"), HostError);
    // Argument 0 was stored as int32_t; it is not converted to text on request.
    EXPECT_THROW(echo.call<std::string>("arg", 0), HostError);
    // Plain 1 and 2 arrive as int32_t, and the method asks for int64_t: integers are not widened,
    // so callers must pass the exact type.
    EXPECT_THROW(echo.call<int64_t>("add", 1, 2), HostError);
    // A missing argument raises the same error type as one of the wrong type.
    EXPECT_THROW(echo.call("add"), HostError);
    // A default-constructed HostObject refers to no instance, and calling it is an error too, not
    // a crash.
    EXPECT_THROW(HostObject().call("arg", 0), HostError);
}

TEST_F(HostBridgeTest, ErrorsCanBeCaughtAsOurOwnType) {
    std::string caught;
    try {
        HostBridge::create("test.Missing");
    } catch (const HostError& e) {
        caught = e.what();
    }
    EXPECT_NE(caught.find("test.Missing"), std::string::npos);
}

TEST_F(HostBridgeTest, HostSideCallsAProxyBackByMethodName) {
    std::vector<std::string> calls;
    // The handler captures calls by reference, so the vector is declared first and outlives the
    // proxy.
    HostProxy proxy("test.IListener", [&](const std::string& method, const HostArgs& args) {
        calls.push_back(method + ":" + hostArg<std::string>(args, 0));
        return HostValue(int32_t{5});
    });
    HostObject echo = HostBridge::create(kEcho);

    EXPECT_EQ(echo.call<int32_t>("ping", proxy), 5);
    EXPECT_EQ(calls, std::vector<std::string>{"OnPing:pong"});
    EXPECT_EQ(proxy.ref().interfaceName(), "test.IListener");
}

TEST_F(HostBridgeTest, CallBackSkipsAGoneProxyAndLogsAFailingOne) {
    HostProxyRef gone;
    {
        HostProxy proxy("test.IListener", [](const std::string&, const HostArgs&) -> HostValue {
            ADD_FAILURE() << "a destroyed proxy was called";
            return {};
        });
        // The reference is kept past the proxy's lifetime and does not extend it: alive() turns
        // false when the scope ends.
        gone = proxy.ref();
    }
    EXPECT_FALSE(gone.alive());
    callBack(gone, "OnPing", {});

    HostProxy withoutHandler("test.IListener");
    // Without a handler the invocation fails. callBack turns that failure into a logged error that
    // names the method, so host code can call it without catching anything.
    callBack(withoutHandler.ref(), "OnPing", {});
    EXPECT_TRUE(engine::Log::contains("OnPing", engine::LogLevel::Error));
}

TEST_F(HostBridgeTest, RegisteringAgainReplacesTheClass) {
    HostBridge::registerClass(
        HostClass(kEcho).staticField("version", []() -> HostValue { return std::string("2.0"); }));
    EXPECT_EQ(HostBridge::getStatic<std::string>(kEcho, "version"), "2.0");
    // The new registration has no constructor, and the earlier one is not kept: the class is
    // replaced whole, not merged member by member.
    EXPECT_THROW(HostBridge::create(kEcho), HostError);
}

TEST(HostBridgeProcess, ANewProcessForgetsAddedClassesButKeepsTheDesktopOnes) {
    {
        TestWorld t;
        registerEcho();
        EXPECT_TRUE(HostBridge::hasClass(kEcho));
    }
    TestWorld t;
    EXPECT_FALSE(HostBridge::hasClass(kEcho));
    // This class was not registered by the test, so it must be present in a new world by itself.
    EXPECT_TRUE(HostBridge::hasClass("com.pellixplugin.support.Support"));
}

} // namespace
