// The demo: a pilot's session in the simulated X-Plane with the built recorder. It works the
// windows only through the simulator's input: Run, Create File with a typed name, Record,
// Display Data, a circuit with a pause in the middle, Stop, the new recording picked from the
// save-file dialog's list, a scratch recording deleted, Cancel. Before that, two pilots record
// hands-off: one through the recorder's commands (bound keys), one with AUTORECORD = 1. It
// leaves the recordings, the log and screenshots of every window in the output folder (default
// build/demo), and the README's pictures in its docs/ folder.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "files/RecordingReader.h"
#include "support/RecorderDriver.h"
#include "support/RecorderInstall.h"
#include "xphost/SimulatedXPlane.h"

namespace fs = std::filesystem;

namespace {

int failures = 0;

bool Step(bool ok, const std::string &what) {
    std::cout << "  " << what << (ok ? "" : "  (could not be done!)") << "\n";
    if (!ok) ++failures;
    return ok;
}

bool Press(zrtest::RecorderDriver &pilot, const std::string &button) {
    return Step(pilot.press(button), "press \"" + button + "\"");
}

bool Type(zrtest::RecorderDriver &pilot, const std::string &name) {
    return Step(pilot.typeFileName(name), "type \"" + name + "\" into the file name field");
}

// zrf on the demo's recording, as a pilot would run it after the flight.
bool Zrf(const std::vector<std::string> &args) {
    std::string shown = "zrf", line;
    for (const std::string &a : args) shown += " " + a, line += " \"" + a + "\"";
    std::string command = "\"" ZRF_BINARY "\"" + line;
#ifdef _WIN32
    command = "\"" + command + "\"";   // cmd /c takes the outer quotes off
#endif
    std::cout << "  " << shown << "\n" << std::flush;   // before what zrf itself prints
    bool ok = std::system(command.c_str()) == 0;
    return ok || Step(false, shown);
}

// zrf run in `folder` (so it prints the recording's name as a pilot there would see it), its
// stdout kept in `output` and shown; without an `output`, what it writes itself is all.
bool ZrfInto(const fs::path &folder, const std::vector<std::string> &args, const fs::path &output) {
    std::string shown = "zrf", line;
    for (const std::string &a : args) shown += " " + a, line += " \"" + a + "\"";
    std::string into = output.empty() ? "" : " > \"" + output.string() + "\"";
#ifdef _WIN32
    std::string command = "\"cd /d \"" + folder.string() + "\" && \"" ZRF_BINARY "\"" + line + into + "\"";
#else
    std::string command = "cd \"" + folder.string() + "\" && \"" ZRF_BINARY "\"" + line + into;
#endif
    std::cout << "  " << shown << "   (in " << folder.filename().string();
    if (!output.empty()) std::cout << ", into " << output.filename().string();
    std::cout << ")\n" << std::flush;
    bool ok = std::system(command.c_str()) == 0;
    if (!output.empty()) {
        std::ifstream in(output);
        std::cout << in.rdbuf() << std::flush;
    }
    return ok || Step(false, shown);
}

// The recording's date is its file's time (its name holds none): a fixed day, so the logbook and
// the README's picture of its page stay the same whatever day the demo runs.
void DateTheRecording(const fs::path &file, std::time_t unixSeconds) {
    auto fromNow = std::chrono::system_clock::from_time_t(unixSeconds) - std::chrono::system_clock::now();
    std::error_code ec;
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::duration_cast<fs::file_time_type::duration>(fromNow), ec);
    Step(!ec, "date " + file.string());
}

void Shot(xphost::SimulatedXPlane &sim, const fs::path &out, const char *name) {
    fs::path png = out / name;
    if (sim.screenshot(png)) std::cout << "  screenshot " << png.string() << "\n";
}

// The README's pictures: what this demo made, under the names docs/ gives them. A build check
// fails when docs/ differs from them; copying <output>/docs/* into docs/ refreshes it.
struct ReadmePicture {
    const char *made, *inDocs;
};
const ReadmePicture kReadmePictures[] = {
    {"main-window.png", "main-window.png"},
    {"message-dialog.png", "message-dialog.png"},
    {"save-file-dialog-picked.png", "save-file-dialog.png"},
    {"data-display.png", "data-display.png"},
    {"circuit.svg", "demo-flight.svg"},
    {"recording-light-vr.png", "recording-light-in-vr.png"},
    {"main-window-vr.png", "main-window-in-vr.png"},
};

void WriteReadmePictures(const fs::path &out) {
    fs::path docs = out / "docs";
    fs::remove_all(docs);
    fs::create_directories(docs);
    for (const ReadmePicture &p : kReadmePictures) {
        std::error_code ec;
        fs::copy_file(out / p.made, docs / p.inDocs, ec);
        Step(!ec, std::string("the README's ") + p.inDocs + " from " + p.made);
    }
}

// Scrolls the dialog's list from its top until the name is on a shown row, then picks it.
bool Pick(zrtest::RecorderDriver &pilot, const std::string &name) {
    pilot.scrollList(-100);
    for (int tries = 0; tries < 100; ++tries) {
        std::vector<std::string> rows = pilot.listedRows();
        auto at = std::find(rows.begin(), rows.end(), name);
        if (at != rows.end()) return Step(pilot.pickRow(static_cast<int>(at - rows.begin())), "pick \"" + name + "\" from the list");
        if (rows.empty()) break;
        pilot.scrollList(1);
    }
    return Step(false, "pick \"" + name + "\" from the list");
}

// The recordings (.zrf) a session left in its data folder, copied into the folder `out`
// (emptied first); how many.
int KeepRecordings(const zrtest::RecorderDriver &pilot, const fs::path &out) {
    fs::remove_all(out);
    fs::create_directories(out);
    int kept = 0;
    for (const auto &entry : fs::directory_iterator(pilot.dataDirectory())) {
        if (entry.path().extension() != ".zrf") continue;
        zrf::Recording r = zrf::ReadRecordingFile(entry.path()).recording;
        std::cout << "  " << entry.path().filename().string() << ": " << r.records.size() << " records\n";
        fs::copy_file(entry.path(), out / entry.path().filename(), fs::copy_options::overwrite_existing);
        ++kept;
    }
    return kept;
}

// A fresh X-Plane with the recorder and `ini`, the Cessna loaded.
void StartHandsOff(xphost::SimulatedXPlane &sim, zrtest::RecorderDriver &pilot, const std::string &ini) {
    zrtest::createDataDirectory(sim);
    pilot.writeConfiguration(ini);
    zrtest::installRecorder(sim);
    sim.loadUserAircraft("Aircraft/Laminar Research/Cessna 172SP/Cessna_172SP.acf");
    sim.runFor(1.0);
}

void FlyToTheEnd(xphost::SimulatedXPlane &sim) {
    sim.flight().start();
    while (!sim.flight().finished()) sim.runFor(1.0);
}

// A pilot in VR: the main window, opened by Run, is in the headset; then a key bound to the start
// command, another to stop, and the recording light shows the run in the headset.
void RecordThroughTheCommands(const fs::path &out) {
    std::cout << "\nHands-off in VR through the commands: keys bound to zephrane/recorder/start and stop\n";
    xphost::SimulatedXPlane sim;
    zrtest::RecorderDriver pilot(sim);
    StartHandsOff(sim, pilot, "[CONFIG]\nFRAMERATE = 10\n");
    sim.startVR();
    Step(sim.inVR(), "put the headset on");
    Step(pilot.run(), "choose Run from the Plugins menu: the main window opens in the headset");
    sim.runFor(1.0);
    Shot(sim, out, "main-window-vr.png");
    Step(pilot.closeMainWindow(), "close it again: the keys will do");
    Step(sim.pressCommand("zephrane/recorder/start"), "press the start key: a file with an automatic name, recording");
    sim.flight().start();
    for (int second = 0; second < 150 && !sim.flight().finished(); ++second) sim.runFor(1.0);
    Shot(sim, out, "recording-light-vr.png");
    while (!sim.flight().finished()) sim.runFor(1.0);
    Step(sim.pressCommand("zephrane/recorder/stop"), "press the stop key after parking");
    sim.endVR();
    Step(KeepRecordings(pilot, out / "commands") == 1, "one recording, kept in commands/");
}

// AUTORECORD = 1: the recorder starts as the aircraft taxies out and saves once it stood still.
void RecordWithAutoRecord(const fs::path &out) {
    std::cout << "\nHands-off with AUTORECORD = 1: two circuits, no key, no window\n";
    xphost::SimulatedXPlane sim;
    zrtest::RecorderDriver pilot(sim);
    StartHandsOff(sim, pilot, "[CONFIG]\nFRAMERATE = 10\nAUTORECORD = 1\n");
    for (int circuit = 0; circuit < 2; ++circuit) {
        sim.runFor(60.0);   // parked: nothing recorded
        FlyToTheEnd(sim);
        sim.runFor(40.0);   // 30 s standing still saves it
    }
    Step(KeepRecordings(pilot, out / "autorecord") == 2, "one recording per circuit, kept in autorecord/");
}

// Innsbruck's airport as custom scenery in the simulated X-Plane, so zrf finds it by itself.
// Written from Austria's AIP (LOWI AD 2): the reference point N47 15 37 E011 20 38 lies on the
// centreline 1,000 m west of the 26 threshold, the runway is 2,000 m by 45 m, the elevation
// 581 m (1,907 ft). The thresholds are 1,000 m either side of the reference point on 081 degrees
// true (the 08 designator's magnetic heading with the AIP's 2 degrees east variation, rounded).
constexpr double kThreshold26Latitude = 47.26168412, kThreshold26Longitude = 11.35693907;
constexpr float kRunway26TrueHeading = 260.98f;   // from the 08 threshold to the 26 one

fs::path WriteInnsbruckAirport(const fs::path &xplaneRoot) {
    fs::path file = xplaneRoot / "Custom Scenery" / "LOWI Innsbruck (zrf demo)" / "Earth nav data" / "apt.dat";
    fs::create_directories(file.parent_path());
    char runway[200];
    std::snprintf(runway, sizeof runway, "100 45.00 1 0 0.25 1 2 1 08 47.25886995 11.33083940 0.00 0.00 3 0 0 1 "
                  "26 %.8f %.8f 0.00 0.00 3 0 0 1\n", kThreshold26Latitude, kThreshold26Longitude);
    std::ofstream(file) << "I\n1100 Version - written for the Zephrane Recorder demo from public aerodrome data\n\n"
                           "1 1907 0 0 LOWI Innsbruck Kranebitten\n"
                           "1302 city Innsbruck\n1302 country Austria\n1302 datum_lat 47.26027778\n1302 datum_lon 11.34388889\n"
                        << runway << "\n99\n";
    Step(fs::exists(file), "Innsbruck's runway as custom scenery: " + file.lexically_relative(xplaneRoot).generic_string());
    return file;
}

}  // namespace

int main(int argc, char **argv) {
    fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path("build/demo");
    fs::create_directories(out);
    for (const auto &entry : fs::directory_iterator(out))
        if (entry.path().extension() == ".png") fs::remove(entry.path());
    RecordThroughTheCommands(out);
    RecordWithAutoRecord(out);

    xphost::SimulatedXPlane sim;
    zrtest::RecorderDriver pilot(sim);
    zrtest::createDataDirectory(sim);
    const fs::path innsbruck = WriteInnsbruckAirport(sim.root());
    pilot.writeConfiguration("; recorder settings\n[CONFIG]\nFRAMERATE = 10\n[DEBUG]\nLOGFILE = 1\nDEBUGLOGGINGLEVEL = 3\n");
    // Last week's training flights are already in the data folder.
    for (int i = 1; i <= 18; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "training_%02d.zrf", i);
        std::FILE *f = std::fopen((pilot.dataDirectory() / name).string().c_str(), "wb");
        if (f) std::fclose(f);
    }
    xphost::PluginInfo info = zrtest::installRecorder(sim);
    std::cout << "X-Plane loaded " << info.name << " (" << info.signature << "): " << info.description << "\n";
    sim.loadUserAircraft("Aircraft/Laminar Research/Cessna 172SP/Cessna_172SP.acf");
    sim.runFor(1.0);

    std::cout << "\nThe pilot opens Plugins > Zephrane Recorder > Run\n";
    Step(pilot.run(), "choose Run");
    Shot(sim, out, "main-window.png");

    std::cout << "\nBatch Change without a list file: the message dialog says so\n";
    Press(pilot, " Batch Change Aircraft Names");
    Shot(sim, out, "message-dialog.png");
    Press(pilot, " OK");
    sim.runFor(1.0);

    std::cout << "\nCreate File: a scratch recording first, then the circuit's\n";
    Press(pilot, " Create File");
    Shot(sim, out, "save-file-dialog.png");
    Type(pilot, "scratch");
    Press(pilot, " OK");
    sim.runFor(1.0);
    Press(pilot, " Create File");
    Type(pilot, "circuit");
    Shot(sim, out, "save-file-dialog-typed.png");
    Press(pilot, " OK");
    Step(pilot.fileNameText() == "circuit.zrf", "the main window names circuit.zrf");
    sim.runFor(1.0);
    Step(!pilot.saveDialogShown(), "the dialog is gone at the next flight loop");

    std::cout << "\nRecord, Display Data, and fly a circuit off runway 26 and back onto it, with a pause in the middle\n";
    Press(pilot, " Record");
    Press(pilot, " Display Data");
    sim.flight().startFromRunway(kThreshold26Latitude, kThreshold26Longitude, kRunway26TrueHeading);
    double flown = 0;
    while (!sim.flight().finished() && flown < 1200) {
        sim.runFor(1.0);
        flown += 1.0;
        if (flown == 150) Shot(sim, out, "data-display.png");
        if (flown == 200) {
            std::cout << "  pause for 30 s\n";
            sim.setPaused(true);
            sim.runFor(30.0);
            Shot(sim, out, "paused.png");
            sim.setPaused(false);
        }
    }
    Press(pilot, " Stop");
    std::cout << "  flew " << flown << " s of simulated time\n";
    Press(pilot, " Display Data");
    Shot(sim, out, "after-stop.png");

    std::cout << "\nCreate File again: the new recording is listed; pick it, then delete the scratch one\n";
    Press(pilot, " Create File");
    Pick(pilot, "circuit.zrf");
    Step(pilot.fileNameField() == "circuit.zrf", "the field shows the pick");
    Shot(sim, out, "save-file-dialog-picked.png");
    Pick(pilot, "scratch.zrf");
    Press(pilot, " Delete File");
    Step(!fs::exists(pilot.dataDirectory() / "scratch.zrf"), "scratch.zrf is gone");
    Step(fs::exists(pilot.dataDirectory() / "circuit.zrf"), "circuit.zrf is kept");
    Shot(sim, out, "save-file-dialog-after-delete.png");
    Press(pilot, " Cancel");
    sim.runFor(1.0);
    Step(!pilot.saveDialogShown(), "Cancel closed the dialog");
    Shot(sim, out, "end.png");
    sim.unload();
    if (!sim.leftoversAtStop().empty()) {
        std::cerr << "XPluginStop left behind:\n" << sim.leftoversAtStop().describe();
        return 1;
    }

    fs::path recording = pilot.dataDirectory() / "circuit.zrf";
    fs::copy_file(recording, out / "circuit.zrf", fs::copy_options::overwrite_existing);
    for (const fs::path &file : {recording, out / "circuit.zrf"}) DateTheRecording(file, 1797854400);   // 2026-12-21 12:00 UTC
    fs::copy_file(pilot.dataDirectory() / "ZephraneRecorderLog.txt", out / "ZephraneRecorderLog.txt",
                  fs::copy_options::overwrite_existing);

    zrf::Recording r = zrf::ReadRecordingFile(recording).recording;
    const zrf::Records &samples = r.records;
    std::cout << "\ncircuit.zrf: " << r.fileSize << " bytes, " << samples.size() << " records at "
              << r.header.RecordedFPS << " per second\n  aircraft: " << r.aircraftPath() << "\n";
    if (!samples.empty()) {
        const ZPR_DataPoint &a = samples.front(), &b = samples.back();
        double duration = static_cast<double>(b.ElapsedTime) - a.ElapsedTime;
        if (duration < 0) duration += 86400.0;   // past midnight UTC
        double top = 0;
        for (const ZPR_DataPoint &s : samples) top = std::max(top, s.Altitude);
        std::printf("  duration: %.1f s of flight (the pause records nothing)\n", duration);
        std::printf("  first: %.5f %.5f %.0f ft, heading %.0f\n", a.Latitude, a.Longitude, a.Altitude, a.Heading);
        std::printf("  last:  %.5f %.5f %.0f ft, heading %.0f\n", b.Latitude, b.Longitude, b.Altitude, b.Heading);
        std::printf("  highest: %.0f ft\n", top);
    }
    std::cout << "\nThe recording through zrf: checked, exported for Google Earth and GPS programs, plotted\n";
    std::string copy = (out / "circuit.zrf").string();
    Zrf({"check", copy});
    // The day the circuit is said to be flown: without it zrf takes the file's date, and the
    // README's plot would change with the day the demo runs.
    const std::string day = "2026-12-21";
    Zrf({"export", "--to", "kml", "--date", day, copy});
    Zrf({"export", "--to", "gpx", "--date", day, copy});
    Zrf({"plot", copy, "--date", day, "-o", (out / "circuit.svg").string()});
    std::cout << "\nThe flight and its landing, against Innsbruck's runway found in the simulated X-Plane's Custom Scenery\n";
    fs::path absolute = fs::absolute(out);
    ZrfInto(pilot.dataDirectory(), {"info", "--date", day, "circuit.zrf"}, absolute / "info.txt");
    ZrfInto(pilot.dataDirectory(), {"logbook", "circuit.zrf"}, absolute / "logbook.txt");
    // The page a pilot keeps; the suite takes the README's picture of it in Chromium.
    Zrf({"report", copy, "--date", day, "--airports", innsbruck.string()});
    // The logbook's page beside the report, so its row links to it.
    ZrfInto(absolute, {"logbook", "circuit.zrf", "--airports", innsbruck.string(), "--format", "html", "-o", "logbook.html"}, {});
    WriteReadmePictures(out);
    std::cout << "\nLeft in " << out.string()
              << ": circuit.zrf with its .kml, .gpx, .svg plot and .html report, zrf's info.txt, logbook.txt\n"
              << "and logbook.html, ZephraneRecorderLog.txt, screenshots, the\n"
              << "hands-off recordings in commands/ and autorecord/, and in docs/ the README's pictures (to\n"
              << "refresh them: cp " << (out / "docs").string() << "/* docs/)\n";
    if (failures) std::cout << failures << " step(s) could not be done\n";
    return samples.size() > 100 && failures == 0 ? 0 : 1;
}
