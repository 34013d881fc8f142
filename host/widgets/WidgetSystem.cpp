#include "widgets/WidgetSystem.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "drawing/Graphics.h"
#include "state/HostState.h"
#include "state/PluginOwners.h"
#include "widgets/StandardWidgets.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost {

WidgetSystem &currentWidgets() {
    static WidgetSystem system;
    return system;
}

void resetWidgets() {
    currentWidgets().reset();
    resetDrawing();
}

void WidgetSystem::reset() {
    live_.clear();
    if (deliveries_ == 0) dead_.clear();
    roots_.clear();
    focus_ = nullptr;
    mouseOwner_ = nullptr;
    windowMouseOwner_ = nullptr;
    mouseHeld_ = false;
    disabledOwners_.clear();
    resetStandardWidgets();
}

void WidgetSystem::releaseDead() { dead_.clear(); }

Widget *WidgetSystem::find(WidgetId id) const {
    if (!id) return nullptr;
    auto it = live_.find(id);
    return it == live_.end() ? nullptr : it->second.get();
}

// --- the tree ---------------------------------------------------------------------------------

WidgetId WidgetSystem::create(const WidgetGeometry &box, bool visible, const char *descriptor, bool isRoot,
                              WidgetId container, WidgetCallback callback, int widgetClass) {
    if (isRoot && container) return nullptr;
    if (!callback) return nullptr;
    Delivery delivery(*this);
    void *window = isRoot ? createWindow(box, visible) : nullptr;   // before the widget exists
    auto record = std::make_unique<Widget>();
    Widget *w = record.get();
    w->id = reinterpret_cast<WidgetId>(nextId_);
    nextId_ += kIdStep;
    w->box = box;
    w->visible = visible;
    w->isRoot = isRoot;
    w->window = window;
    w->widgetClass = widgetClass;
    w->owner = runningPlugin_ ? *runningPlugin_ : 0;
    w->descriptor = descriptor ? descriptor : "";
    w->callbacks.push_back(callback);
    live_[w->id] = std::move(record);
    if (isRoot) roots_.push_back(w);   // a new window opens in front
    if (XplmWindow *backing = currentWindows().find(window)) backing->refcon = w->id;
    WidgetId id = w->id;
    send(id, xpMsg_Create, xpMode_Direct, 0, 0);
    if (container && find(id)) place(id, container);
    return id;
}

void WidgetSystem::detach(Widget *child) {
    Widget *parent = child->parent;
    if (!parent) return;
    auto &siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
    child->parent = nullptr;
    child->exposedKnown = false;
    send(parent->id, xpMsg_LoseChild, xpMode_Direct, reinterpret_cast<std::intptr_t>(child->id), 0);
    send(child->id, xpMsg_AcceptParent, xpMode_Direct, 0, 0);
}

void WidgetSystem::place(WidgetId sub, WidgetId container) {
    Widget *s = find(sub);
    if (!s) return;
    Widget *c = find(container);
    // X-Plane does not check these; a root with a parent or a cycle would break every walk of
    // the tree, so the host refuses them.
    if (s->isRoot && c) return;
    for (Widget *up = c; up; up = up->parent)
        if (up == s) return;
    Delivery delivery(*this);
    if (Widget *old = s->parent) {
        auto &siblings = old->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), s), siblings.end());
        s->parent = nullptr;
        send(old->id, xpMsg_LoseChild, xpMode_Direct, reinterpret_cast<std::intptr_t>(sub), 0);
    }
    if (c && !s->dead) {
        c->children.push_back(s);
        s->parent = c;
    }
    s->exposedKnown = false;
    send(sub, xpMsg_AcceptParent, xpMode_Direct, reinterpret_cast<std::intptr_t>(c ? c->id : nullptr), 0);
    if (c) send(c->id, xpMsg_AcceptChild, xpMode_Direct, reinterpret_cast<std::intptr_t>(sub), 0);
}

void WidgetSystem::destroy(WidgetId id, bool destroyChildren) {
    Widget *w = find(id);
    if (!w || w->destroying) return;
    Delivery delivery(*this);
    w->destroying = true;
    loseFocus(id);
    detach(w);
    std::vector<Widget *> detached = w->children;
    for (Widget *child : detached)
        if (!child->dead && child->parent == w) detach(child);
    if (destroyChildren)
        for (Widget *child : detached)
            if (!child->dead) destroy(child->id, true);
    // Always p1 = 0, as the shipped library sends it even for children of a recursive destroy.
    send(id, xpMsg_Destroy, xpMode_DirectAllCallbacks, 0, 0);
    roots_.erase(std::remove(roots_.begin(), roots_.end(), w), roots_.end());
    if (w->window) currentWindows().destroy(w->window);
    if (mouseOwner_ == w) mouseOwner_ = nullptr;
    if (windowMouseOwner_ == w) windowMouseOwner_ = nullptr;
    if (focus_ == w) focus_ = nullptr;
    for (Widget *child : w->children) child->parent = nullptr;   // placed during its own Destroy
    w->children.clear();
    w->dead = true;
    auto it = live_.find(id);
    dead_.push_back(std::move(it->second));
    live_.erase(it);
}

int WidgetSystem::send(WidgetId id, int message, int mode, std::intptr_t param1, std::intptr_t param2) {
    Widget *w = find(id);
    if (!w) return 0;
    Delivery delivery(*this);
    // The callbacks run as the widget's plug-in: what they register is theirs.
    while (w) {
        RunningAs running(runningPlugin_, w->owner);
        int handled = 0;
        // A callback may add another while we walk the list: walk a copy, kept off the heap
        // for the usual one or two callbacks since every property change comes through here.
        WidgetCallback inline_[4];
        std::vector<WidgetCallback> spilled;
        const WidgetCallback *callbacks = inline_;
        const size_t count = w->callbacks.size();
        if (count <= 4) {
            std::copy(w->callbacks.begin(), w->callbacks.end(), inline_);
        } else {
            spilled = w->callbacks;
            callbacks = spilled.data();
        }
        for (size_t i = 0; i < count; ++i) {
            WidgetCallback callback = callbacks[i];
            const int result = callback(message, w->id, param1, param2);
            if (result) handled = 1;
            if (mode == xpMode_Once) return result != 0;
            if (w->dead) break;   // destroyed by its own callback: older ones must not see it
            if (result && mode != xpMode_DirectAllCallbacks) break;
        }
        if (mode == xpMode_Recursive) {
            const std::vector<Widget *> children = w->children;
            for (Widget *child : children)
                if (!child->dead) send(child->id, message, xpMode_Recursive, param1, param2);
            return handled;
        }
        if (mode != xpMode_UpChain || handled) return handled;
        w = w->parent;   // each ancestor sees its own id
    }
    return 0;
}

void WidgetSystem::addCallback(WidgetId id, WidgetCallback callback) {
    Widget *w = find(id);
    if (!w || !callback) return;
    Delivery delivery(*this);
    w->callbacks.insert(w->callbacks.begin(), callback);
    send(id, xpMsg_Create, xpMode_Once, 1, 0);
}

// --- visibility, geometry, data ------------------------------------------------------------------

void WidgetSystem::setVisible(WidgetId id, bool visible) {
    Widget *w = find(id);
    if (!w || w->visible == visible) return;
    Delivery delivery(*this);
    w->visible = visible;
    if (XplmWindow *window = currentWindows().find(w->window)) window->visible = visible;
    send(id, visible ? xpMsg_Shown : xpMsg_Hidden, xpMode_UpChain, reinterpret_cast<std::intptr_t>(id), 0);
}

bool WidgetSystem::chainVisible(WidgetId id) const {
    Widget *w = find(id);
    if (!w) return false;
    for (; w; w = w->parent)
        if (!w->visible) return false;
    return true;
}

WidgetId WidgetSystem::rootOf(WidgetId id) const {
    for (Widget *w = find(id); w; w = w->parent)
        if (w->isRoot) return w->id;
    return nullptr;
}

void WidgetSystem::bringToFront(WidgetId id) {
    Widget *root = find(rootOf(id));
    if (!root) return;
    roots_.erase(std::remove(roots_.begin(), roots_.end(), root), roots_.end());
    roots_.push_back(root);
    if (root->window) currentWindows().bringToFront(root->window);
}

// Front-most among the shown windows, as XPLMIsWindowInFront judges it.
bool WidgetSystem::inFront(WidgetId id) const {
    Widget *root = find(rootOf(id));
    if (!root) return false;
    if (root->window) return currentWindows().inFront(root->window);
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        if ((*it)->visible && !(*it)->window) return *it == root;
    return false;
}

void WidgetSystem::setGeometry(WidgetId id, const WidgetGeometry &box) {
    Widget *w = find(id);
    if (!w) return;
    Delivery delivery(*this);
    const WidgetGeometry old = w->box;
    w->box = box;
    if (w->window) currentWindows().setBox(w->window, {box.left, box.top, box.right, box.bottom});
    XPWidgetGeometryChange_t change{box.left - old.left, box.bottom - old.bottom,
                                    (box.right - box.left) - (old.right - old.left),
                                    (box.top - box.bottom) - (old.top - old.bottom)};
    send(id, xpMsg_Reshape, xpMode_UpChain, reinterpret_cast<std::intptr_t>(id),
         reinterpret_cast<std::intptr_t>(&change));
}

WidgetId WidgetSystem::locate(WidgetId container, int x, int y, bool recursive, bool visibleOnly) const {
    Widget *w = find(container);
    if (!w || (visibleOnly && !w->visible) || !inside(w->box, x, y)) return nullptr;
    if (!recursive) return w->id;   // the shipped library returns the container itself
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        if (visibleOnly && !(*it)->visible) continue;
        if (inside((*it)->box, x, y)) return locate((*it)->id, x, y, true, visibleOnly);
    }
    return w->id;
}

void WidgetSystem::setDescriptor(WidgetId id, const char *text) {
    Widget *w = find(id);
    if (!w) return;
    Delivery delivery(*this);
    w->descriptor = text ? text : "";
    send(id, xpMsg_DescriptorChanged, xpMode_Direct, 0, 0);
}

void WidgetSystem::setProperty(WidgetId id, int property, std::intptr_t value) {
    Widget *w = find(id);
    if (!w) return;
    Delivery delivery(*this);
    w->properties[property] = value;
    send(id, xpMsg_PropertyChanged, xpMode_Direct, property, value);
}

// --- keyboard focus --------------------------------------------------------------------------

WidgetId WidgetSystem::setFocus(WidgetId id) {
    Widget *w = find(id);
    if (w && w == focus_) return id;
    // Also for id = 0: the shipped library leaves a focused widget alone here.
    if (!w || !rootOf(id)) return nullptr;
    Delivery delivery(*this);
    if (!send(id, xpMsg_KeyTakeFocus, xpMode_Direct, 0, 0) || w->dead) return nullptr;
    Widget *old = focus_;
    focus_ = w;
    if (old && old != w) send(old->id, xpMsg_KeyLoseFocus, xpMode_Direct, 1, 0);
    if (focus_ != w) return nullptr;
    takeKeyboardFor(w);
    return focus_ == w ? id : nullptr;
}

// The library gives X-Plane's keyboard to the window of the focused widget's root.
void WidgetSystem::takeKeyboardFor(Widget *focused) {
    Widget *root = find(rootOf(focused->id));
    if (root && root->window) currentWindows().takeFocus(root->window);
    else currentWindows().takeFocusForLegacyWidgets(&native_);
}

void WidgetSystem::loseFocus(WidgetId id) {
    Widget *w = find(id);
    if (!w || w != focus_) return;
    Delivery delivery(*this);
    send(id, xpMsg_KeyLoseFocus, xpMode_Direct, 0, 0);
    if (focus_ != w) return;   // the handler moved focus itself
    focus_ = nullptr;
    for (Widget *up = w->parent; up; up = up->parent) {
        if (send(up->id, xpMsg_KeyTakeFocus, xpMode_Direct, 1, 0) && !up->dead) {
            focus_ = up;
            return;
        }
    }
    // The chain ended: X-Plane gets the keyboard back from the library's window.
    WindowSystem &windows = currentWindows();
    const Widget *root = find(rootOf(id));
    const bool held = root && root->window ? windows.focus() == root->window : windows.legacyWidgetsHaveFocus();
    if (held) windows.takeFocus(nullptr);
}

// --- native widget windows ------------------------------------------------------------------

// The library makes the choice as it creates the root, so the feature counts from then on.
void *WidgetSystem::createWindow(const WidgetGeometry &box, bool visible) {
    if (!hasCurrent() || !featureEnabled(current(), current().currentPlugin, "XPLM_USE_NATIVE_WIDGET_WINDOWS"))
        return nullptr;
    XplmWindow window;
    window.modern = true;
    window.layer = xplm_WindowLayerFloatingWindows;
    window.decoration = xplm_WindowDecorationNone;
    window.box = {box.left, box.top, box.right, box.bottom};
    window.visible = visible;
    window.content = &native_;
    return currentWindows().create(window);
}

void *WidgetSystem::underlyingWindow(WidgetId id) const {
    Widget *w = find(id);
    return w && w->isRoot ? w->window : nullptr;
}

WidgetId WidgetSystem::rootOfWindow(void *window) const {
    if (!window) return nullptr;
    for (Widget *root : roots_)
        if (root->window == window) return root->id;
    return nullptr;
}

void WidgetSystem::syncFromWindow(Widget *root) {
    const XplmWindow *window = currentWindows().find(root->window);
    if (!window) return;
    const WidgetGeometry box{window->box.left, window->box.top, window->box.right, window->box.bottom};
    if (box.left != root->box.left || box.top != root->box.top || box.right != root->box.right ||
        box.bottom != root->box.bottom)
        setGeometry(root->id, box);
}

// --- read-back -----------------------------------------------------------------------------------

bool WidgetSystem::isLive(WidgetId id) const { return find(id) != nullptr; }

bool WidgetSystem::wasDestroyed(WidgetId id) const {
    const auto value = reinterpret_cast<std::uintptr_t>(id);
    return value >= kFirstId && value < nextId_ && (value - kFirstId) % kIdStep == 0 && !isLive(id);
}

WidgetId WidgetSystem::focused() const { return focus_ ? focus_->id : nullptr; }

std::vector<WidgetId> WidgetSystem::roots() const {
    std::vector<WidgetId> ids;
    for (Widget *root : roots_) ids.push_back(root->id);
    return ids;
}

std::string WidgetSystem::descriptor(WidgetId id) const {
    Widget *w = find(id);
    return w ? w->descriptor : std::string();
}

int WidgetSystem::copyDescriptor(WidgetId id, char *out, int size) const {
    Widget *w = find(id);
    if (!w) return 0;
    // strncpy semantics on purpose: zero-padded when short, unterminated when the text fills it.
    if (out && size > 0) std::strncpy(out, w->descriptor.c_str(), static_cast<size_t>(size));
    return static_cast<int>(w->descriptor.size());
}

std::intptr_t WidgetSystem::property(WidgetId id, int property, bool *exists) const {
    Widget *w = find(id);
    auto it = w ? w->properties.find(property) : std::map<int, std::intptr_t>::iterator();
    const bool found = w && it != w->properties.end();
    if (exists) *exists = found;
    return found ? it->second : 0;
}

WidgetGeometry WidgetSystem::geometry(WidgetId id) const {
    Widget *w = find(id);
    return w ? w->box : WidgetGeometry{};
}

bool WidgetSystem::onScreen(WidgetId id) const {
    Widget *root = find(rootOf(id));
    return chainVisible(id) && root && shown(root);
}

bool WidgetSystem::ownerEnabled(int owner) const { return disabledOwners_.enabled(owner); }

bool WidgetSystem::shown(const Widget *root) const {
    if (root->window) {
        const XplmWindow *window = currentWindows().find(root->window);
        return window && currentWindows().shown(*window);
    }
    return root->visible && ownerEnabled(root->owner);
}

void WidgetSystem::setOwnerEnabled(int owner, bool enabled) { disabledOwners_.set(owner, enabled); }

std::vector<WidgetId> WidgetSystem::outermostOwnedBy(int owner) const {
    std::vector<WidgetId> ids;
    for (const auto &entry : live_) {
        const Widget *w = entry.second.get();
        if (w->owner == owner && !(w->parent && w->parent->owner == owner)) ids.push_back(w->id);
    }
    std::sort(ids.begin(), ids.end(), std::less<WidgetId>());   // ids grow with every creation
    return ids;
}

int WidgetSystem::countWithin(WidgetId id) const {
    Widget *w = find(id);
    if (!w) return 0;
    int n = 1;
    for (Widget *child : w->children) n += countWithin(child->id);
    return n;
}

int WidgetSystem::widgetClass(WidgetId id) const {
    Widget *w = find(id);
    return w ? w->widgetClass : 0;
}

std::vector<WidgetId> WidgetSystem::children(WidgetId id) const {
    std::vector<WidgetId> ids;
    if (Widget *w = find(id))
        for (Widget *child : w->children) ids.push_back(child->id);
    return ids;
}

WidgetId WidgetSystem::parent(WidgetId id) const {
    Widget *w = find(id);
    return w && w->parent ? w->parent->id : nullptr;
}

WidgetId WidgetSystem::findByDescriptor(const std::string &text, bool visibleOnly) const {
    // Front-most first: later roots, later children and children before their parent.
    struct Search {
        const std::string &text;
        bool visibleOnly;
        Widget *operator()(Widget *w) const {
            if (visibleOnly && !w->visible) return nullptr;
            for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
                if (Widget *hit = (*this)(*it)) return hit;
            return w->descriptor == text ? w : nullptr;
        }
    };
    const Search search{text, visibleOnly};
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        if (!visibleOnly || ownerEnabled((*it)->owner))
            if (Widget *hit = search(*it)) return hit->id;
    if (visibleOnly) return nullptr;
    std::vector<Widget *> detached;
    for (const auto &entry : live_)
        if (!entry.second->parent && !entry.second->isRoot) detached.push_back(entry.second.get());
    std::sort(detached.begin(), detached.end(), [](Widget *a, Widget *b) { return a->id > b->id; });
    for (Widget *w : detached)
        if (Widget *hit = search(w)) return hit->id;
    return nullptr;
}

}  // namespace xphost
