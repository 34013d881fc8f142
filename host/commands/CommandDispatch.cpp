#include "commands/CommandDispatch.h"

#include "state/HostState.h"
#include "loader/Loader.h"

namespace xphost {

Commands::HandlerCall handlerCallFor(HostState &host) {
    return [&host](const CommandHandler &h, Command *command, XPLMCommandPhase phase) {
        const LoadedPlugin *plugin = host.plugin;
        const bool mayRun = h.owner == 0 || (plugin && plugin->enabled && plugin->id == h.owner);
        if (!mayRun) return 1;
        PluginScope scope(host, h.owner);
        return h.callback(command, phase, h.refcon);
    };
}

}  // namespace xphost
