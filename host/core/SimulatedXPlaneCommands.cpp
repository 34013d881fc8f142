// The simulator's commands as a test or the demo works them: the list X-Plane's settings show,
// a key pressed and held, and the few of X-Plane's own commands the simulator knows.
#include "xphost/SimulatedXPlane.h"

#include "commands/CommandDispatch.h"
#include "state/HostState.h"
#include "core/Session.h"

namespace xphost {

// A few of X-Plane's own commands, with what the simulator does when one runs.
void SimulatedXPlane::defineBuiltInCommands() {
    impl_->state.commands.defineBuiltIn("sim/operation/pause_toggle", "Toggle paused.", [this](XPLMCommandPhase phase) {
        if (phase == xplm_CommandBegin) setPaused(!paused());
    });
}

std::vector<CommandInfo> SimulatedXPlane::commands() const {
    std::vector<CommandInfo> out;
    for (const Command *c : impl_->state.commands.all()) out.push_back(CommandInfo{c->name, c->description});
    return out;
}

bool SimulatedXPlane::pressCommand(const std::string &name, int heldFrames) {
    HostState &s = impl_->state;
    Command *command = s.commands.find(name);
    if (!command) return false;
    s.commands.begin(command, handlerCallFor(s));
    runFrames(heldFrames);
    s.commands.end(command, handlerCallFor(s));
    return true;
}

}  // namespace xphost
