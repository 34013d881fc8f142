// How the simulator calls a plug-in's command handler: as that plug-in, and only while it is
// enabled (a disabled plug-in's handlers are skipped as if they returned 1; believed, the SDK
// does not say).
#pragma once

#include "state/Commands.h"

namespace xphost {

struct HostState;

Commands::HandlerCall handlerCallFor(HostState &host);

}  // namespace xphost
