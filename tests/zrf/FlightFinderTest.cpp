// The flight finder on scripted circuits: a pilot flown by a script at 600 steps a second,
// sampled at 10 and 60 samples a second, with and without noise on the altitude, encoded with
// the format's encoder and read back. Every touchdown the script made must be found within the
// stated tolerances, and bounces, touch-and-goes and go-arounds exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "Flight.h"
#include "Geo.h"
#include "files/RecordingReader.h"
#include "flights/FlightFinder.h"
#include "support/RecordingFixture.h"
#include "support/StoryName.h"
#include "ScriptedFlight.h"
#include "ZrfTool.h"

namespace {

using namespace scripted;

class ScriptedApproaches : public ::testing::TestWithParam<std::tuple<Approach, int, bool>> {};

TEST_P(ScriptedApproaches, AreFoundWithinTheirTolerances) {
    const auto &[approach, fps, noisy] = GetParam();
    Pilot pilot = Fly(approach);
    std::string bytes = zrf::EncodeRecording(zrtest::recorderHeader(zrtest::kCessnaPath, static_cast<float>(fps)),
                                             Sampled(pilot, fps, noisy));
    zrf::Recording recording = zrf::DecodeRecording(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    zrf::Flight flight = zrf::BuildFlight(recording, "circuit", {std::int64_t{20648}, {}, {}});
    std::vector<zrf::FoundFlight> found = zrf::FindFlights(flight);

    ASSERT_EQ(found.size(), 1u);
    const zrf::FoundFlight &f = found[0];
    EXPECT_EQ(f.goArounds, approach.goArounds);
    ASSERT_EQ(f.landings.size(), pilot.contacts.size());
    ASSERT_TRUE(f.takeoff && f.landing && f.offBlock && f.onBlock);
    EXPECT_NEAR(*f.landing, f.landings.back().time, 1e-9);
    double start = 20648 * 86400.0 + 36000.0;
    for (std::size_t i = 0; i < pilot.contacts.size(); ++i) {
        const Contact &c = pilot.contacts[i];
        const zrf::Touchdown &t = f.landings[i];
        SCOPED_TRACE("landing " + std::to_string(i + 1));
        EXPECT_NEAR(t.verticalSpeedFpm, c.fpm, 10.0);
        double along, across;
        RunwayFrame(t.latitude, t.longitude, along, across);
        EXPECT_NEAR(along, c.along, 5.0);
        EXPECT_NEAR(across, c.across, 1.0);
        EXPECT_NEAR(t.crabDeg, c.crab, 1.0);
        EXPECT_EQ(t.bounces, c.bounces);
        EXPECT_EQ(t.touchAndGo, c.touchAndGo);
        EXPECT_NEAR(t.time - start, c.time, 5.0 / (kApproachKnots * kMetresPerSecondPerKnot));
        EXPECT_NEAR(t.groundSpeedKt, kApproachKnots, 2.0);
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Approach, int, bool>> &info) {
    const auto &[approach, fps, noisy] = info.param;
    std::string name = zrtest::StoryName{}(::testing::TestParamInfo<Approach>(approach, info.index));
    return name + "At" + std::to_string(fps) + "PerSecond" + (noisy ? "WithNoise" : "");
}

INSTANTIATE_TEST_SUITE_P(Zrf, ScriptedApproaches,
                         ::testing::Combine(::testing::ValuesIn(kApproaches), ::testing::Values(10, 60),
                                            ::testing::Bool()),
                         CaseName);

// What other programs read: every key, in order, null where no airport data is wired in.
using zrftest::ZrfTest;
namespace fs = std::filesystem;

TEST_F(ZrfTest, InfoListsTheFlightAndItsLandings) {
    Pilot pilot = Fly(kApproaches[6]);   // a touch-and-go, then a full stop
    fs::path file = write("circuit.zrf", zrf::EncodeRecording(zrtest::recorderHeader(), Sampled(pilot, 10, false)));
    zrftest::Ran json = zrf({"info", "--json", "--date", "2026-07-14", file.string()});
    ASSERT_EQ(json.exit, 0) << json.err;
    const char *keys[] = {
        "\"flights\":[{\"takeoff\":\"2026-07-14T10:00:", "\"landing\":\"2026-07-14T10:", "\"from\":null", "\"to\":null",
        "\"air_time_s\":", "\"distance_nm\":", "\"go_arounds\":0", "\"landings\":[{\"time\":\"2026-07-14T10:",
        "\"vertical_speed_fpm\":-", "\"ground_speed_kt\":", "\"pitch_deg\":", "\"roll_deg\":", "\"crab_deg\":",
        "\"bounces\":0", "\"touch_and_go\":true", "\"latitude\":47.", "\"longitude\":11.", "\"airport\":null",
        "\"runway\":null", "\"past_threshold_m\":null", "\"centreline_offset_m\":null}", "\"touch_and_go\":false",
    };
    std::size_t at = 0;
    for (const char *key : keys) {
        at = json.out.find(key, at);
        ASSERT_NE(at, std::string::npos) << key << " in " << json.out;
    }
    EXPECT_EQ(zrftest::Count(json.out, "\"vertical_speed_fpm\":"), 2u);

    zrftest::Ran text = zrf({"info", "--date", "2026-07-14", file.string()});
    ASSERT_EQ(text.exit, 0) << text.err;
    EXPECT_NE(text.out.find("  flights    1\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("2 landings, 0 go-arounds"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("(touch-and-go)"), std::string::npos) << text.out;
}

#ifndef _WIN32
// The exports mark the take-off and each touchdown: gpsbabel reads them back as waypoints, and
// the ACMI file carries Tacview's events.
TEST_F(ZrfTest, ExportsMarkTheTakeOffAndEachTouchdown) {
    Pilot pilot = Fly(kApproaches[6]);   // a touch-and-go, then a full stop
    fs::path file = write("circuit.zrf", zrf::EncodeRecording(zrtest::recorderHeader(), Sampled(pilot, 10, false)));
    for (const char *format : {"gpx", "kml"}) {
        SCOPED_TRACE(format);
        ASSERT_EQ(zrf({"export", "--to", format, file.string()}).exit, 0);
        fs::path exported = scratch / (std::string("circuit.") + format);
        zrftest::Ran lint = run({"xmllint", "--noout", exported.string()});
        EXPECT_EQ(lint.exit, 0) << lint.err;
        zrftest::Ran babel = run({"gpsbabel", "-w", "-i", format, "-f", exported.string(), "-o", "unicsv", "-F", "-"});
        ASSERT_EQ(babel.exit, 0) << babel.err;
        EXPECT_EQ(zrftest::Count(babel.out, "Take-off"), 1u) << babel.out;
        EXPECT_EQ(zrftest::Count(babel.out, "Touchdown"), 2u) << babel.out;
    }
    ASSERT_EQ(zrf({"export", "--to", "acmi", file.string()}).exit, 0);
    std::string acmi = zrtest::readText(scratch / "circuit.acmi");
    EXPECT_EQ(zrftest::Count(acmi, "\n0,Event=TakenOff|1|"), 1u);
    EXPECT_EQ(zrftest::Count(acmi, "\n0,Event=Landed|1|"), 2u);
}
#endif

// X-Plane's replay shows the .fdr's markers on its time slider: the take-off, the touch-and-go
// and the landing, at the seconds the script touched down (counted from the file's TIME), with
// the touchdown rate in the label.
TEST_F(ZrfTest, FdrMarksTheTakeOffAndEachTouchdownOnTheTimeSlider) {
    Pilot pilot = Fly(kApproaches[6]);
    fs::path file = write("circuit.zrf", zrf::EncodeRecording(zrtest::recorderHeader(), Sampled(pilot, 10, false)));
    ASSERT_EQ(zrf({"export", "--to", "fdr", "--tail", "N1", file.string()}).exit, 0);
    std::string fdr = zrtest::readText(scratch / "circuit.fdr");
    ASSERT_NE(fdr.find("\nTIME,10:00:00\n"), std::string::npos) << "marks count from the first whole second";
    std::vector<std::string> marks;
    for (const std::string &line : zrftest::Lines(fdr))
        if (line.rfind("MARK,", 0) == 0) marks.push_back(line.substr(5));
    ASSERT_EQ(marks.size(), 3u) << fdr.substr(0, 600);
    EXPECT_NE(marks[0].find(",Take-off"), std::string::npos) << marks[0];
    ASSERT_EQ(pilot.contacts.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string &m = marks[i + 1];
        SCOPED_TRACE(m);
        EXPECT_NE(m.find(i == 0 ? ",Touch-and-go " : ",Touchdown "), std::string::npos);
        EXPECT_NEAR(std::stod(m), pilot.contacts[i].time, 0.1);
        std::size_t rate = m.find(' ');
        EXPECT_NEAR(std::stod(m.substr(rate + 1)), pilot.contacts[i].fpm, 10.0);
        EXPECT_EQ(m.substr(m.size() - 7), " ft/min");
    }
}

}  // namespace
