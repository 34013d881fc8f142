// The simulated widget library: the widget tree behind the XP* calls, keyboard focus, mouse and
// key routing as X-Plane does it, and the per-frame painting that fills the display list: the
// tree, its data and focus in WidgetSystem.cpp, input in WidgetInput.cpp, exposure and painting
// in WidgetPainting.cpp.
//
//   auto &widgets = xphost::currentWidgets();
//   widgets.clickWidget(widgets.findByDescriptor(" OK"));
//   widgets.typeText("circuit");
//   widgets.drawFrame();                       // Paint/Draw every visible root, back to front
//
// Widget IDs are opaque and never reused, so a stale ID stays harmless for the whole process.
// A widget destroyed while messages are being delivered is only freed once the outermost
// delivery has returned, so a callback may destroy its own window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "state/PluginOwners.h"
#include "widgets/Widget.h"
#include "windows/WindowSystem.h"
#include "xphost/DisplayList.h"

namespace xphost {

class WidgetSystem {
public:
    WidgetSystem() = default;
    WidgetSystem(const WidgetSystem &) = delete;
    WidgetSystem &operator=(const WidgetSystem &) = delete;

    // --- input, as the user gives it ------------------------------------------------------
    // True when the point is inside a shown root window (the sim never sees such clicks).
    bool mouseDown(int x, int y);
    void mouseDrag(int x, int y);
    void mouseUp(int x, int y);
    bool click(int x, int y);
    // Wheel clicks over a window climb from the widget under the mouse; false when nobody took
    // them, so X-Plane would use the wheel itself.
    bool mouseWheel(int x, int y, int clicks, int axis = 0);
    // The cursor over a legacy root: xpMsg_CursorAdjust climbs from the widget under the mouse
    // until one names a cursor; xplm_CursorDefault when none did.
    int cursorAt(int x, int y);
    bool clickWidget(WidgetId widget);            // its centre; false when not on screen
    // One key event to the focused widget; true if a widget handled it. Keys go where X-Plane
    // sends them: to the window with the keyboard (a native root's or a plug-in's own), or to
    // the focused widget of a legacy root.
    bool sendKey(char key, int virtualKey, int flags);
    void pressKey(char key, int virtualKey, int flags = 0);   // a down then an up event
    void typeText(const std::string &text);      // each character pressed and released

    // --- read-back ------------------------------------------------------------------------
    // Front-most widget whose descriptor is exactly text; visibleOnly wants it on screen.
    WidgetId findByDescriptor(const std::string &text, bool visibleOnly = true) const;
    WidgetId focused() const;
    std::vector<WidgetId> roots() const;          // back to front
    bool isLive(WidgetId widget) const;
    bool wasDestroyed(WidgetId widget) const;     // an ID this library gave out that is no longer live
    std::string descriptor(WidgetId widget) const;
    int copyDescriptor(WidgetId widget, char *out, int size) const;   // as XPGetWidgetDescriptor
    std::intptr_t property(WidgetId widget, int property, bool *exists = nullptr) const;
    WidgetGeometry geometry(WidgetId widget) const;
    bool onScreen(WidgetId widget) const;         // itself and every ancestor shown, under a root
    int widgetClass(WidgetId widget) const;       // 1..8, or 0 for a custom widget
    std::vector<WidgetId> children(WidgetId widget) const;
    WidgetId parent(WidgetId widget) const;
    // With XPLM_USE_NATIVE_WIDGET_WINDOWS on for the plug-in that created it, a root lives in a
    // modern XPLM window (its coordinates are then global desktop boxels); null for other roots.
    void *underlyingWindow(WidgetId root) const;
    WidgetId rootOfWindow(void *window) const;

    // --- the screen -----------------------------------------------------------------------
    void setScreenSize(int width, int height);
    int screenWidth() const;
    int screenHeight() const;
    // One frame: a drag while the button is held, then every shown root painted back to front.
    // With clear, the display list starts empty; without, widgets paint over what is there.
    void drawFrame(bool clear = true);
    const DisplayList &displayList() const;
    bool screenshot(const std::filesystem::path &png) const;   // false where no renderer is built

    // Drops every widget without a single callback: the code behind them may be unloaded.
    void reset();

    // --- plug-ins, as X-Plane sees them -----------------------------------------------------
    // The host's "whose code runs" slot: a widget belongs to the plug-in that created it, and
    // its callbacks run as that plug-in, as they do in X-Plane. Null: everything is X-Plane's.
    void attachRunningPlugin(int *slot) { runningPlugin_ = slot; }
    // A disabled plug-in's windows stay as they are but are off the screen: not drawn, not
    // found, no mouse or keys, until it is enabled again (believed; the SDK does not say).
    void setOwnerEnabled(int owner, bool enabled);
    // The live widgets a plug-in created that are not inside another of its own, oldest first.
    std::vector<WidgetId> outermostOwnedBy(int owner) const;
    int countWithin(WidgetId widget) const;   // itself and every descendant

    // --- the library's own operations (the XP* functions call these) ------------------------
    Widget *find(WidgetId id) const;
    WidgetId create(const WidgetGeometry &box, bool visible, const char *descriptor, bool isRoot,
                    WidgetId container, WidgetCallback callback, int widgetClass);
    void destroy(WidgetId id, bool destroyChildren);
    int send(WidgetId id, int message, int mode, std::intptr_t param1, std::intptr_t param2);
    void place(WidgetId sub, WidgetId container);
    void setVisible(WidgetId id, bool visible);
    bool chainVisible(WidgetId id) const;
    WidgetId rootOf(WidgetId id) const;
    void bringToFront(WidgetId id);
    bool inFront(WidgetId id) const;
    void setGeometry(WidgetId id, const WidgetGeometry &box);
    WidgetId locate(WidgetId container, int x, int y, bool recursive, bool visibleOnly) const;
    WidgetGeometry exposedGeometry(WidgetId id);
    void setDescriptor(WidgetId id, const char *text);
    void setProperty(WidgetId id, int property, std::intptr_t value);
    void addCallback(WidgetId id, WidgetCallback callback);
    WidgetId setFocus(WidgetId id);
    void loseFocus(WidgetId id);

private:
    // Held by every operation that may call into plug-in code. Widgets destroyed meanwhile stay
    // allocated (marked dead, out of the live set) until the outermost operation returns, so the
    // code still walking them never touches freed memory.
    class Delivery {
    public:
        explicit Delivery(WidgetSystem &system) : system_(system) { ++system_.deliveries_; }
        ~Delivery() {
            if (--system_.deliveries_ == 0) system_.releaseDead();
        }
        Delivery(const Delivery &) = delete;
        Delivery &operator=(const Delivery &) = delete;

    private:
        WidgetSystem &system_;
    };

    // What the window of a native root hands its widgets: drawing and the mouse, in its own
    // coordinates, as the library's XPLM callbacks do.
    class NativeWindow : public WindowContent {
    public:
        explicit NativeWindow(WidgetSystem &system) : system_(system) {}
        void draw(void *window) override { system_.drawWindow(window); }
        bool mouse(void *window, int x, int y, int status) override { return system_.windowMouse(window, x, y, status); }
        bool wheel(void *window, int x, int y, int axis, int clicks) override {
            return system_.windowWheel(window, x, y, axis, clicks);
        }
        int cursor(void *window, int x, int y) override { return system_.windowCursor(window, x, y); }
        bool key(void *window, char key, int flags, char virtualKey) override {
            return system_.windowKey(window, key, flags, virtualKey);
        }
        void loseFocus(void *window) override { system_.windowLostFocus(window); }

    private:
        WidgetSystem &system_;
    };
    void drawWindow(void *window);
    bool windowMouse(void *window, int x, int y, int status);
    bool windowWheel(void *window, int x, int y, int axis, int clicks);
    int windowCursor(void *window, int x, int y);
    bool windowKey(void *window, char key, int flags, char virtualKey);
    void windowLostFocus(void *window);   // null: the legacy roots' window
    void *windowOfFocus() const;          // the focused widget's root's window; null for a legacy root
    void takeKeyboardFor(Widget *focused);   // X-Plane's keyboard to the focused widget's window
    bool sendKeyTo(Widget *focused, char key, int virtualKey, int flags);
    int offerCursor(Widget *root, int x, int y);
    void *createWindow(const WidgetGeometry &box, bool visible);
    void syncFromWindow(Widget *root);   // the root's geometry follows its window's

    WidgetId rootAt(int x, int y) const;   // legacy roots only
    Widget *offerPress(Widget *root, int x, int y);   // the widget that took it, or null
    bool offerWheel(Widget *root, int x, int y, int clicks, int axis);
    void paint(Widget *widget);
    void refreshExposed(Widget *widget, const ScreenRect *parentExposed);
    void deliverMouse(int message, int x, int y);
    void detach(Widget *child);
    void releaseDead();
    bool ownerEnabled(int owner) const;
    bool shown(const Widget *root) const;   // a root that is visible and whose owner runs

    std::unordered_map<WidgetId, std::unique_ptr<Widget>> live_;
    std::vector<std::unique_ptr<Widget>> dead_;   // destroyed during a delivery, freed after it
    std::vector<Widget *> roots_;                 // back to front
    Widget *focus_ = nullptr;
    Widget *mouseOwner_ = nullptr;
    Widget *windowMouseOwner_ = nullptr;          // took the press in a native root's window
    NativeWindow native_{*this};
    bool mouseHeld_ = false;
    int deliveries_ = 0;
    static constexpr std::uintptr_t kFirstId = 0x10000, kIdStep = 0x10;
    std::uintptr_t nextId_ = kFirstId;
    int *runningPlugin_ = nullptr;
    DisabledOwners disabledOwners_;
};

WidgetSystem &currentWidgets();
void resetWidgets();   // currentWidgets().reset() and a fresh screen, without any callback

}  // namespace xphost
