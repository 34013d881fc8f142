// A plug-in's life in the simulated X-Plane as the Plugin Admin and the shut-down see it: what
// its XPluginStop left behind, and what a disabled plug-in still gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xphost/SimulatedXPlane.h"

namespace {

using Lines = std::vector<std::string>;

const std::vector<std::string> kOpen = {"Plugins", "Leaky", "Open"};

class LeakyPlugin : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(sim.load(ZR_LEAKY_PLUGIN, "Leaky").startResult, 1); }
    xphost::SimulatedXPlane sim;
};

TEST_F(LeakyPlugin, EverythingItsStopLeftIsReportedAndThenRemovedByXPlane) {
    ASSERT_TRUE(sim.chooseMenu(kOpen));
    ASSERT_TRUE(sim.click(" Loop"));   // registers a loop from inside a widget callback
    sim.unload();
    const xphost::Leftovers &left = sim.leftoversAtStop();
    EXPECT_EQ(left.flightLoops, (Lines{"flight loop registered with a first interval of 1",
                                       "flight loop registered with a first interval of -1"}));
    EXPECT_EQ(left.menus, (Lines{"menu item \"Leaky\" in \"Plugins\"", "menu \"Leaky\" with 1 items"}));
    EXPECT_EQ(left.widgets, (Lines{"window \"Leaky\" with 2 widgets inside"}));
    EXPECT_EQ(left.windows, (Lines{"modern window at 900,760"})) << "the widget's window is not counted twice";
    EXPECT_EQ(left.openFiles, (Lines{"open file Output/leaky.txt"}));
    EXPECT_EQ(left.commandHandlers, (Lines{"command handler for \"leaky/open\" (before)"}));
    EXPECT_FALSE(left.empty());
    EXPECT_NE(left.describe().find("open file Output/leaky.txt\n"), std::string::npos);

    EXPECT_EQ(sim.registeredFlightLoops(), 0);
    EXPECT_TRUE(sim.menuItems({"Plugins"}).empty());
    EXPECT_TRUE(sim.rootWidgets().empty());
    EXPECT_TRUE(sim.windows().empty());
    EXPECT_EQ(sim.commands().back().name, "leaky/open") << "a command outlives the plug-in that made it";
}

TEST_F(LeakyPlugin, EachStopAddsWhatItLeftToTheRecord) {
    sim.unload();
    EXPECT_EQ(sim.leftoversAtStop().flightLoops.size(), 1u);
    sim.load(ZR_LEAKY_PLUGIN, "Leaky");
    sim.unload();
    EXPECT_EQ(sim.leftoversAtStop().flightLoops.size(), 2u);
    EXPECT_TRUE(sim.leftoversAtStop().openFiles.empty()) << "nothing was opened";
}

TEST_F(LeakyPlugin, WhileDisabledItGetsNoLoopsMenuPicksOrScreenAndEnablingGivesThemBack) {
    ASSERT_TRUE(sim.chooseMenu(kOpen));
    sim.runFor(2.0);
    const size_t calls = sim.flightLoopCalls().size();
    ASSERT_GT(calls, 0u);

    sim.disable();
    EXPECT_FALSE(sim.enabled());
    sim.runFor(2.0);
    EXPECT_EQ(sim.flightLoopCalls().size(), calls) << "no flight loop while disabled";
    EXPECT_FALSE(sim.chooseMenu(kOpen));
    EXPECT_EQ(sim.findWidget(" Loop"), nullptr) << "its window is off the screen";
    EXPECT_FALSE(sim.click(" Loop"));
    EXPECT_EQ(sim.registeredFlightLoops(), 1) << "but still registered";
    ASSERT_EQ(sim.rootWidgets().size(), 1u) << "and still built";

    EXPECT_TRUE(sim.enable());
    EXPECT_TRUE(sim.enabled());
    EXPECT_NE(sim.findWidget(" Loop"), nullptr);
    sim.runFor(2.0);
    EXPECT_GT(sim.flightLoopCalls().size(), calls);
    EXPECT_TRUE(sim.click(" Loop"));
    EXPECT_EQ(sim.registeredFlightLoops(), 2);
}

}  // namespace
