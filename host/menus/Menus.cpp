#include "state/Menus.h"

#include <algorithm>

namespace xphost {

Menus::Menus() {
    all_.push_back(std::make_unique<Menu>());
    plugins_ = all_.back().get();
    plugins_->name = "Plugins";
}

bool Menus::isLive(const Menu *menu) const {
    return menu && std::any_of(all_.begin(), all_.end(), [&](const auto &m) { return m.get() == menu; });
}

Menu *Menus::create(const std::string &name, Menu *parent, int parentItem, XPLMMenuHandler_f handler,
                    void *menuRef, int owner) {
    if (name.empty()) return nullptr;   // X-Plane insists on a title even for submenus
    if (parent && !isLive(parent)) return nullptr;
    MenuItem *attach = nullptr;
    if (parent) {
        attach = ownItem(parent, parentItem, owner);
        if (!attach) return nullptr;
    }
    all_.push_back(std::make_unique<Menu>());
    Menu *menu = all_.back().get();
    menu->name = name;
    menu->parent = parent;
    menu->owner = owner;
    menu->handler = handler;
    menu->menuRef = menuRef;
    if (attach) attach->submenu = menu;
    return menu;
}

void Menus::destroy(Menu *menu) {
    if (!isLive(menu) || menu == plugins_) return;
    for (auto &item : menu->items)
        if (item.submenu) destroy(item.submenu);
    // Assumed: the parent item stays (X-Plane does not say); it merely loses its submenu.
    for (auto &m : all_)
        for (auto &item : m->items)
            if (item.submenu == menu) item.submenu = nullptr;
    all_.erase(std::remove_if(all_.begin(), all_.end(), [&](const auto &m) { return m.get() == menu; }),
               all_.end());
}

int Menus::append(Menu *menu, const std::string &name, void *itemRef, int owner) {
    if (!isLive(menu)) return -1;
    menu->items.push_back(MenuItem{name, itemRef, owner, nullptr, true});
    return static_cast<int>(std::count_if(menu->items.begin(), menu->items.end(),
                                          [&](const MenuItem &i) { return i.owner == owner; })) -
           1;
}

MenuItem *Menus::ownItem(Menu *menu, int ownIndex, int owner) {
    if (!isLive(menu) || ownIndex < 0) return nullptr;
    int seen = 0;
    for (auto &item : menu->items)
        if (item.owner == owner && seen++ == ownIndex) return &item;
    return nullptr;
}

// Assumed: an item's submenu goes with it (X-Plane does not say).
void Menus::removeItem(Menu *menu, int ownIndex, int owner) {
    MenuItem *item = ownItem(menu, ownIndex, owner);
    if (!item) return;
    if (item->submenu) destroy(item->submenu);
    item = ownItem(menu, ownIndex, owner);   // destroy() may have moved the items
    if (item) menu->items.erase(menu->items.begin() + (item - menu->items.data()));
}

std::vector<std::string> Menus::describeOwnedBy(int owner) const {
    std::vector<std::string> out;
    for (auto &m : all_) {
        if (m->owner == owner && m.get() != plugins_) {   // its items are counted with it
            out.push_back("menu \"" + m->name + "\" with " + std::to_string(m->items.size()) + " items");
            continue;
        }
        for (auto &item : m->items)
            if (item.owner == owner) out.push_back("menu item \"" + item.name + "\" in \"" + m->name + "\"");
    }
    return out;
}

void Menus::removeOwnedBy(int owner) {
    std::vector<Menu *> doomed;
    for (auto &m : all_)
        if (m->owner == owner && m.get() != plugins_) doomed.push_back(m.get());
    for (Menu *m : doomed) destroy(m);
    for (auto &m : all_)
        m->items.erase(std::remove_if(m->items.begin(), m->items.end(),
                                      [&](const MenuItem &i) { return i.owner == owner; }),
                       m->items.end());
}

std::vector<Menu *> Menus::menuBar() const {
    std::vector<Menu *> bar;
    for (auto &m : all_)
        if (!m->parent) bar.push_back(m.get());
    return bar;
}

Menu *Menus::menuAt(const std::vector<std::string> &path) const {
    if (path.empty()) return nullptr;
    Menu *menu = nullptr;
    for (Menu *m : menuBar())
        if (m->name == path[0]) menu = m;
    for (size_t i = 1; menu && i < path.size(); ++i) {
        Menu *next = nullptr;
        for (auto &item : menu->items)
            if (item.name == path[i] && item.submenu) next = item.submenu;
        menu = next;
    }
    return menu;
}

const MenuItem *Menus::itemAt(const std::vector<std::string> &path, const Menu **inMenu) const {
    if (path.size() < 2) return nullptr;
    Menu *menu = menuAt(std::vector<std::string>(path.begin(), path.end() - 1));
    if (!menu) return nullptr;
    for (auto &item : menu->items)
        if (item.name == path.back()) {
            if (inMenu) *inMenu = menu;
            return &item;
        }
    return nullptr;
}

}  // namespace xphost
