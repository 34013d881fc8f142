// zrf: look into, check, repair, trim, export and plot ".zrf" recordings outside X-Plane.
// The command line only: each command lives in its own file, its options beside it in its header.
#include <CLI/CLI.hpp>

#include <string>

#include "CheckCommand.h"
#include "Dates.h"
#include "Escape.h"
#include "ExportCommand.h"
#include "Info.h"
#include "Logbook.h"
#include "Plot.h"
#include "Repair.h"
#include "ReportCommand.h"
#include "SystemText.h"
#include "Trim.h"

using namespace zrf;

namespace {

// --date YYYY-MM-DD, checked while the command line is read.
void AddDateOption(CLI::App &command, std::optional<std::int64_t> &date) {
    command
        .add_option_function<std::string>(
            "--date",
            [&date](const std::string &text) {
                date = ParseDate(text);
                if (!date) throw CLI::ValidationError("--date", "\"" + text + "\" is not a day written YYYY-MM-DD");
            },
            "the UTC day the recording began (default: from the file's modification time)")
        ->type_name("YYYY-MM-DD");
}

void AddAirportsOption(CLI::App &command, std::vector<std::string> &files) {
    command.add_option("--airports", files,
                       "an apt.dat to read as well, before X-Plane's own (found from the recording's place); repeatable")
        ->type_name("FILE")
        ->allow_extra_args(false);   // one file each time, so the recordings after it stay recordings
}

void AddForceFlag(CLI::App &command, bool &force) {
    command.add_flag("--force", force, "read a file whose header is not a recording's (other sizes, version or type) anyway");
}

// "zrf: why" and the way to help, exit 2.
// A registration as aircraft carry it: letters, digits and hyphens (N12345, D-EABC, VH-ZRF), so
// it goes into CloudAhoy's metadata row and X-Plane's TAIL line as it is, never quoted or cut.
std::string TailNumberCheck(const std::string &tail) {
    bool usable = !tail.empty() && tail.size() <= 10 && tail.front() != '-' && tail.back() != '-';
    for (char c : tail) usable = usable && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
    return usable ? std::string() : "a tail number is 1 to 10 letters, digits and inner hyphens, like N12345 or D-EABC";
}

int UsageError(const std::string &why) {
    TextBuffer t;
    t << "zrf: " << why << "\nRun `zrf --help` or `zrf COMMAND --help`.\n";
    std::fwrite(t.data(), 1, t.size(), stderr);
    return kExitUsage;
}

// The words a command line holds that no command or option took: the first is named.
int Unexpected(const std::vector<std::string> &extras) {
    const std::string &first = extras.front();
    if (!first.empty() && first[0] == '-') return UsageError("unknown option '" + ForTerminal(first) + "'");
    return UsageError("unexpected argument '" + ForTerminal(first) + "'");
}

}  // namespace

int main(int argc, char **argv) {
    CLI::App app{"zrf: look into, check, repair, trim, export and plot Zephrane Recorder recordings (.zrf)", "zrf"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "zrf " ZRF_VERSION);
    // What no option takes is kept, not thrown about, so the error can name it (every command inherits this).
    app.allow_extras();
    app.footer("Exit codes: 0 done, 1 a file is no valid recording or cannot be read, 2 wrong command line,\n"
               "3 an output cannot be written. `zrf COMMAND --help` describes each command.");

    InfoOptions info;
    CLI::App *infoCommand = app.add_subcommand("info", "header, records, duration, first and last position, distance, altitudes, aircraft");
    infoCommand->add_option("FILE", info.files, "recordings")->required();
    infoCommand->add_flag("--json", info.json, "one JSON object per file, one a line");
    AddDateOption(*infoCommand, info.date);
    AddForceFlag(*infoCommand, info.force);
    AddAirportsOption(*infoCommand, info.airports);

    LogbookOptions logbook;
    std::string logbookFormat = "text";
    CLI::App *logbookCommand = app.add_subcommand(
        "logbook", "one row per flight over folders of recordings: parts, copies and touch-and-goes put together");
    logbookCommand->add_option("PATH", logbook.paths, "folders (their .zrf files) and recordings (default: the current folder)")
        ->type_name("FOLDER|FILE");
    logbookCommand->add_option("--format", logbookFormat, "text (default), csv (RFC 4180), json or html (a page linking each flight's report)")
        ->type_name("text|csv|json|html")
        ->check(CLI::IsMember({"text", "csv", "json", "html"}));
    logbookCommand->add_option("-o,--output", logbook.output, "the file to write instead of stdout; the page's links start from its folder")
        ->type_name("FILE");
    AddAirportsOption(*logbookCommand, logbook.airports);

    CheckOptions check;
    CLI::App *checkCommand = app.add_subcommand("check", "exit 0 when every file is a valid recording, 1 otherwise, naming each problem");
    checkCommand->add_option("FILE", check.files, "recordings")->required();

    ExportOptions exportOptions;
    std::string formatName;
    CLI::App *exportCommand = app.add_subcommand("export", "to csv, cloudahoy, gpx, kml, geojson, igc, acmi (Tacview) or fdr (X-Plane's replay)");
    std::string formats;
    for (const FormatName &f : kFormats) formats += std::string(formats.empty() ? "" : "|") + f.name;
    exportCommand->add_option("--to", formatName, "the format")->required()->type_name(formats)->check(
        [](const std::string &name) { return FindFormat(name) ? std::string() : "no format \"" + name + "\""; });
    exportCommand->add_option("FILE", exportOptions.files, "recordings")->required();
    exportCommand->add_option("-o,--output", exportOptions.output,
                              "a file (one recording), a folder, or - for stdout; default: beside each recording")
        ->type_name("OUT|DIR");
    exportCommand->add_option("--tail", exportOptions.extras.tail, "the aircraft's registration, for the TAIL of cloudahoy (required there) and fdr")
        ->type_name("N12345")
        ->check(TailNumberCheck);
    AddDateOption(*exportCommand, exportOptions.date);
    AddForceFlag(*exportCommand, exportOptions.force);

    RepairOptions repair;
    CLI::App *repairCommand = app.add_subcommand(
        "repair", "cut a trailing partial record and fix the header sizes; whole records are never changed");
    repairCommand->add_option("FILE", repair.file, "the recording")->required();
    CLI::Option *repairOut = repairCommand->add_option("-o,--output", repair.output,
                                                       "where the repaired recording goes (default: FILE-repaired.zrf beside it)");
    repairCommand->add_flag("--in-place", repair.inPlace, "repair FILE itself (atomically: a temporary, then renamed over it)")
        ->excludes(repairOut);

    TrimOptions trim;
    CLI::App *trimCommand = app.add_subcommand("trim", "keep the records of a time window");
    trimCommand->add_option("FILE", trim.file, "the recording")->required();
    trimCommand->add_option("--from", trim.from, "start: seconds after the first sample (90.5) or a zulu time (10:02:30Z)")
        ->type_name("T");
    trimCommand->add_option("--to", trim.to, "end, inclusive, written the same ways")->type_name("T");
    trimCommand->add_option("-o,--output", trim.output, "the trimmed recording (default: FILE-trimmed.zrf beside it)");
    AddForceFlag(*trimCommand, trim.force);

    PlotOptions plot;
    CLI::App *plotCommand = app.add_subcommand("plot", "draw the ground track and the altitude profile as SVG");
    plotCommand->add_option("FILE", plot.file, "the recording")->required();
    plotCommand->add_option("-o,--output", plot.output, "the SVG file")->required()->type_name("OUT.svg");
    AddDateOption(*plotCommand, plot.date);
    AddForceFlag(*plotCommand, plot.force);

    ReportOptions report;
    CLI::App *reportCommand = app.add_subcommand("report", "one HTML page per recording: map, profiles, events, landings");
    reportCommand->add_option("FILE", report.files, "recordings")->required();
    reportCommand->add_option("-o,--output", report.output, "a file (one recording) or a folder; default: beside each recording")
        ->type_name("OUT.html|DIR");
    reportCommand->add_option("--airports", report.airports, "an apt.dat read before X-Plane's own (repeatable)")->type_name("FILE");
    AddDateOption(*reportCommand, report.date);
    AddForceFlag(*reportCommand, report.force);

    // Top-level options take no value: the first other word is the command.
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (!word.empty() && word[0] == '-') continue;
        bool known = false;
        for (const CLI::App *command : app.get_subcommands([](CLI::App *) { return true; }))
            known = known || command->get_name() == word;
        if (!known) return UsageError("unknown command '" + ForTerminal(word) + "'");
        break;
    }
    try {
        Utf8Arguments arguments(argc, argv);
        app.parse(arguments.count(), arguments.values());
    } catch (const CLI::CallForHelp &e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp &e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion &e) {
        return app.exit(e);
    } catch (const CLI::ParseError &e) {
        return UsageError(e.what());
    }
    if (!app.remaining().empty()) return Unexpected(app.remaining());
    for (const CLI::App *command : app.get_subcommands())
        if (!command->remaining().empty()) return Unexpected(command->remaining());

    info.files = ExpandWildcards(info.files);
    check.files = ExpandWildcards(check.files);
    exportOptions.files = ExpandWildcards(exportOptions.files);
    report.files = ExpandWildcards(report.files);
    for (std::string *file : {&repair.file, &trim.file, &plot.file}) {
        std::vector<std::string> matched = ExpandWildcards({*file});
        if (matched.size() > 1)
            return UsageError("'" + ForTerminal(*file) + "' matches " + std::to_string(matched.size()) + " files; give one");
        *file = matched.front();
    }

    Console console;
    int exit = kExitUsage;
    if (*infoCommand) exit = RunInfo(info, console);
    if (*checkCommand) exit = RunCheck(check, console);
    if (*logbookCommand) {
        logbook.format = logbookFormat == "csv"    ? LogbookFormat::Csv
                         : logbookFormat == "json" ? LogbookFormat::Json
                         : logbookFormat == "html" ? LogbookFormat::Html
                                                   : LogbookFormat::Text;
        exit = RunLogbook(logbook, console);
    }
    if (*exportCommand) {
        exportOptions.format = FindFormat(formatName)->format;
        exit = RunExport(exportOptions, console);
    }
    if (*repairCommand) exit = RunRepair(repair, console);
    if (*trimCommand) exit = RunTrim(trim, console);
    if (*plotCommand) exit = RunPlot(plot, console);
    if (*reportCommand) exit = RunReport(report, console);
    return console.finish(exit);
}
