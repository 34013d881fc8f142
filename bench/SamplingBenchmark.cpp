// What one kept sample costs the flight loop, seen through the simulated X-Plane with the real
// plug-in: a recording frame (every call keeps a sample) minus an idle frame, against the bare
// dataref reads and record copy done from this process through the same host.
#include <cstring>
#include <memory>

#include "RecorderSession.h"
#include "xpsdk/XpWidgetLibrary.h"
#include "xpsdk/XplmCore.h"
#include "recording/RecordingFile.h"

using zrbench::RecorderSession;

namespace {

// Frames per benchmark iteration: enough that the loop's own bookkeeping does not count.
constexpr int kFramesPerIteration = 1000;
// Well below the buffer's 250,000, whose filling would stop the run on its own.
constexpr long kSamplesPerRun = 200000;

void Idle(benchmark::State &state, bool displayShown) {
    RecorderSession session(zrbench::kEveryFrameIni);
    if (displayShown) session.press(" Display Data");
    if (!session.ok()) {
        state.SkipWithError("the recorder's window did not open");
        return;
    }
    for (auto _ : state) session.sim.runFrames(kFramesPerIteration);
}

void Recording(benchmark::State &state, bool displayShown) {
    RecorderSession session(zrbench::kEveryFrameIni);
    // One run through most of the buffer first: the plug-in allocates it untouched, and its
    // first-touch page faults belong to the first run after loading, not to every sample.
    session.startRun();
    session.sim.runFrames(static_cast<int>(kSamplesPerRun));
    session.stopAndDiscard();
    if (displayShown) session.press(" Display Data");
    if (!session.startRun()) {
        state.SkipWithError("the recorder did not start a run");
        return;
    }
    long inRun = session.keptSamples();
    long before = inRun;
    long kept = 0;
    for (auto _ : state) {
        if (inRun + kFramesPerIteration > kSamplesPerRun) {
            state.PauseTiming();
            kept += session.keptSamples() - before;
            session.stopAndDiscard();
            session.startRun();
            inRun = before = session.keptSamples();
            state.ResumeTiming();
        }
        session.sim.runFrames(kFramesPerIteration);
        inRun += kFramesPerIteration;
    }
    kept += session.keptSamples() - before;
    // A frame that kept nothing would make the difference meaningless.
    if (kept != static_cast<long>(state.iterations()) * kFramesPerIteration)
        state.SkipWithError("not every recording frame kept a sample");
    session.stopAndDiscard();
}

// The counter field update the plug-in makes for every kept sample, alone, for comparison.
void BM_CounterFieldUpdate(benchmark::State &state) {
    RecorderSession session(zrbench::kEveryFrameIni);
    session.startRun();
    XPWidgetID field = session.sim.widgetAt(507, 549);
    if (!session.ok() || !field) {
        state.SkipWithError("no counter field");
        return;
    }
    unsigned counter = 0;
    char text[16];
    for (auto _ : state)
        for (int i = 0; i < kFramesPerIteration; ++i) {
            std::snprintf(text, sizeof text, "%u", counter++);
            XPSetWidgetDescriptor(field, text);
        }
    session.stopAndDiscard();
}

void BM_IdleFrames(benchmark::State &state) { Idle(state, false); }
void BM_RecordingFrames(benchmark::State &state) { Recording(state, false); }
void BM_IdleFramesDisplayShown(benchmark::State &state) { Idle(state, true); }
void BM_RecordingFramesDisplayShown(benchmark::State &state) { Recording(state, true); }

// The reads the flight loop and the sampler make for one kept sample, in their order, and the
// copy of the finished record into a buffer as large as the recorder's.
struct BaselineRefs {
    XPLMDataRef localTime, airspeed;
    XPLMDataRef latitude, longitude, elevation, localX, localY, localZ;
    XPLMDataRef theta, phi, psi, pitchControl, rollControl, yawControl;
    XPLMDataRef gear, flaps, speedbrake, zulu, taxi, landing, beacon, nav, strobe;
};

void BM_BaselineReadsAndCopy(benchmark::State &state) {
    xphost::SimulatedXPlane sim;
    BaselineRefs r{};
    r.localTime = XPLMFindDataRef("sim/time/local_time_sec");
    r.airspeed = XPLMFindDataRef("sim/flightmodel/position/indicated_airspeed");
    r.latitude = XPLMFindDataRef("sim/flightmodel/position/latitude");
    r.longitude = XPLMFindDataRef("sim/flightmodel/position/longitude");
    r.elevation = XPLMFindDataRef("sim/flightmodel/position/elevation");
    r.localX = XPLMFindDataRef("sim/flightmodel/position/local_x");
    r.localY = XPLMFindDataRef("sim/flightmodel/position/local_y");
    r.localZ = XPLMFindDataRef("sim/flightmodel/position/local_z");
    r.theta = XPLMFindDataRef("sim/flightmodel/position/theta");
    r.phi = XPLMFindDataRef("sim/flightmodel/position/phi");
    r.psi = XPLMFindDataRef("sim/flightmodel/position/psi");
    r.pitchControl = XPLMFindDataRef("sim/joystick/FC_ptch");
    r.rollControl = XPLMFindDataRef("sim/joystick/FC_roll");
    r.yawControl = XPLMFindDataRef("sim/joystick/FC_hdng");
    r.gear = XPLMFindDataRef("sim/aircraft/parts/acf_gear_deploy");
    r.flaps = XPLMFindDataRef("sim/flightmodel/controls/flaprat");
    r.speedbrake = XPLMFindDataRef("sim/flightmodel/controls/sbrkrat");
    r.zulu = XPLMFindDataRef("sim/time/zulu_time_sec");
    r.taxi = XPLMFindDataRef("sim/cockpit/electrical/taxi_light_on");
    r.landing = XPLMFindDataRef("sim/cockpit/electrical/landing_lights_on");
    r.beacon = XPLMFindDataRef("sim/cockpit/electrical/beacon_lights_on");
    r.nav = XPLMFindDataRef("sim/cockpit/electrical/nav_lights_on");
    r.strobe = XPLMFindDataRef("sim/cockpit/electrical/strobe_lights_on");

    // Touched once up front, as the recorder's buffer is after the warm-up run.
    std::unique_ptr<ZPR_DataPoint[]> buffer(new ZPR_DataPoint[kRecordCapacity]());
    int next = 0;
    ZPR_DataPoint s{};
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerIteration; ++i) {
            float t = XPLMGetDataf(r.localTime);
            s.Latitude = XPLMGetDatad(r.latitude);
            s.Longitude = XPLMGetDatad(r.longitude);
            s.Altitude = XPLMGetDatad(r.elevation) * 3.28;
            s.LocalX = XPLMGetDatad(r.localX);
            s.LocalY = XPLMGetDatad(r.localY);
            s.LocalZ = XPLMGetDatad(r.localZ);
            s.Pitch = XPLMGetDataf(r.theta);
            s.Roll = XPLMGetDataf(r.phi);
            s.Heading = XPLMGetDataf(r.psi);
            s.Elevator = XPLMGetDataf(r.pitchControl);
            s.Aileron = XPLMGetDataf(r.rollControl);
            s.Rudder = XPLMGetDataf(r.yawControl);
            float airspeed = XPLMGetDataf(r.airspeed);
            float scratch[73] = {};
            XPLMGetDatavf(r.gear, scratch, 0, 10);
            std::memcpy(s.LandingGear, scratch, sizeof s.LandingGear);
            s.Flaps = XPLMGetDataf(r.flaps);
            s.Speedbrake = XPLMGetDataf(r.speedbrake);
            s.ElapsedTime = XPLMGetDataf(r.zulu) + t + airspeed;
            s.TaxiLights = XPLMGetDatai(r.taxi);
            s.LandingLights = XPLMGetDatai(r.landing);
            s.BeaconLights = XPLMGetDatai(r.beacon);
            s.NavLights = XPLMGetDatai(r.nav);
            s.StrobeLights = XPLMGetDatai(r.strobe);
            std::memcpy(&buffer[next], &s, sizeof s);
            benchmark::ClobberMemory();
            if (++next == kRecordCapacity) next = 0;
        }
    }
    benchmark::DoNotOptimize(buffer[next / 2]);
}

// Fixed iterations, so each repetition sets up (and warms) one simulator, not one per trial.
void Configure(benchmark::internal::Benchmark *b, int iterations) {
    b->Unit(benchmark::kMicrosecond)->Iterations(iterations)->Repetitions(7)->ReportAggregatesOnly(true);
    zrbench::AddMinimum(b);
}
void Hidden(benchmark::internal::Benchmark *b) { Configure(b, 300); }
// The shown display costs some microseconds a sample; fewer frames keep the run short.
void Shown(benchmark::internal::Benchmark *b) { Configure(b, 30); }

BENCHMARK(BM_IdleFrames)->Apply(Hidden);
BENCHMARK(BM_RecordingFrames)->Apply(Hidden);
BENCHMARK(BM_BaselineReadsAndCopy)->Apply(Hidden);
BENCHMARK(BM_CounterFieldUpdate)->Apply(Hidden);
BENCHMARK(BM_IdleFramesDisplayShown)->Apply(Shown);
BENCHMARK(BM_RecordingFramesDisplayShown)->Apply(Shown);

}  // namespace

int main(int argc, char **argv) {
    zrbench::AggregateReporter reporter;
    zrbench::RunBenchmarks(argc, argv, reporter);

    struct Figures {
        double idle, recording, idleShown, recordingShown, baseline, counter;
        double sample() const { return recording - idle; }
        double sampleShown() const { return recordingShown - idleShown; }
    };
    auto figures = [&](const char *aggregate) {
        auto perFrame = [&](const char *name) { return reporter.get(name, aggregate) / kFramesPerIteration; };
        return Figures{perFrame("BM_IdleFrames"), perFrame("BM_RecordingFrames"),
                       perFrame("BM_IdleFramesDisplayShown"), perFrame("BM_RecordingFramesDisplayShown"),
                       perFrame("BM_BaselineReadsAndCopy"), perFrame("BM_CounterFieldUpdate")};
    };
    Figures best = figures("min"), median = figures("median");
    auto row = [](const char *what, double a, double b) { std::printf("  %-40s %9.1f %9.1f\n", what, a, b); };

    std::printf("\nPer frame or per kept sample, ns            fastest    median\n");
    row("idle frame (not recording)", best.idle, median.idle);
    row("recording frame, every call keeps", best.recording, median.recording);
    row("kept sample, data display hidden", best.sample(), median.sample());
    row("baseline: host reads + 144-byte copy", best.baseline, median.baseline);
    std::printf("  ratio kept sample / baseline             %9.2f %9.2f\n", best.sample() / best.baseline,
                median.sample() / median.baseline);
    std::printf("Information:\n");
    row("kept sample, data display shown", best.sampleShown(), median.sampleShown());
    row("counter field update alone", best.counter, median.counter);
    double sample = best.sample(), ratio = best.sample() / best.baseline;
    std::printf("Goal under 1 us per kept sample (fastest): %s\n", zrbench::Verdict(sample < 1000.0));
    std::printf("Goal within 3x of the baseline (fastest):  %s\n", zrbench::Verdict(ratio <= 3.0));
    return 0;
}
