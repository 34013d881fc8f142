// `zrf export` as the command line runs it: each recording written in one format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Console.h"
#include "Export.h"

namespace zrf {

struct ExportOptions {
    Format format = Format::Csv;
    std::vector<std::string> files;
    std::string output;   // a file, a folder, "-" for stdout, or empty: beside each recording
    std::optional<std::int64_t> date;
    bool force = false;
    ExportExtras extras;
};
int RunExport(const ExportOptions &options, Console &console);

}  // namespace zrf
