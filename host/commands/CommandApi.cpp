// The XPLM command calls, on the simulator's command registry.
#include "commands/CommandDispatch.h"
#include "state/HostState.h"

using xphost::current;

namespace {

xphost::Command *AsCommand(XPLMCommandRef ref) { return static_cast<xphost::Command *>(ref); }

}  // namespace

extern "C" {

XPLM_API XPLMCommandRef XPLMFindCommand(const char *inName) {
    return inName ? current().commands.find(inName) : nullptr;
}

XPLM_API XPLMCommandRef XPLMCreateCommand(const char *inName, const char *inDescription) {
    if (!inName) return nullptr;
    auto &commands = current().commands;
    if (xphost::Command *existing = commands.find(inName)) return existing;
    // X-Plane keeps the "sim/" names for its own commands.
    if (std::string(inName).rfind("sim/", 0) == 0) return nullptr;
    return commands.create(inName, inDescription ? inDescription : "");
}

XPLM_API void XPLMRegisterCommandHandler(XPLMCommandRef inComand, XPLMCommandCallback_f inHandler, int inBefore,
                                         void *inRefcon) {
    auto &s = current();
    s.commands.addHandler(AsCommand(inComand), xphost::CommandHandler{inHandler, inBefore != 0, inRefcon, s.currentPlugin});
}

XPLM_API void XPLMUnregisterCommandHandler(XPLMCommandRef inComand, XPLMCommandCallback_f inHandler, int inBefore,
                                           void *inRefcon) {
    current().commands.removeHandler(AsCommand(inComand), inHandler, inBefore != 0, inRefcon);
}

XPLM_API void XPLMCommandBegin(XPLMCommandRef inCommand) {
    auto &s = current();
    s.commands.begin(AsCommand(inCommand), xphost::handlerCallFor(s));
}

XPLM_API void XPLMCommandEnd(XPLMCommandRef inCommand) {
    auto &s = current();
    s.commands.end(AsCommand(inCommand), xphost::handlerCallFor(s));
}

XPLM_API void XPLMCommandOnce(XPLMCommandRef inCommand) {
    XPLMCommandBegin(inCommand);
    XPLMCommandEnd(inCommand);
}

}  // extern "C"
