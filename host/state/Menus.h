// X-Plane's menu tree: the menu bar with its "Plugins" menu, submenus that plug-ins hang off
// items, and items with their references. Item indices handed to a plug-in count only that
// plug-in's own items in a menu, as in X-Plane.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "xpsdk/XplmCore.h"

namespace xphost {

struct Menu;

struct MenuItem {
    std::string name;
    void *itemRef = nullptr;
    int owner = 0;            // plug-in id that appended it
    Menu *submenu = nullptr;
    bool enabled = true;
};

struct Menu {
    std::string name;
    Menu *parent = nullptr;
    int owner = 0;
    XPLMMenuHandler_f handler = nullptr;
    void *menuRef = nullptr;
    std::vector<MenuItem> items;
};

class Menus {
public:
    Menus();
    Menu *pluginsMenu() { return plugins_; }
    bool isLive(const Menu *menu) const;
    Menu *create(const std::string &name, Menu *parent, int parentItem, XPLMMenuHandler_f handler,
                 void *menuRef, int owner);
    void destroy(Menu *menu);
    int append(Menu *menu, const std::string &name, void *itemRef, int owner);
    MenuItem *ownItem(Menu *menu, int ownIndex, int owner);   // by the plug-in's own index
    void removeItem(Menu *menu, int ownIndex, int owner);
    void removeOwnedBy(int owner);                            // a plug-in was unloaded
    // The menus and items a plug-in still has, one line each: what it failed to remove.
    std::vector<std::string> describeOwnedBy(int owner) const;

    // A path {"Plugins", "Item", "Sub item"}: the top menu, then item names.
    Menu *menuAt(const std::vector<std::string> &path) const;
    const MenuItem *itemAt(const std::vector<std::string> &path, const Menu **inMenu) const;
    std::vector<Menu *> menuBar() const;

private:
    std::vector<std::unique_ptr<Menu>> all_;
    Menu *plugins_ = nullptr;
};

}  // namespace xphost
