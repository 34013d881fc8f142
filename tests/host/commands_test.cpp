// The simulated X-Plane's commands, called the way a plug-in calls them: create and find,
// handlers before and after X-Plane's own handling, and a key held down for some frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xpsdk/XplmCore.h"
#include "xphost/SimulatedXPlane.h"

namespace {

// What each handler heard, in order: "<tag>:<phase>".
std::vector<std::string> g_heard;
int g_answer[3] = {1, 1, 1};   // what the handler tagged 0, 1, 2 returns

int Listen(XPLMCommandRef, XPLMCommandPhase phase, void *refcon) {
    const int tag = static_cast<int>(reinterpret_cast<intptr_t>(refcon));
    static const char *const kPhase[] = {"begin", "continue", "end"};
    g_heard.push_back(std::to_string(tag) + ":" + (phase >= 0 && phase <= 2 ? kPhase[phase] : "?"));
    return g_answer[tag];
}

void *Tag(int tag) { return reinterpret_cast<void *>(static_cast<intptr_t>(tag)); }

class HostCommands : public ::testing::Test {
protected:
    void SetUp() override {
        g_heard.clear();
        g_answer[0] = g_answer[1] = g_answer[2] = 1;
    }
    xphost::SimulatedXPlane sim;
};

TEST_F(HostCommands, ACreatedCommandIsFoundByNameAndListedWithItsDescription) {
    XPLMCommandRef made = XPLMCreateCommand("test/lights/toggle", "Test: toggle the lights");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(XPLMFindCommand("test/lights/toggle"), made);
    EXPECT_EQ(XPLMCreateCommand("test/lights/toggle", "another description"), made)
        << "creating an existing name gives its handle";
    EXPECT_EQ(XPLMFindCommand("test/lights/none"), nullptr);
    bool listed = false;
    for (const xphost::CommandInfo &c : sim.commands())
        if (c.name == "test/lights/toggle") listed = c.description == "Test: toggle the lights";
    EXPECT_TRUE(listed) << "the first description stays";
}

TEST_F(HostCommands, XPlanesOwnNamesCannotBeCreatedButItsCommandsAreFound) {
    EXPECT_EQ(XPLMCreateCommand("sim/test/mine", "mine"), nullptr);
    EXPECT_NE(XPLMFindCommand("sim/operation/pause_toggle"), nullptr);
}

TEST_F(HostCommands, BeforeHandlersRunAheadOfXPlaneAndAfterHandlersBehindIt) {
    XPLMCommandRef pause = XPLMFindCommand("sim/operation/pause_toggle");
    XPLMRegisterCommandHandler(pause, Listen, 0, Tag(0));
    XPLMRegisterCommandHandler(pause, Listen, 1, Tag(1));
    XPLMCommandOnce(pause);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"1:begin", "0:begin", "1:end", "0:end"}));
    EXPECT_TRUE(sim.paused()) << "X-Plane's own handling ran between them";
}

TEST_F(HostCommands, ABeforeHandlerReturningZeroStopsXPlaneAndTheRest) {
    XPLMCommandRef pause = XPLMFindCommand("sim/operation/pause_toggle");
    XPLMRegisterCommandHandler(pause, Listen, 1, Tag(1));
    XPLMRegisterCommandHandler(pause, Listen, 0, Tag(0));
    g_answer[1] = 0;
    XPLMCommandOnce(pause);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"1:begin", "1:end"}));
    EXPECT_FALSE(sim.paused());
}

TEST_F(HostCommands, AKeyHeldForThreeFramesGivesBeginThreeContinuesAndEnd) {
    XPLMCommandRef cmd = XPLMCreateCommand("test/hold", "Test: hold");
    XPLMRegisterCommandHandler(cmd, Listen, 1, Tag(0));
    ASSERT_TRUE(sim.pressCommand("test/hold", 3));
    EXPECT_EQ(g_heard, (std::vector<std::string>{"0:begin", "0:continue", "0:continue", "0:continue", "0:end"}));
    g_heard.clear();
    ASSERT_TRUE(sim.pressCommand("test/hold"));
    EXPECT_EQ(g_heard, (std::vector<std::string>{"0:begin", "0:end"})) << "a tap";
    EXPECT_FALSE(sim.pressCommand("test/none", 1));
}

TEST_F(HostCommands, ACommandBegunInCodeContinuesEachFrameUntilEnded) {
    XPLMCommandRef cmd = XPLMCreateCommand("test/hold", "Test: hold");
    XPLMRegisterCommandHandler(cmd, Listen, 0, Tag(0));
    XPLMCommandBegin(cmd);
    sim.runFrames(2);
    XPLMCommandEnd(cmd);
    sim.runFrames(2);
    XPLMCommandEnd(cmd);   // unbalanced: nothing is held, nothing runs
    EXPECT_EQ(g_heard, (std::vector<std::string>{"0:begin", "0:continue", "0:continue", "0:end"}));
}

TEST_F(HostCommands, AnUnregisteredHandlerHearsNothingAndOnlyItsOwnFourArgumentsRemoveIt) {
    XPLMCommandRef cmd = XPLMCreateCommand("test/once", "Test: once");
    XPLMRegisterCommandHandler(cmd, Listen, 1, Tag(0));
    XPLMRegisterCommandHandler(cmd, Listen, 0, Tag(1));
    XPLMUnregisterCommandHandler(cmd, Listen, 0, Tag(0));   // wrong side: removes nothing
    XPLMUnregisterCommandHandler(cmd, Listen, 0, Tag(1));
    XPLMCommandOnce(cmd);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"0:begin", "0:end"}));
}

}  // namespace
