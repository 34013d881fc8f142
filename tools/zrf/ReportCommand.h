// `zrf report`: one self-contained HTML page per recording (ReportCommand.cpp), drawn by Report.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Console.h"

namespace zrf {

struct ReportOptions {
    std::vector<std::string> files;
    std::string output;                 // a file (one recording), a folder, or empty: beside each
    std::vector<std::string> airports;  // apt.dat files read before X-Plane's own
    std::optional<std::int64_t> date;
    bool force = false;
};
int RunReport(const ReportOptions &options, Console &console);

}  // namespace zrf
