// What zrf's commands share about the files they work on: reading a recording (or refusing it
// on the Console), the flight it holds, and where and how an output made from it is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Console.h"
#include "Flight.h"
#include "Output.h"

namespace zrf {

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
