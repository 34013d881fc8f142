// What one kept sample costs the flight loop, seen through the simulated X-Plane with the real
// plug-in: the recorder's own flight-loop call, timed by the host frame by frame, against the
// same work done bare from this process through the same host in the same frames: the dataref
// reads, the record copy and the counter field's new text, which every kept sample must set.
// The frame that hands the safety net's records to its writer thread, once a second, is told
// apart and measured on its own. For information,
// whole frames recording and idle, with the net on and off and the data display shown.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <numeric>
#include <memory>
#include <vector>

#include "RecorderSession.h"
#include "xpsdk/XpWidgetLibrary.h"
#include "xpsdk/XplmCore.h"
#include "files/SafetyNetFormat.h"
#include "recording/RecordingFile.h"

using zrbench::RecorderSession;

namespace {

// Frames per benchmark iteration: enough that the loop's own bookkeeping does not count.
constexpr int kFramesPerIteration = 1000;
// Well below the buffer's 250,000, whose filling would stop the run on its own.
constexpr long kSamplesPerRun = 200000;

// One run through most of the buffer: the plug-in allocates it untouched, and its first-touch
// page faults belong to the first run after loading, not to every sample. It also leaves the
// counter field showing a number as long as a run's, so idle and recording frames paint alike.
void WarmUp(RecorderSession &session) {
    session.startRun();
    session.sim.runFrames(static_cast<int>(kSamplesPerRun));
    session.stopAndDiscard();
}

void Idle(benchmark::State &state, bool displayShown) {
    RecorderSession session(zrbench::kEveryFrameIni);
    WarmUp(session);
    if (displayShown) session.press(" Display Data");
    if (!session.ok()) {
        state.SkipWithError("the recorder's window did not open");
        return;
    }
    for (auto _ : state) session.sim.runFrames(kFramesPerIteration);
}

// Where the main window is while recording: open, or closed with the recording light drawn
// every frame in its stead, or closed with INDICATOR = 0.
enum class Window { Open, ClosedLightOn, ClosedLightOff };

bool LightDrawn(const xphost::SimulatedXPlane &sim) {
    for (const std::string &text : sim.frame().texts())
        if (text.rfind("Recording ", 0) == 0) return true;
    return false;
}

void Recording(benchmark::State &state, bool displayShown, bool netOff = false, Window window = Window::Open) {
    RecorderSession session(window == Window::ClosedLightOff ? std::string(zrbench::kEveryFrameIni) + "INDICATOR = 0\n"
                                                             : std::string(zrbench::kEveryFrameIni));
    if (netOff) zrbench::TakeEverySafetyNetSlot(session.dataDirectory());
    WarmUp(session);
    if (displayShown) session.press(" Display Data");
    if (!session.startRun()) {
        state.SkipWithError("the recorder did not start a run");
        return;
    }
    // The counter is read off the main window, so it is opened for each reading.
    auto close = [&] { if (window != Window::Open) session.pilot.closeMainWindow(); };
    auto reopen = [&] { if (window != Window::Open) session.pilot.run(); };
    long inRun = session.keptSamples();
    long before = inRun;
    long kept = 0;
    close();
    for (auto _ : state) {
        if (inRun + kFramesPerIteration > kSamplesPerRun) {
            state.PauseTiming();
            reopen();
            kept += session.keptSamples() - before;
            session.stopAndDiscard();
            session.startRun();
            inRun = before = session.keptSamples();
            close();
            state.ResumeTiming();
        }
        session.sim.runFrames(kFramesPerIteration);
        inRun += kFramesPerIteration;
    }
    if (LightDrawn(session.sim) != (window == Window::ClosedLightOn))
        state.SkipWithError(window == Window::ClosedLightOn ? "the light was not drawn" : "a light was drawn");
    reopen();
    kept += session.keptSamples() - before;
    // A frame that kept nothing would make the difference meaningless.
    if (kept != static_cast<long>(state.iterations()) * kFramesPerIteration)
        state.SkipWithError("not every recording frame kept a sample");
    session.stopAndDiscard();
}

// The main window's counter field, given the text the plug-in gives it for each kept sample: the
// sample's number in its run, so the texts have the lengths a recording run's have.
class CounterField {
public:
    explicit CounterField(RecorderSession &session) : field_(session.sim.widgetAt(507, 549)) {}
    bool found() const { return field_ != nullptr; }
    void update() {
        char text[16];
        *std::to_chars(text, text + sizeof text - 1, counter_).ptr = '\0';   // as the plug-in formats it
        XPSetWidgetDescriptor(field_, text);
        if (++counter_ == kSamplesPerRun) counter_ = 0;
    }

private:
    XPWidgetID field_;
    unsigned counter_ = 0;
};

// A recorder with its main window open and a run started, so that the counter field exists;
// nothing runs a frame meanwhile.
bool OpenCounterField(benchmark::State &state, RecorderSession &session, std::unique_ptr<CounterField> &field) {
    session.startRun();
    field = std::make_unique<CounterField>(session);
    if (session.ok() && field->found()) return true;
    state.SkipWithError("no counter field");
    return false;
}

// The counter field update alone, for information.
void BM_CounterFieldUpdate(benchmark::State &state) {
    RecorderSession session(zrbench::kEveryFrameIni);
    std::unique_ptr<CounterField> field;
    if (!OpenCounterField(state, session, field)) return;
    for (auto _ : state)
        for (int i = 0; i < kFramesPerIteration; ++i) field->update();
    session.stopAndDiscard();
}

void BM_IdleFrames(benchmark::State &state) { Idle(state, false); }

// What the host charges any flight loop that asks to be called every frame, as X-Plane's own
// dispatch does: idle frames with a loop of this process's that does nothing but ask again.
float NoOpFlightLoop(float, float, int, void *) { return -1.0f; }

void BM_IdleFramesNoOpLoop(benchmark::State &state) {
    RecorderSession session(zrbench::kEveryFrameIni);
    WarmUp(session);
    XPLMRegisterFlightLoopCallback(NoOpFlightLoop, -1.0f, nullptr);
    const std::size_t callsBefore = session.sim.flightLoopCalls().size();
    for (auto _ : state) session.sim.runFrames(kFramesPerIteration);
    if (session.sim.flightLoopCalls().size() - callsBefore < static_cast<std::size_t>(state.iterations()) * kFramesPerIteration)
        state.SkipWithError("the no-op flight loop was not called every frame");
    XPLMUnregisterFlightLoopCallback(NoOpFlightLoop, nullptr);
}
void BM_RecordingFrames(benchmark::State &state) { Recording(state, false); }
void BM_RecordingFramesNetOff(benchmark::State &state) { Recording(state, false, true); }
void BM_IdleFramesDisplayShown(benchmark::State &state) { Idle(state, true); }
void BM_RecordingFramesDisplayShown(benchmark::State &state) { Recording(state, true); }
void BM_RecordingFramesLightOn(benchmark::State &state) { Recording(state, false, false, Window::ClosedLightOn); }
void BM_RecordingFramesLightOff(benchmark::State &state) { Recording(state, false, false, Window::ClosedLightOff); }

// The reads the flight loop and the sampler make for one kept sample, in their order, and the
// copy of the finished record into a buffer as large as the recorder's.
struct BaselineRefs {
    XPLMDataRef localTime, airspeed;
    XPLMDataRef latitude, longitude, elevation, localX, localY, localZ;
    XPLMDataRef theta, phi, psi, pitchControl, rollControl, yawControl;
    XPLMDataRef gear, flaps, speedbrake, zulu, taxi, landing, beacon, nav, strobe;
};

BaselineRefs FindBaselineRefs() {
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
    return r;
}

// A buffer as large as the recorder's, touched once up front as the recorder's is after the
// warm-up run, and one sample read into it per call.
class BaselineSampler {
public:
    BaselineSampler() : r_(FindBaselineRefs()), buffer_(new ZPR_DataPoint[kRecordCapacity]()) {}
    ~BaselineSampler() { benchmark::DoNotOptimize(buffer_[next_ / 2]); }
    void readAndCopy() {
        ZPR_DataPoint &s = sample_;
        float t = XPLMGetDataf(r_.localTime);
        s.Latitude = XPLMGetDatad(r_.latitude);
        s.Longitude = XPLMGetDatad(r_.longitude);
        s.Altitude = XPLMGetDatad(r_.elevation) * 3.28;
        s.LocalX = XPLMGetDatad(r_.localX);
        s.LocalY = XPLMGetDatad(r_.localY);
        s.LocalZ = XPLMGetDatad(r_.localZ);
        s.Pitch = XPLMGetDataf(r_.theta);
        s.Roll = XPLMGetDataf(r_.phi);
        s.Heading = XPLMGetDataf(r_.psi);
        s.Elevator = XPLMGetDataf(r_.pitchControl);
        s.Aileron = XPLMGetDataf(r_.rollControl);
        s.Rudder = XPLMGetDataf(r_.yawControl);
        float airspeed = XPLMGetDataf(r_.airspeed);
        float scratch[73] = {};
        XPLMGetDatavf(r_.gear, scratch, 0, 10);
        std::memcpy(s.LandingGear, scratch, sizeof s.LandingGear);
        s.Flaps = XPLMGetDataf(r_.flaps);
        s.Speedbrake = XPLMGetDataf(r_.speedbrake);
        s.ElapsedTime = XPLMGetDataf(r_.zulu) + t + airspeed;
        s.TaxiLights = XPLMGetDatai(r_.taxi);
        s.LandingLights = XPLMGetDatai(r_.landing);
        s.BeaconLights = XPLMGetDatai(r_.beacon);
        s.NavLights = XPLMGetDatai(r_.nav);
        s.StrobeLights = XPLMGetDatai(r_.strobe);
        std::memcpy(&buffer_[next_], &s, sizeof s);
        benchmark::ClobberMemory();
        if (++next_ == kRecordCapacity) next_ = 0;
    }

private:
    BaselineRefs r_;
    std::unique_ptr<ZPR_DataPoint[]> buffer_;
    int next_ = 0;
    ZPR_DataPoint sample_{};
};

// The goal's baseline: what a kept sample cannot do without, done bare through the same host.
void BM_BaselineReadsCopyAndCounter(benchmark::State &state) {
    RecorderSession session(zrbench::kEveryFrameIni);
    std::unique_ptr<CounterField> field;
    if (!OpenCounterField(state, session, field)) return;
    BaselineSampler sampler;
    for (auto _ : state)
        for (int i = 0; i < kFramesPerIteration; ++i) {
            sampler.readAndCopy();
            field->update();
        }
    session.stopAndDiscard();
}

// The earlier baseline without the counter field, for information.
void BM_BaselineReadsAndCopy(benchmark::State &state) {
    xphost::SimulatedXPlane sim;
    BaselineSampler sampler;
    for (auto _ : state)
        for (int i = 0; i < kFramesPerIteration; ++i) sampler.readAndCopy();
}

// Fixed iterations, so each repetition sets up (and warms) one simulator, not one per trial.
void Hidden(benchmark::internal::Benchmark *b) { zrbench::Configure(b, benchmark::kMicrosecond, 300, 7); }
// The shown display costs some microseconds a sample; fewer frames keep the run short.
void Shown(benchmark::internal::Benchmark *b) { zrbench::Configure(b, benchmark::kMicrosecond, 30, 7); }

BENCHMARK(BM_IdleFrames)->Apply(Hidden);
BENCHMARK(BM_RecordingFrames)->Apply(Hidden);
BENCHMARK(BM_BaselineReadsCopyAndCounter)->Apply(Hidden);
BENCHMARK(BM_RecordingFramesNetOff)->Apply(Hidden);
BENCHMARK(BM_BaselineReadsAndCopy)->Apply(Hidden);
BENCHMARK(BM_CounterFieldUpdate)->Apply(Hidden);
BENCHMARK(BM_IdleFramesNoOpLoop)->Apply(Hidden);
BENCHMARK(BM_IdleFramesDisplayShown)->Apply(Shown);
BENCHMARK(BM_RecordingFramesDisplayShown)->Apply(Shown);
BENCHMARK(BM_RecordingFramesLightOn)->Apply(Hidden);
BENCHMARK(BM_RecordingFramesLightOff)->Apply(Hidden);

constexpr int kPerSecond = 60;   // the host's frames a second, a sample each

// The journal's pieces as they land. The writer thread writes a piece a moment after the frame
// that handed it over, so the frame is told by the records the piece ends with: each frame keeps
// one sample, and the piece that ends with record n was handed over by the frame that kept it.
class JournalPieces {
public:
    explicit JournalPieces(const std::filesystem::path &net) : net_(net) { look(); }
    // After each frame: a journal grown since the last look has another piece in it. A write
    // seen on its way has the file end within a record (it grows a page at a time, and no page
    // boundary falls between two records of a piece), and counts once it has landed.
    void look() {
        const std::uintmax_t size = std::filesystem::file_size(net_, error_);
        constexpr std::uintmax_t header = sizeof(ZPR_SafetyNetHeader);
        if (error_ || size == size_ || size < header || (size - header) % 144 != 0) return;
        size_ = size;
        ends.push_back(static_cast<long>((size - header) / 144));
    }
    bool failed() const { return static_cast<bool>(error_); }
    // Which of `frames` frames, the first of them keeping record `firstRecord`, handed a piece over.
    std::vector<bool> handOvers(long firstRecord, std::size_t frames) const {
        std::vector<bool> marked(frames, false);
        for (long end : ends)
            if (end >= firstRecord && static_cast<std::size_t>(end - firstRecord) < frames) marked[static_cast<std::size_t>(end - firstRecord)] = true;
        return marked;
    }
    std::vector<long> ends;   // records in the journal as each piece left it

private:
    std::filesystem::path net_;
    std::uintmax_t size_ = 0;
    std::error_code error_;
};

// Frame by frame through a minute of recording: the most records one piece hands the safety
// net (a second holds kPerSecond), and what a frame that hands over costs next to one that does not.
struct JournalFrames {
    long largestWrite = 0, writes = 0;
    double writeFrameMicros = 0, otherFrameMicros = 0, slowestWriteMicros = 0;
};

JournalFrames MeasureJournalFrames() {
    JournalFrames f;
    RecorderSession session(zrbench::kEveryFrameIni);
    session.startRun();
    JournalPieces pieces(zrtest::safetyNetFile(session.dataDirectory()));
    const long firstRecord = session.keptSamples() + 1;
    std::vector<double> micros;
    for (int frame = 0; frame < 60 * kPerSecond && !pieces.failed(); ++frame) {
        auto begin = std::chrono::steady_clock::now();
        session.sim.runFrames(1);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        session.pilot.waitForTheJournal();   // as X-Plane's frames, each far longer than a write, do
        pieces.look();
    }
    session.pilot.waitForTheJournal();
    pieces.look();
    const std::vector<bool> handedOver = pieces.handOvers(firstRecord, micros.size());
    for (std::size_t i = 1; i < pieces.ends.size(); ++i)
        f.largestWrite = std::max(f.largestWrite, pieces.ends[i] - pieces.ends[i - 1]);
    long others = 0;
    for (std::size_t i = 0; i < micros.size(); ++i) {
        if (handedOver[i]) {
            f.writeFrameMicros += micros[i];
            f.slowestWriteMicros = std::max(f.slowestWriteMicros, micros[i]);
            ++f.writes;
        } else {
            f.otherFrameMicros += micros[i];
            ++others;
        }
    }
    if (f.writes) f.writeFrameMicros /= static_cast<double>(f.writes);
    if (others) f.otherFrameMicros /= static_cast<double>(others);
    session.stopAndDiscard();
    return f;
}

// The file system's own price for the journal's write: a second's records appended and flushed
// to a growing file, bare, in microseconds (fastest and median of a minute's worth of seconds
// repeated). The plug-in cannot write them for less.
struct BareAppend {
    double fastest = 0, median = 0;
};

BareAppend MeasureBareAppend() {
    BareAppend a;
    std::filesystem::path path = std::filesystem::temp_directory_path() / "zr-bench-append.bin";
    std::vector<ZPR_DataPoint> second(kPerSecond);
    std::vector<double> micros;
    for (int run = 0; run < 5; ++run) {
        std::FILE *f = std::fopen(path.string().c_str(), "wb");
        if (!f) return a;
        for (int i = 0; i < 60; ++i) {
            auto begin = std::chrono::steady_clock::now();
            bool ok = std::fwrite(second.data(), sizeof second[0], second.size(), f) == second.size() &&
                      std::fflush(f) == 0;
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
            if (!ok) break;
        }
        std::fclose(f);
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::sort(micros.begin(), micros.end());
    a.fastest = micros.front();
    a.median = micros[micros.size() / 2];
    return a;
}

// Nanoseconds of a set of calls: median, mean and the upper percentiles.
struct Spread {
    double median = 0, mean = 0, p99 = 0, p999 = 0;
    std::size_t count = 0;
};

Spread SpreadOf(std::vector<double> ns) {
    Spread s;
    s.count = ns.size();
    if (ns.empty()) return s;
    std::sort(ns.begin(), ns.end());
    auto at = [&](double q) { return ns[std::min(ns.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ns.size())))]; };
    s.median = at(0.5);
    s.p99 = at(0.99);
    s.p999 = at(0.999);
    s.mean = std::accumulate(ns.begin(), ns.end(), 0.0) / static_cast<double>(ns.size());
    return s;
}

// A second's records written bare beside the journal, in the frames the journal is written: the
// file system's own price at the same moments, which no write made in the frame can undercut.
class BareJournal {
public:
    BareJournal(const std::filesystem::path &path, int recordsPerWrite)
        : path_(path), records_(static_cast<std::size_t>(recordsPerWrite)), file_(std::fopen(path.string().c_str(), "wb")) {
        if (file_) std::setvbuf(file_, nullptr, _IONBF, 0);   // one write(2) each time, as the journal's
    }
    ~BareJournal() {
        if (file_) std::fclose(file_);
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    BareJournal(const BareJournal &) = delete;
    BareJournal &operator=(const BareJournal &) = delete;
    bool ok() const { return file_ != nullptr; }
    // Nanoseconds of one append, or a negative figure when the disk refused it.
    double append() {
        const auto begin = std::chrono::steady_clock::now();
        const bool ok = std::fwrite(records_.data(), sizeof records_[0], records_.size(), file_) == records_.size();
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
        return ok ? ns : -1.0;
    }

private:
    std::filesystem::path path_;
    std::vector<ZPR_DataPoint> records_;
    std::FILE *file_;
};

// Frame by frame through recording runs at `perSecond` frames a second, a sample each: the
// recorder's flight-loop call as the host timed it, then the baseline's work timed alike, so
// both see the same moments of a shared machine. Each of the two follows the same system call
// (a look at the journal's size, which tells the pieces that landed): a system call just
// before one of them and not the other costs the one that follows it some 60 ns of cold caches.
// The frames that handed the pieces over are told afterwards, by the records each piece ends with.
// Each frame lets the thread's write land before the next (disable and enable wait for it,
// outside the timed call): the simulator runs far faster than real time, and without that a
// piece would gather many of its seconds, a hand-over coming far less often than once a second.
struct SameFrames {
    std::vector<double> kept, handOvers, all, baseline, bareWrites;
    bool everyFrameKept = false;
};

constexpr int kHandOversWanted = 10000;   // a 99.9th percentile then lies among the ten slowest

SameFrames MeasureSameFrames(int perSecond) {
    SameFrames f;
    RecorderSession session(zrbench::kEveryFrameIni, perSecond);
    WarmUp(session);
    BareJournal bare(session.dataDirectory() / "bare-journal.bin", perSecond);
    if (!session.ok() || !bare.ok()) return f;
    BaselineSampler sampler;
    bool everyFrameKept = true;
    for (long toTime = static_cast<long>(kHandOversWanted) * perSecond; toTime > 0;) {
        const int frames = static_cast<int>(std::min(toTime, kSamplesPerRun));
        toTime -= frames;
        session.startRun();
        CounterField field(session);
        if (!session.ok() || !field.found()) return f;
        JournalPieces pieces(zrtest::safetyNetFile(session.dataDirectory()));
        const long keptBefore = session.keptSamples();
        std::vector<double> calls;
        calls.reserve(static_cast<std::size_t>(frames));
        std::error_code error;
        const std::filesystem::path net = zrtest::safetyNetFile(session.dataDirectory());
        bool bareRefused = false;
        session.sim.timeFlightLoopCalls(true);
        for (int frame = 0; frame < frames; ++frame) {
            session.sim.runFrames(1);
            calls.push_back(session.sim.flightLoopCalls().back().seconds * 1e9);
            session.pilot.waitForTheJournal();   // as X-Plane's frames, each far longer than a write, do
            const std::size_t landed = pieces.ends.size();
            pieces.look();
            if (pieces.ends.size() != landed) {
                const double ns = bare.append();
                bareRefused = bareRefused || ns < 0.0;
                f.bareWrites.push_back(ns);
            }
            (void)std::filesystem::file_size(net, error);   // what the recorder's call follows, too
            const auto begin = std::chrono::steady_clock::now();
            sampler.readAndCopy();
            field.update();
            f.baseline.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count());
            (void)std::filesystem::file_size(net, error);
        }
        session.sim.timeFlightLoopCalls(false);
        // The baseline wrote the counter field last; one more frame has the recorder write it again.
        session.sim.runFrames(1);
        session.pilot.waitForTheJournal();
        pieces.look();
        everyFrameKept = everyFrameKept && !error && !pieces.failed() && !bareRefused &&
                         session.keptSamples() - keptBefore == frames + 1;
        const std::vector<bool> handedOver = pieces.handOvers(keptBefore + 1, calls.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            (handedOver[i] ? f.handOvers : f.kept).push_back(calls[i]);
            f.all.push_back(calls[i]);
        }
        session.stopAndDiscard();
    }
    f.everyFrameKept = everyFrameKept;
    return f;
}

void ReportSameFrames(int perSecond) {
    const SameFrames f = MeasureSameFrames(perSecond);
    const Spread kept = SpreadOf(f.kept), handOvers = SpreadOf(f.handOvers), all = SpreadOf(f.all),
                 base = SpreadOf(f.baseline), bare = SpreadOf(f.bareWrites);
    auto row = [](const char *what, const Spread &s) {
        std::printf("  %-46s %8.0f %8.0f %8.0f %9.0f %7zu\n", what, s.median, s.mean, s.p99, s.p999, s.count);
    };
    std::printf("\nAt %d samples a second: the recorder's flight-loop call, timed by the host, and the baseline\n"
                "in the same frames, ns\n", perSecond);
    std::printf("  %-46s %8s %8s %8s %9s %7s\n", "", "median", "mean", "p99", "p99.9", "calls");
    row("kept sample (frames that hand nothing over)", kept);
    row("frame that hands the net's records over", handOvers);
    row("every recording call, the hand-overs in", all);
    row("baseline: reads, copy, counter (to_chars)", base);
    row("bare write of a second's records, for scale", bare);
    if (!f.everyFrameKept) std::printf("  NOTE: not every timed frame kept a sample; the figures mean nothing\n");
    const double extra = handOvers.mean - kept.mean;
    std::printf("  the hand-over, amortised: %.2f us a second, %.0f ns a sample (the thread's write is off the frame)\n",
                extra / 1000.0, extra / perSecond);
    std::printf("Goal median kept sample within 1.3x of the baseline's (%.2f): %s\n", kept.median / base.median,
                zrbench::Verdict(kept.median <= 1.3 * base.median));
    std::printf("Goal the frame that hands over under 20 us at the 99.9th percentile (%.1f us of %zu hand-overs): %s\n",
                handOvers.p999 / 1000.0, handOvers.count,
                zrbench::Verdict(handOvers.count > 0 && handOvers.p999 < 20000.0));
    std::printf("Goal mean of every call, the hand-overs in, within 1.2x of the baseline's mean (%.2f): %s\n",
                all.mean / base.mean, zrbench::Verdict(all.mean <= 1.2 * base.mean));
}

}  // namespace

int main(int argc, char **argv) {
    zrbench::AggregateReporter reporter;
    zrbench::RunBenchmarks(argc, argv, reporter);

    struct Figures {
        double idle, recording, idleShown, recordingShown, baseline, readsAndCopy, counter, recordingNetOff,
            idleNoOpLoop, lightOn, lightOff;
        double sample() const { return recording - idle; }
        double noOpLoop() const { return idleNoOpLoop - idle; }
        double sampleNetOff() const { return recordingNetOff - idle; }
        double sampleShown() const { return recordingShown - idleShown; }
    };
    auto figures = [&](const char *aggregate) {
        auto perFrame = [&](const char *name) { return reporter.get(name, aggregate) / kFramesPerIteration; };
        return Figures{perFrame("BM_IdleFrames"), perFrame("BM_RecordingFrames"),
                       perFrame("BM_IdleFramesDisplayShown"), perFrame("BM_RecordingFramesDisplayShown"),
                       perFrame("BM_BaselineReadsCopyAndCounter"), perFrame("BM_BaselineReadsAndCopy"),
                       perFrame("BM_CounterFieldUpdate"), perFrame("BM_RecordingFramesNetOff"),
                       perFrame("BM_IdleFramesNoOpLoop"), perFrame("BM_RecordingFramesLightOn"),
                       perFrame("BM_RecordingFramesLightOff")};
    };
    Figures best = figures("min"), median = figures("median");
    auto row = [](const char *what, double a, double b) { std::printf("  %-40s %9.1f %9.1f\n", what, a, b); };

    std::printf("\nInformation, whole frames measured apart (a difference of two noisy figures), ns\n");
    std::printf("                                               fastest    median\n");
    row("idle frame (not recording)", best.idle, median.idle);
    row("recording frame, every call keeps", best.recording, median.recording);
    row("kept sample, data display hidden", best.sample(), median.sample());
    row("kept sample, safety net off", best.sampleNetOff(), median.sampleNetOff());
    row("the safety net's share of a kept sample", best.sample() - best.sampleNetOff(),
        median.sample() - median.sampleNetOff());
    row("baseline: reads, copy, counter field", best.baseline, median.baseline);
    std::printf("  ratio kept sample / baseline             %9.2f %9.2f\n", best.sample() / best.baseline,
                median.sample() / median.baseline);
    row("kept sample, data display shown", best.sampleShown(), median.sampleShown());
    row("counter field update alone", best.counter, median.counter);
    row("host's call of a no-op loop every frame", best.noOpLoop(), median.noOpLoop());
    row("earlier baseline: reads + 144-byte copy", best.readsAndCopy, median.readsAndCopy);
    row("recording frame, window closed, light on", best.lightOn, median.lightOn);
    row("recording frame, window closed, light off", best.lightOff, median.lightOff);
    row("the recording light's share of a frame", best.lightOn - best.lightOff, median.lightOn - median.lightOff);
    std::printf("  ratio kept sample / earlier baseline     %9.2f %9.2f\n", best.sample() / best.readsAndCopy,
                median.sample() / median.readsAndCopy);
    JournalFrames journal = MeasureJournalFrames();
    std::printf("Safety net over a minute of recording, a sample every frame at %d frames a second:\n", kPerSecond);
    std::printf("  hand-overs %ld, the largest %ld records (a second holds %d)\n", journal.writes, journal.largestWrite,
                kPerSecond);
    std::printf("  frame that hands over %.1f us (slowest %.1f us), frame that does not %.1f us\n",
                journal.writeFrameMicros, journal.slowestWriteMicros, journal.otherFrameMicros);
    double perWrite = journal.writeFrameMicros - journal.otherFrameMicros;
    std::printf("  one hand-over a second, per kept sample: %.0f ns at %d a second, %.0f ns at the default 25\n",
                1000.0 * perWrite / kPerSecond, kPerSecond, 1000.0 * perWrite / 25.0);
    BareAppend bare = MeasureBareAppend();
    std::printf("  bare append of a second's records to a file: %.1f us fastest, %.1f us median,\n", bare.fastest,
                bare.median);
    std::printf("    per kept sample at %d a second %.0f ns fastest, %.0f ns median\n", kPerSecond,
                1000.0 * bare.fastest / kPerSecond, 1000.0 * bare.median / kPerSecond);
    std::printf("Goal no frame hands over more than a second's records:       %s\n",
                zrbench::Verdict(journal.writes > 0 && journal.largestWrite <= kPerSecond + 1));
    ReportSameFrames(60);
    ReportSameFrames(25);
    return 0;
}
