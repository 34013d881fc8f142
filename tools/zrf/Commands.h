// The commands behind zrf's command line (Main.cpp wires them to CLI11). Each reads its
// files through the format's one reader, says what went wrong on the Console, and returns
// the exit code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Console.h"
#include "Export.h"
#include "Output.h"

namespace zrf {

struct InfoOptions {
    std::vector<std::string> files;
    bool json = false;
    bool force = false;   // read a file whose header is not a recording's anyway
    std::optional<std::int64_t> date;
};
int RunInfo(const InfoOptions &options, Console &console);       // Info.cpp

struct CheckOptions {
    std::vector<std::string> files;
};
int RunCheck(const CheckOptions &options, Console &console);     // Check.cpp

struct ExportOptions {
    Format format = Format::Csv;
    std::vector<std::string> files;
    std::string output;   // a file, a folder, "-" for stdout, or empty: beside each recording
    std::optional<std::int64_t> date;
    bool force = false;
    ExportExtras extras;
};
int RunExport(const ExportOptions &options, Console &console);   // ExportCommand.cpp

struct RepairOptions {
    std::string file, output;
    bool inPlace = false;
};
int RunRepair(const RepairOptions &options, Console &console);   // Repair.cpp

struct TrimOptions {
    std::string file, output, from, to;
    bool force = false;
};
int RunTrim(const TrimOptions &options, Console &console);       // Trim.cpp

struct PlotOptions {
    std::string file, output;
    std::optional<std::int64_t> date;
    bool force = false;
};
int RunPlot(const PlotOptions &options, Console &console);       // Plot.cpp

struct ReportOptions {
    std::vector<std::string> files;
    std::string output;                 // a file (one recording), a folder, or empty: beside each
    std::vector<std::string> airports;  // apt.dat files read before X-Plane's own
    std::optional<std::int64_t> date;
    bool force = false;
};
int RunReport(const ReportOptions &options, Console &console);   // ReportCommand.cpp

// Reads a recording for info, export, trim or plot. A file that cannot be read, or whose header
// is not a recording's (unless `force`), is refused on the console: false then.
bool ReadRecordingFor(const std::string &file, bool force, Console &console, ReadResult &read);
// The reader's failure as "why" only, the file being named by the caller.
std::string ReadFailure(const ReadResult &read, const std::string &file);
// What a recording written from `file` keeps of it: its modification time, which dates it, and
// as a new file its mode.
OutputKeeps KeepsOf(const std::string &file);
// What -o names for `files` recordings: a file (one recording), a folder (it is one or ends in a
// separator, never because of how many files came; made when missing), stdout, or nothing (each
// output beside its recording). kExitOk, or the exit code once the console has said why not.
int PrepareOutput(const std::string &output, std::size_t files, bool toStdout, Console &console, bool &intoFolder);
// Where the output of `file` goes, its name ending in `ending` beside it or in the folder.
std::filesystem::path OutputTarget(const std::string &output, bool intoFolder, const std::string &file, const char *ending);
// Where an output of `file` goes by default: beside it, its name without the extension followed by
// `ending` ("-trimmed.zrf", ".gpx").
std::filesystem::path BesideAs(const std::string &file, const char *ending);
// The flight of a file just read, dated by --date or the file's modification time.
Flight FlightOf(const ReadResult &read, const std::string &file, const std::optional<std::int64_t> &date);

}  // namespace zrf
