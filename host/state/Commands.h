// X-Plane's commands: named actions that keys, joystick buttons, menu items and plug-ins run.
// A command has X-Plane's own handling (the simulator's commands) or none (a plug-in's), and
// handlers that plug-ins register before or after that handling. A key held down runs the
// command's Begin when pressed, its Continue once a frame while held, its End when released.
//
// Assumed where X-Plane does not say: handlers of one side run in the order they were
// registered; Continue first comes in the frame after Begin; a plug-in's command with the
// "sim/" prefix is refused with a null handle.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "xpsdk/XplmCore.h"

namespace xphost {

struct CommandHandler {
    XPLMCommandCallback_f callback = nullptr;
    bool before = false;
    void *refcon = nullptr;
    int owner = 0;   // plug-in id that registered it
};

struct Command {
    std::string name, description;
    std::function<void(XPLMCommandPhase)> xplaneHandling;   // empty for a plug-in's command
    std::vector<CommandHandler> handlers;
    int held = 0;   // Begins not yet ended
};

class Commands {
public:
    Commands();
    Command *find(const std::string &name) const;
    // The handle of the command of that name, made with `description` if it does not exist.
    Command *create(const std::string &name, const std::string &description);
    bool isLive(const Command *command) const;
    // One of X-Plane's own, with what the simulator does when it runs.
    void defineBuiltIn(const std::string &name, const std::string &description,
                       std::function<void(XPLMCommandPhase)> handling);

    void addHandler(Command *command, const CommandHandler &handler);
    void removeHandler(Command *command, XPLMCommandCallback_f callback, bool before, void *refcon);

    // Runs one phase through the handlers before, X-Plane's handling, the handlers after;
    // a handler returning 0 ends it there. `call` runs a handler as its owner (or skips one
    // whose plug-in may not run, returning 1).
    using HandlerCall = std::function<int(const CommandHandler &, Command *, XPLMCommandPhase)>;
    void run(Command *command, XPLMCommandPhase phase, const HandlerCall &call);
    void begin(Command *command, const HandlerCall &call);
    void end(Command *command, const HandlerCall &call);
    // Once a frame: Continue for every command held down.
    void continueHeld(const HandlerCall &call);

    void removeHandlersOwnedBy(int owner);
    // The handlers a plug-in still has registered, one line each: what it failed to unregister.
    std::vector<std::string> describeOwnedBy(int owner) const;
    std::vector<const Command *> all() const;

private:
    std::vector<std::unique_ptr<Command>> all_;
};

}  // namespace xphost
