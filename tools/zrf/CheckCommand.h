// `zrf check` as the command line runs it: each file checked and its report printed.
#pragma once

#include <string>
#include <vector>

#include "Console.h"

namespace zrf {

struct CheckOptions {
    std::vector<std::string> files;
};
int RunCheck(const CheckOptions &options, Console &console);

}  // namespace zrf
