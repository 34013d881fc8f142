#include "state/Commands.h"

#include <algorithm>

namespace xphost {

namespace {

bool Same(const CommandHandler &h, XPLMCommandCallback_f callback, bool before, void *refcon) {
    return h.callback == callback && h.before == before && h.refcon == refcon;
}

}  // namespace

Commands::Commands() = default;

Command *Commands::find(const std::string &name) const {
    for (auto &c : all_)
        if (c->name == name) return c.get();
    return nullptr;
}

Command *Commands::create(const std::string &name, const std::string &description) {
    if (name.empty()) return nullptr;
    if (Command *existing = find(name)) return existing;
    all_.push_back(std::make_unique<Command>());
    all_.back()->name = name;
    all_.back()->description = description;
    return all_.back().get();
}

bool Commands::isLive(const Command *command) const {
    return command && std::any_of(all_.begin(), all_.end(), [&](const auto &c) { return c.get() == command; });
}

void Commands::defineBuiltIn(const std::string &name, const std::string &description,
                             std::function<void(XPLMCommandPhase)> handling) {
    create(name, description)->xplaneHandling = std::move(handling);
}

// Registering the same four arguments twice keeps one registration (X-Plane's behaviour is
// not documented; one is what unregistering with the same four arguments can undo).
void Commands::addHandler(Command *command, const CommandHandler &handler) {
    if (!isLive(command) || !handler.callback) return;
    for (const CommandHandler &h : command->handlers)
        if (Same(h, handler.callback, handler.before, handler.refcon)) return;
    command->handlers.push_back(handler);
}

void Commands::removeHandler(Command *command, XPLMCommandCallback_f callback, bool before, void *refcon) {
    if (!isLive(command)) return;
    auto &hs = command->handlers;
    hs.erase(std::remove_if(hs.begin(), hs.end(), [&](const CommandHandler &h) { return Same(h, callback, before, refcon); }),
             hs.end());
}

void Commands::run(Command *command, XPLMCommandPhase phase, const HandlerCall &call) {
    if (!isLive(command)) return;
    // Handlers may register or unregister handlers while they run: a snapshot, and each one
    // called only while it is still registered.
    const std::vector<CommandHandler> snapshot = command->handlers;
    auto stillThere = [command](const CommandHandler &h) {
        return std::any_of(command->handlers.begin(), command->handlers.end(),
                           [&](const CommandHandler &c) { return Same(c, h.callback, h.before, h.refcon); });
    };
    for (bool before : {true, false}) {
        for (const CommandHandler &h : snapshot)
            if (h.before == before && stillThere(h) && call(h, command, phase) == 0) return;
        if (before && command->xplaneHandling) command->xplaneHandling(phase);
    }
}

void Commands::begin(Command *command, const HandlerCall &call) {
    if (!isLive(command)) return;
    command->held += 1;
    run(command, xplm_CommandBegin, call);
}

// An End with no Begin before it is ignored: nothing was held to release.
void Commands::end(Command *command, const HandlerCall &call) {
    if (!isLive(command) || command->held == 0) return;
    command->held -= 1;
    run(command, xplm_CommandEnd, call);
}

void Commands::continueHeld(const HandlerCall &call) {
    std::vector<Command *> held;
    for (auto &c : all_)
        if (c->held > 0) held.push_back(c.get());
    for (Command *c : held)
        if (isLive(c) && c->held > 0) run(c, xplm_CommandContinue, call);
}

void Commands::removeHandlersOwnedBy(int owner) {
    for (auto &c : all_)
        c->handlers.erase(std::remove_if(c->handlers.begin(), c->handlers.end(),
                                         [&](const CommandHandler &h) { return h.owner == owner; }),
                          c->handlers.end());
}

std::vector<std::string> Commands::describeOwnedBy(int owner) const {
    std::vector<std::string> out;
    for (auto &c : all_)
        for (const CommandHandler &h : c->handlers)
            if (h.owner == owner)
                out.push_back("command handler for \"" + c->name + "\" (" + (h.before ? "before" : "after") + ")");
    return out;
}

std::vector<const Command *> Commands::all() const {
    std::vector<const Command *> out;
    for (auto &c : all_) out.push_back(c.get());
    return out;
}

}  // namespace xphost
