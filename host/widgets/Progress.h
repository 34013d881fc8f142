// The progress indicator class: a progress track between its minimum and maximum.
#pragma once

#include <cstdint>

namespace xphost::standard {

int progress(int message, void *widget, std::intptr_t param1, std::intptr_t param2);

}  // namespace xphost::standard
