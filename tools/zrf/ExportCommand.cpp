// `zrf export`: each recording to its own file (beside it, into a folder, or one to stdout).
#include "ExportCommand.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "CommandFiles.h"
#include "SystemText.h"
#include "Output.h"

namespace zrf {

namespace fs = std::filesystem;

namespace {

std::string SkippedNote(const Flight &flight) {
    TextBuffer t;
    t << "left out " << static_cast<std::uint64_t>(flight.skipped.size()) << " records that hold no usable sample (";
    for (std::size_t i = 0; i < flight.skipped.size() && i < 5; ++i) t << (i ? ", " : "") << static_cast<std::uint64_t>(flight.skipped[i]);
    t << (flight.skipped.size() > 5 ? ", ..." : "") << "); zrf check says why";
    return std::string(t.view());
}

}  // namespace

int RunExport(const ExportOptions &options, Console &console) {
    const FormatName &format = NameOf(options.format);
    // CloudAhoy files a flight under its tail number and refuses one without; a recording
    // holds only the aircraft's file, so the pilot gives it, and nowhere else is it used.
    bool toCloudAhoy = options.format == Format::CloudAhoy;
    if (toCloudAhoy && options.extras.tail.empty()) {
        console.error("", "CloudAhoy needs the aircraft's tail number: add --tail, for example --tail N12345");
        return kExitUsage;
    }
    bool takesTail = toCloudAhoy || options.format == Format::Fdr;
    if (!takesTail && !options.extras.tail.empty()) {
        console.error("", "--tail is for --to cloudahoy and fdr; " + std::string(format.name) + " has no tail number");
        return kExitUsage;
    }
    bool toStdout = options.output == "-";
    if (toStdout && options.files.size() > 1) {
        console.error("", "-o - writes one recording to stdout; give one file or a folder");
        return kExitUsage;
    }
    bool intoFolder = false;
    if (int refused = PrepareOutput(options.output, options.files.size(), toStdout, console, intoFolder)) return refused;

    int exit = kExitOk;
    std::set<fs::path> written;
    TextBuffer text;
    for (std::size_t n = 0; n < options.files.size(); ++n) {
        const std::string &file = options.files[n];
        console.progress(n, options.files.size());
        ReadResult read;
        if (!ReadRecordingFor(file, options.force, console, read)) {
            exit = kExitBadInput;
            continue;
        }
        fs::path target;
        if (!toStdout) {
            target = OutputTarget(options.output, intoFolder, file, format.extension);
            std::string_view extension = format.extension;   // ".cloudahoy.csv" ends in ".csv"
            std::string refused = RefusedTarget(target, file, extension.substr(extension.rfind('.')),
                                                "--to " + std::string(format.name), "export", written);
            if (!refused.empty()) {
                console.error(file, refused);
                exit = kExitUsage;
                continue;
            }
        }
        Flight flight = FlightOf(read, file, options.date);
        if (read.recording.trailingBytes)
            console.note(file, "left out the cut record at its end (zrf repair removes it)");
        if (!flight.skipped.empty()) console.note(file, SkippedNote(flight));
        if (flight.points.empty()) console.note(file, "no usable samples: the export holds no points");
        text.clear();
        ExportNotes notes;
        WriteFlight(format.format, flight, text, options.extras, &notes);
        for (const std::string &note : notes) console.note(file, note);
        if (toStdout) {
            console.out << text.view();
            console.flush();
            continue;
        }
        std::string why = WriteOutput(target, text.view());
        if (!why.empty()) {
            console.error(file, why);
            exit = kExitCannotWrite;
        }
    }
    console.progress(options.files.size(), options.files.size());
    console.progressDone();
    return exit;
}

}  // namespace zrf
