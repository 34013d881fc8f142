// The general graphics class: one of the library's pictures.
#pragma once

#include <cstdint>

namespace xphost::standard {

int generalGraphics(int message, void *widget, std::intptr_t param1, std::intptr_t param2);

}  // namespace xphost::standard
