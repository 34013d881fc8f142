// X-Plane's folders as pilots have them, seen from a recording in Resources/plugins/Zephrane:
// custom scenery first, in name order, then X-Plane 12's or X-Plane 11's default airports.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "airports/Airports.h"

namespace fs = std::filesystem;

namespace {

class XPlaneFolders : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("zrf-airports-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Resources" / "plugins" / "Zephrane");
        recording = root / "Resources" / "plugins" / "Zephrane" / "circuit.zrf";
        std::ofstream(recording) << "";
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path pack(const std::string &scenery, const std::string &name, const std::string &text = "I\n1100 Version\n") {
        fs::path file = root / scenery / name / "Earth nav data" / "apt.dat";
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    }

    fs::path root, recording;
};

TEST_F(XPlaneFolders, XPlane12CustomSceneryFirstInNameOrderThenGlobalScenery) {
    fs::path lowiB = pack("Custom Scenery", "LOWI B");
    fs::path lowiA = pack("Custom Scenery", "LOWI A");
    fs::create_directories(root / "Custom Scenery" / "Landmarks - Innsbruck");   // no airports in it
    fs::path global = pack("Global Scenery", "Global Airports");
    EXPECT_EQ(zrf::FindAirportData(recording, {}), (std::vector<fs::path>{lowiA, lowiB, global}));
}

TEST_F(XPlaneFolders, XPlane11KeepsItsGlobalAirportsInCustomSceneryAndReadsThemLast) {
    fs::path global = pack("Custom Scenery", "Global Airports");
    fs::path zulu = pack("Custom Scenery", "Zulu LOWI");
    fs::path alpha = pack("Custom Scenery", "Aerosoft LOWI");
    EXPECT_EQ(zrf::FindAirportData(recording, {}), (std::vector<fs::path>{alpha, zulu, global}));
}

TEST_F(XPlaneFolders, NamedFilesComeFirstEvenWhenMissing) {
    fs::path global = pack("Global Scenery", "Global Airports");
    fs::path mine = root / "mine.dat", missing = root / "missing.dat";
    std::ofstream(mine) << "I\n1100\n";
    EXPECT_EQ(zrf::FindAirportData(recording, {mine, missing}), (std::vector<fs::path>{mine, missing, global}));
}

TEST_F(XPlaneFolders, ARecordingOutsideXPlaneFindsOnlyTheNamedFiles) {
    fs::path elsewhere = root / "Documents" / "flight.zrf";
    fs::create_directories(elsewhere.parent_path());
    pack("Global Scenery", "Global Airports");
    fs::remove_all(root / "Resources");   // no X-Plane above it any more
    EXPECT_TRUE(zrf::FindAirportData(elsewhere, {}).empty());
    zrf::AirportData data = zrf::ReadAirports(zrf::FindAirportData(elsewhere, {}), {});
    EXPECT_EQ(zrf::DescribeAirportData(data), "no airport data was found");
}

TEST_F(XPlaneFolders, CustomSceneryReplacesTheGlobalAirportOfTheSameCode) {
    const std::string runway = "100 45 1 0 0.25 1 2 1 08 47.25888 11.33081 0 0 3 0 0 1 26 47.26169 11.35697 0 0 3 0 0 1\n";
    pack("Global Scenery", "Global Airports", "I\n1200 Version\n1 1907 0 0 LOWI Innsbruck (global)\n" + runway + "99\n");
    pack("Custom Scenery", "LOWI", "I\n1100 Version\n1 1907 0 0 LOWI Innsbruck (custom)\n" + runway + "99\n");
    zrf::AirportData data = zrf::ReadAirports(zrf::FindAirportData(recording, {}), {{47.26, 11.34, 5000}});
    ASSERT_EQ(data.airports.size(), 1u);
    EXPECT_EQ(data.airports[0].name, "Innsbruck (custom)");
    EXPECT_EQ(zrf::DescribeAirportData(data), "airport data: 2 apt.dat files, 0 damaged lines skipped");
}

}  // namespace
