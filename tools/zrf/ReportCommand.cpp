// `zrf report`: each recording's page, beside it or into the folder (or the one file) -o names.
#include "ReportCommand.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "CommandFiles.h"
#include "FlightAirports.h"
#include "Info.h"
#include "Output.h"
#include "Report.h"
#include "SystemText.h"

namespace zrf {

namespace fs = std::filesystem;

int RunReport(const ReportOptions &options, Console &console) {
    for (const std::string &named : options.airports) {
        std::error_code ec;
        if (!fs::is_regular_file(PathOf(named), ec)) {
            console.error(named, "--airports names no apt.dat file that can be read");
            return kExitUsage;
        }
    }
    bool intoFolder = false;
    if (int refused = PrepareOutput(options.output, options.files.size(), false, console, intoFolder)) return refused;
    int exit = kExitOk;
    std::set<fs::path> written;
    TextBuffer page;
    for (std::size_t n = 0; n < options.files.size(); ++n) {
        const std::string &file = options.files[n];
        console.progress(n, options.files.size());
        ReadResult read;
        if (!ReadRecordingFor(file, options.force, console, read)) {
            exit = kExitBadInput;
            continue;
        }
        fs::path target = OutputTarget(options.output, intoFolder, file, ".html");
        std::string refused = RefusedTarget(target, file, ".html", "report", "report", written);
        if (!refused.empty()) {
            console.error(file, refused);
            exit = kExitUsage;
            continue;
        }
        Flight flight = FlightOf(read, file, options.date);
        Summary summary = Summarize(read.recording, flight);
        std::vector<Place> places;
        AddPlaces(summary.flights, places);
        AirportData airports = places.empty() ? AirportData{} : AirportsFor({file}, options.airports, places);
        NameAirports(summary.flights, airports);   // the page's data as info --json gives it
        if (airports.damagedLines() || !options.airports.empty()) console.note(file, DescribeAirportData(airports));
        if (flight.points.empty()) console.note(file, "no usable samples: the report holds the summary alone");
        page.clear();
        WriteReport({file, read.recording, flight, summary, airports}, page);
        std::string why = WriteOutput(target, page.view());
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
