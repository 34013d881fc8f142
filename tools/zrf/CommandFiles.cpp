#include "CommandFiles.h"

#include <filesystem>

#include "Check.h"
#include "Dates.h"
#include "SystemText.h"

namespace zrf {

std::string ReadFailure(const ReadResult &read, const std::string &file) {
    std::string prefix = TextOf(PathOf(file)) + ": ";
    if (read.message.compare(0, prefix.size(), prefix) == 0) return read.message.substr(prefix.size());
    return read.message;
}

bool ReadRecordingFor(const std::string &file, bool force, Console &console, ReadResult &read) {
    read = ReadRecordingFile(PathOf(file));
    if (read.status != ReadStatus::Ok) {
        console.error(file, ReadFailure(read, file));
        return false;
    }
    std::string refusal = HeaderRefusal(read.recording.header);
    if (!refusal.empty() && !force) {
        console.error(file, refusal + ": not a recording (--force reads it anyway)");
        return false;
    }
    return true;
}

OutputKeeps KeepsOf(const std::string &file) {
    OutputKeeps keeps;
    std::error_code ec;
    std::filesystem::file_time_type t = std::filesystem::last_write_time(PathOf(file), ec);
    if (!ec) keeps.modified = t;
    std::filesystem::file_status status = std::filesystem::status(PathOf(file), ec);
    if (!ec) keeps.permissions = status.permissions();
    return keeps;
}

namespace {

bool IsFolderTarget(const std::string &output) {
    if (output.empty()) return false;
    std::error_code ec;
    if (std::filesystem::is_directory(PathOf(output), ec)) return true;
    char last = output.back();
    return last == '/' || last == '\\';
}

}  // namespace

int PrepareOutput(const std::string &output, std::size_t files, bool toStdout, Console &console, bool &intoFolder) {
    intoFolder = IsFolderTarget(output);
    if (!toStdout && !output.empty() && !intoFolder && files > 1) {
        console.error(output, "-o names one file and " + std::to_string(files) +
                                  " recordings were given; name an existing folder, or end the name in /");
        return kExitUsage;
    }
    if (intoFolder) {
        std::error_code ec;
        std::filesystem::create_directories(PathOf(output), ec);
        if (ec) {
            console.error(output, "cannot create the folder: " + ec.message());
            return kExitCannotWrite;
        }
    }
    return kExitOk;
}

std::filesystem::path OutputTarget(const std::string &output, bool intoFolder, const std::string &file, const char *ending) {
    if (intoFolder) return PathOf(output) / BesideAs(file, ending).filename();
    return output.empty() ? BesideAs(file, ending) : PathOf(output);
}

std::filesystem::path BesideAs(const std::string &file, const char *ending) {
    std::filesystem::path name = PathOf(file).stem();
    name += ending;
    return PathOf(file).parent_path() / name;
}

Flight FlightOf(const ReadResult &read, const std::string &file, const std::optional<std::int64_t> &date) {
    DateChoice choice;
    choice.firstDay = date;
    if (!date) choice.nameTime = AutomaticNameTime(TextOf(PathOf(file).stem()));
    if (!date) choice.fileTime = FileModifiedTime(PathOf(file));
    return BuildFlight(read.recording, TextOf(PathOf(file).stem()), choice);
}

}  // namespace zrf
