// XPLMPlugin: what a plug-in may ask about itself and the others. One plug-in is loaded at a
// time here; X-Plane itself is id 0.
#include <algorithm>
#include <cstring>
#include <string>

#include "state/HostState.h"
#include "loader/Loader.h"

namespace {
void copy256(char *out, const std::string &text) {
    if (!out) return;
    size_t n = std::min<size_t>(255, text.size());
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}
}  // namespace

extern "C" {

XPLM_API XPLMPluginID XPLMGetMyID(void) { return xphost::current().currentPlugin; }

XPLM_API int XPLMCountPlugins(void) { return xphost::current().plugin ? 1 : 0; }

XPLM_API void XPLMGetPluginInfo(XPLMPluginID inPlugin, char *outName, char *outFilePath, char *outSignature,
                                char *outDescription) {
    const xphost::LoadedPlugin *p = xphost::current().plugin;
    bool known = p && p->id == inPlugin;
    copy256(outName, known ? p->name : "");
    copy256(outFilePath, known ? p->file.string() : "");
    copy256(outSignature, known ? p->signature : "");
    copy256(outDescription, known ? p->description : "");
}

}  // extern "C"
