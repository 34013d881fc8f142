// X-Plane's own windows (XPLMDisplay): legacy ones in main-window pixels on the flight-overlay
// layer, modern ones (an XPLMCreateWindowEx struct with the XPLM300/301 tail) in global desktop
// boxels on the layer they ask for; their positioning modes, the headset in VR and windows popped
// out onto the desktop; drawing them every frame and routing the mouse to them.
//
//   auto &windows = xphost::currentWindows();
//   windows.setVR(true);                     // the headset goes on: VR windows are drawn there
//   windows.mouseDown(Surface{}, 200, 300);  // a press on the main screen, in its pixels
//
// Surfaces: the main screen, or one window shown in the headset or popped out, each with its own
// pixels from its lower-left corner (there the window's own boxels start at 0, 0).
//
// Window IDs are opaque and never reused, so a stale ID stays harmless for the whole process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "renderer/Renderer.h"
#include "state/PluginOwners.h"
#include "xpsdk/XplmCore.h"

namespace xphost {

struct WindowBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return top - bottom; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

// What the widget library gives the window that backs one of its roots: it draws the tree and
// takes the mouse, the cursor and the keys there itself, in the window's own coordinates. The
// library's legacy windows are not simulated as windows: window null stands for them.
struct WindowContent {
    virtual ~WindowContent() = default;
    virtual void draw(void *window) = 0;
    virtual bool mouse(void *window, int x, int y, int status) = 0;   // xplm_MouseDown/Drag/Up
    virtual bool wheel(void *window, int x, int y, int axis, int clicks) = 0;
    virtual int cursor(void *window, int x, int y) = 0;               // an XPLMCursorStatus
    virtual bool key(void *window, char key, int flags, char virtualKey) = 0;   // true: a widget took it
    virtual void loseFocus(void *window) = 0;                         // the keyboard went elsewhere
};

struct XplmWindow {
    void *id = nullptr;
    int owner = 0;                   // the plug-in that created it; 0 is X-Plane
    bool modern = false;
    int layer = 0;                   // xplm_WindowLayer*
    int decoration = 0;              // xplm_WindowDecoration*
    WindowBox box;                   // where it is in its own coordinates
    bool visible = false;
    XPLMDrawWindow_f draw = nullptr;
    XPLMHandleMouseClick_f click = nullptr, rightClick = nullptr;
    XPLMHandleKey_f key = nullptr;
    XPLMHandleCursor_f cursor = nullptr;
    XPLMHandleMouseWheel_f wheel = nullptr;
    void *refcon = nullptr;
    WindowContent *content = nullptr;   // the widget tree it backs, if any
    int mode = 0;                    // xplm_WindowPosition*, xplm_WindowPopOut, xplm_WindowVR
    WindowBox osBox;                 // popped out: its OS window, in OS pixels
    bool dead = false;
};

// Where a point or a drawing is: the main screen (window null), or the headset view or the OS
// window of one window.
struct Surface {
    void *window = nullptr;
    bool operator==(const Surface &o) const { return window == o.window; }
};

class WindowSystem {
public:
    void *create(const XplmWindow &window);   // brought to the front of its layer
    void destroy(void *id);
    XplmWindow *find(void *id) const;
    bool wasDestroyed(void *id) const;
    void bringToFront(void *id);
    bool inFront(void *id) const;             // within its own layer
    // Moves a window on the screen; one in the headset or in its own OS window keeps its place
    // (the OS and VR variants size those).
    void setBox(void *id, const WindowBox &box);
    void setMode(void *id, int mode, int monitor);
    void setOsBox(void *id, const WindowBox &box);
    void setVRSize(void *id, int width, int height);

    // The global desktop: the main window's rectangle in boxels (one monitor, UI scale 100 %).
    WindowBox desktop() const;
    // The pixel on a surface a window coordinate falls on, and back.
    void toSurface(const XplmWindow &w, int x, int y, int *px, int *py) const;
    void fromSurface(const XplmWindow &w, int px, int py, int *x, int *y) const;
    Surface surfaceOf(const XplmWindow &w) const;
    bool shown(const XplmWindow &w) const;    // visible, owner running, and somewhere to be seen

    void setVR(bool on);
    bool vr() const { return vr_; }

    // --- input: a point on a surface, in that surface's pixels -------------------------------
    bool mouseDown(Surface surface, int x, int y);   // true when a window took the press
    void mouseDrag(int x, int y);                    // the held button, on the press's surface
    void mouseUp(int x, int y);
    bool mouseWheel(Surface surface, int x, int y, int clicks, int axis = 0);
    void *windowAt(Surface surface, int x, int y) const;   // the front-most shown window there
    bool mouseHeld() const { return held_ != nullptr; }
    void dragHeld();                                 // a frame passes with the button held
    // A right press and release: a modern window's right-click handler takes it, where there is
    // one (legacy windows and the widget library's have none); true when it did.
    bool rightClick(Surface surface, int x, int y);
    // The cursor there: each window under the point, front to back, until one names a cursor
    // other than xplm_CursorDefault; xplm_CursorDefault when none did (X-Plane's own).
    int cursorAt(Surface surface, int x, int y);

    // --- the keyboard: one holder at a time, a window or X-Plane ---------------------------------
    // The window takes the keyboard (null: X-Plane does); the one that had it hears that it lost
    // it (its key callback with losingFocus 1, given the window taking it).
    void takeFocus(void *id);
    // The widget library's legacy windows take the keyboard for one of their widgets.
    void takeFocusForLegacyWidgets(WindowContent *library);
    void *focus() const { return focus_ ? focus_->id : nullptr; }
    bool legacyWidgetsHaveFocus() const { return legacyFocus_ != nullptr; }
    // One key event to the window with the keyboard, if its plug-in runs; false when X-Plane has
    // the keyboard (or the widget library's legacy windows do: it routes those itself).
    bool key(char key, int flags, char virtualKey);

    // Every shown window, layer by layer, back to front: legacy ones, then modern ones.
    std::vector<XplmWindow *> drawOrder() const;
    void drawFrame();
    // The shown windows with a view of their own (in the headset, popped out), for a picture.
    std::vector<View> views() const;

    void attachRunningPlugin(int *slot) { runningPlugin_ = slot; }
    void setOwnerEnabled(int owner, bool enabled);
    std::vector<void *> all() const;   // back to front, every layer mixed
    void reset();   // every window gone, without a single callback

private:
    bool deliverMouse(XplmWindow *w, int x, int y, int status);
    void tellLostFocus(XplmWindow *old, WindowContent *legacy, void *taker);

    std::unordered_map<void *, std::unique_ptr<XplmWindow>> live_;
    std::vector<std::unique_ptr<XplmWindow>> dead_;
    std::vector<XplmWindow *> order_;   // back to front, every layer mixed; drawOrder sorts
    XplmWindow *held_ = nullptr;
    int heldX_ = 0, heldY_ = 0;
    XplmWindow *focus_ = nullptr;                // null: X-Plane, or the legacy widgets
    WindowContent *legacyFocus_ = nullptr;
    bool vr_ = false;
    int poppedOut_ = 0;
    static constexpr std::uintptr_t kFirstId = 0x7000000, kIdStep = 0x10;
    std::uintptr_t nextId_ = kFirstId;
    int *runningPlugin_ = nullptr;
    DisabledOwners disabledOwners_;
};

WindowSystem &currentWindows();

}  // namespace xphost
