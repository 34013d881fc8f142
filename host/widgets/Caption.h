// The caption class: a line of text, lit or plain.
#pragma once

#include <cstdint>

namespace xphost::standard {

int caption(int message, void *widget, std::intptr_t param1, std::intptr_t param2);

}  // namespace xphost::standard
