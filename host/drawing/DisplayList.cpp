// Reading back what a frame drew: by kind, by the widget that drew it, its strings.
#include "xphost/DisplayList.h"

#include <cstdio>

namespace xphost {

namespace {

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::vector<const DrawCommand *> DisplayList::ofKind(DrawKind kind) const {
    std::vector<const DrawCommand *> found;
    for (const auto &command : commands)
        if (command.kind == kind) found.push_back(&command);
    return found;
}

std::vector<std::string> DisplayList::texts() const {
    std::vector<std::string> found;
    for (const auto *command : ofKind(DrawKind::Text)) found.push_back(command->text);
    return found;
}

std::vector<std::string> DisplayList::textsBy(const void *widget) const {
    std::vector<std::string> found;
    for (const auto *command : drawnBy(widget))
        if (command->kind == DrawKind::Text) found.push_back(command->text);
    return found;
}

std::vector<const DrawCommand *> DisplayList::drawnBy(const void *widget) const {
    std::vector<const DrawCommand *> found;
    for (const auto &command : commands)
        if (command.widget == widget) found.push_back(&command);
    return found;
}

std::vector<GlCall> DisplayList::callsBy(const void *widget) const {
    std::vector<GlCall> found;
    for (const auto &call : glCalls)
        if (call.widget == widget) found.push_back(call);
    return found;
}

std::string GlCall::text() const {
    std::string out = function + "(";
    for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + number(args[i]);
    return out + ")";
}

bool DisplayList::drewText(const std::string &text) const {
    for (const auto *command : ofKind(DrawKind::Text))
        if (command->text == text) return true;
    return false;
}

}  // namespace xphost
