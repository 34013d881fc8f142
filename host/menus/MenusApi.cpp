// XPLMMenus: the menu calls, forwarded to the running simulator's menu tree as the plug-in
// whose code runs.
#include "state/HostState.h"
#include "state/Menus.h"

using xphost::current;

extern "C" {

XPLM_API XPLMMenuID XPLMFindPluginsMenu(void) { return current().menus.pluginsMenu(); }

XPLM_API XPLMMenuID XPLMCreateMenu(const char *inName, XPLMMenuID inParentMenu, int inParentItem,
                                   XPLMMenuHandler_f inHandler, void *inMenuRef) {
    auto &s = current();
    return s.menus.create(inName ? inName : "", static_cast<xphost::Menu *>(inParentMenu), inParentItem,
                          inHandler, inMenuRef, s.currentPlugin);
}

XPLM_API void XPLMDestroyMenu(XPLMMenuID inMenuID) { current().menus.destroy(static_cast<xphost::Menu *>(inMenuID)); }

XPLM_API void XPLMClearAllMenuItems(XPLMMenuID inMenuID) {
    auto &menus = current().menus;
    auto *menu = static_cast<xphost::Menu *>(inMenuID);
    if (!menus.isLive(menu)) return;
    for (auto &item : menu->items)
        if (item.submenu) menus.destroy(item.submenu);
    menu->items.clear();
}

XPLM_API int XPLMAppendMenuItem(XPLMMenuID inMenu, const char *inItemName, void *inItemRef, int) {
    auto &s = current();
    return s.menus.append(static_cast<xphost::Menu *>(inMenu), inItemName ? inItemName : "", inItemRef,
                          s.currentPlugin);
}

XPLM_API void XPLMAppendMenuSeparator(XPLMMenuID inMenu) {
    auto &s = current();
    s.menus.append(static_cast<xphost::Menu *>(inMenu), "-", nullptr, s.currentPlugin);
}

XPLM_API void XPLMRemoveMenuItem(XPLMMenuID inMenu, int inIndex) {
    auto &s = current();
    s.menus.removeItem(static_cast<xphost::Menu *>(inMenu), inIndex, s.currentPlugin);
}

XPLM_API void XPLMEnableMenuItem(XPLMMenuID inMenu, int index, int enabled) {
    auto &s = current();
    if (auto *item = s.menus.ownItem(static_cast<xphost::Menu *>(inMenu), index, s.currentPlugin))
        item->enabled = enabled != 0;
}

}  // extern "C"
