// Where X-Plane keeps its airports, seen from a recording in its plug-ins folder.
#include <algorithm>
#include <string>
#include <system_error>

#include "Airports.h"

namespace fs = std::filesystem;

namespace zrf {

namespace {

const char kCustomScenery[] = "Custom Scenery";
const char kGlobalAirports[] = "Global Airports";   // X-Plane 11 keeps it in Custom Scenery, 12 in Global Scenery

fs::path AptDatIn(const fs::path &pack) { return pack / "Earth nav data" / "apt.dat"; }

bool IsFolder(const fs::path &p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsFile(const fs::path &p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The nearest folder above the recording that looks like an X-Plane root.
std::optional<fs::path> XPlaneRoot(const fs::path &recording) {
    std::error_code ec;
    fs::path folder = fs::absolute(recording, ec).lexically_normal().parent_path();
    if (ec) return std::nullopt;
    for (;;) {
        if (IsFolder(folder / "Resources") && (IsFolder(folder / kCustomScenery) || IsFolder(folder / "Global Scenery")))
            return folder;
        fs::path up = folder.parent_path();
        if (up == folder || up.empty()) return std::nullopt;
        folder = up;
    }
}

std::vector<fs::path> CustomAirports(const fs::path &root) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(root / kCustomScenery, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename() == kGlobalAirports) continue;
        fs::path file = AptDatIn(it->path());
        if (IsFile(file)) found.push_back(file);
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::vector<fs::path> FindAirportData(const fs::path &recording, const std::vector<fs::path> &named) {
    std::vector<fs::path> files = named;
    std::optional<fs::path> root = XPlaneRoot(recording);
    if (!root) return files;
    for (fs::path &custom : CustomAirports(*root)) files.push_back(std::move(custom));
    fs::path twelve = AptDatIn(*root / "Global Scenery" / kGlobalAirports);
    fs::path eleven = AptDatIn(*root / kCustomScenery / kGlobalAirports);
    if (IsFile(twelve))
        files.push_back(twelve);
    else if (IsFile(eleven))
        files.push_back(eleven);
    return files;
}

std::string DescribeAirportData(const AirportData &data) {
    if (!data.found()) {
        std::string text = "no airport data was found";
        for (const AirportFileReport &f : data.files) text += "\n  " + f.file.u8string() + ": " + f.problem;
        return text;
    }
    std::size_t read = 0;
    for (const AirportFileReport &f : data.files) read += f.read ? 1 : 0;
    std::string text = "airport data: " + std::to_string(read) + (read == 1 ? " apt.dat file" : " apt.dat files") +
                       ", " + std::to_string(data.damagedLines()) + " damaged lines skipped";
    for (const AirportFileReport &f : data.files) {
        if (f.problem.empty() && f.damagedLines == 0) continue;
        text += "\n  " + f.file.u8string() + ":";
        if (!f.problem.empty()) text += " " + f.problem;
        if (f.damagedLines)
            text += " " + std::to_string(f.damagedLines) + " damaged lines skipped, the first at line " +
                    std::to_string(f.firstDamagedLine);
    }
    return text;
}

}  // namespace zrf
