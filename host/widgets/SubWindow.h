// The sub window class: a panel drawn in one of three styles, nothing else.
#pragma once

#include <cstdint>

namespace xphost::standard {

int subWindow(int message, void *widget, std::intptr_t param1, std::intptr_t param2);

}  // namespace xphost::standard
