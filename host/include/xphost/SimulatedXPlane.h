// The simulated X-Plane: loads a real plug-in binary, provides every SDK call it makes, and
// lets a test, the demo or a tool drive the simulator the way a pilot would.
//
//   xphost::SimulatedXPlane sim;                  // fresh X-Plane folder, default aircraft
//   sim.load(binary, "MyPlugin");                 // start + enable, as X-Plane does
//   sim.chooseMenu({"Plugins", "My Plugin", "Open"});
//   sim.runFor(2.0);                              // frames at the chosen rate
//
// It knows no particular plug-in: what a plug-in installs or expects beside it is the
// business of that plug-in's tests.
//
// One simulator exists at a time (the SDK is a set of C functions on process-wide state).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "xphost/CommandInfo.h"
#include "xphost/Datarefs.h"
#include "xphost/DisplayList.h"
#include "xphost/FlightLoopCall.h"
#include "xphost/Leftovers.h"
#include "xphost/ScriptedFlight.h"
#include "xphost/SimOptions.h"

namespace xphost {

struct Session;
class WidgetSystem;

struct PluginInfo {
    std::string name, signature, description;
    int startResult = 0;
};

struct MenuItemInfo {
    std::string name;
    std::string itemRef;     // the item reference read as a string, or "" when null
    bool hasSubmenu = false;
};

class SimulatedXPlane {
public:
    explicit SimulatedXPlane(SimOptions options = {});
    ~SimulatedXPlane();
    SimulatedXPlane(const SimulatedXPlane &) = delete;
    SimulatedXPlane &operator=(const SimulatedXPlane &) = delete;

    // --- the X-Plane folder --------------------------------------------------------------
    const std::filesystem::path &root() const;        // the X-Plane root folder
    std::string systemPath() const;                   // root as XPLMGetSystemPath gives it
    std::string separator() const;                    // the host's separator

    // --- plug-in life cycle --------------------------------------------------------------
    // Installs a private copy under Resources/plugins/<folder>/64/ and starts + enables it.
    PluginInfo load(const std::filesystem::path &binary, const std::string &folder);
    void unload();                                    // disable + stop + unload
    bool loaded() const;
    // What every XPluginStop in this simulator's life left behind (empty before any unload).
    const Leftovers &leftoversAtStop() const;
    // As the Plugin Admin does: XPluginDisable, then no flight loops, messages, menu picks or
    // windows on screen for the plug-in until enable() (XPluginEnable; false if it refused).
    void disable();
    bool enable();
    bool enabled() const;
    void sendMessage(int from, int message, std::intptr_t param);
    void loadUserAircraft(const std::string &relativeAcfPath);   // sets model + sends 102
    void setUserAircraftFullPath(const std::string &fullPath);    // model path only, no message

    // --- datarefs -------------------------------------------------------------------------
    DatarefStore &datarefs();
    std::vector<std::string> datarefLookups() const;  // names the plug-in asked for, in order

    // --- menus ----------------------------------------------------------------------------
    // Picks the item at the path, e.g. {"Plugins", "My Plugin", "Open"}. False if absent.
    bool chooseMenu(const std::vector<std::string> &path);
    std::vector<MenuItemInfo> menuItems(const std::vector<std::string> &path) const;

    // --- commands -------------------------------------------------------------------------
    // Every command X-Plane knows (its own and those plug-ins created), in creation order.
    std::vector<CommandInfo> commands() const;
    // As a key or joystick button bound to the command: Begin now, Continue in each of the
    // `heldFrames` frames that run while it is held, End on release. False if no such command.
    bool pressCommand(const std::string &name, int heldFrames = 0);

    // --- time -----------------------------------------------------------------------------
    void runFor(double seconds);                      // whole frames at framesPerSecond, each drawn
    void runFrames(int frames);
    double elapsedTime() const;                       // wall-clock-like, keeps running in pause
    void setPaused(bool paused);
    bool paused() const;
    ScriptedFlight &flight();                         // drives datarefs each frame when active
    const std::deque<FlightLoopCall> &flightLoopCalls() const;
    // Times every flight-loop call from now on (or no longer): each call's record carries it.
    void timeFlightLoopCalls(bool on);
    int registeredFlightLoops() const;
    std::vector<float> registeredIntervals() const;   // first interval given at registration

    // --- faults -----------------------------------------------------------------------------
    // Every call since this simulator started that X-Plane does not promise to survive (a widget
    // call with a null, unknown or destroyed handle), one line each, oldest first.
    const std::vector<std::string> &faults() const;
    std::string describeFaults() const;               // every line, or "" when there was none

    // --- debug channel ----------------------------------------------------------------------
    const std::string &debugOutput() const;           // everything sent through XPLMDebugString
    void clearDebugOutput();

    // --- widgets, input and screen ---------------------------------------------------------
    WidgetSystem &widgets();
    // Finds a visible widget by its descriptor (exact text) and clicks its centre.
    bool click(const std::string &descriptor);
    void clickAt(int x, int y);
    // The left mouse button, step by step, as X-Plane delivers it: the press goes to the
    // deepest shown widget under the pointer and climbs its parents until one takes it; while
    // the button is held that widget alone hears xpMsg_MouseDrag, wherever the pointer is (once
    // per dragTo and once every frame, at the pointer's place), then xpMsg_MouseUp.
    //   sim.mouseDown(x, y); sim.dragTo(x, y - 40); sim.mouseUp(x, y - 40);
    bool mouseDown(int x, int y);                     // true when the point is on a shown window
    void dragTo(int x, int y);                        // moves the held pointer; no frame passes
    void mouseUp(int x, int y);
    // A whole gesture: down at the start, `steps` drags evenly along the way, up at the end.
    bool drag(int fromX, int fromY, int toX, int toY, int steps = 1);
    bool mouseWheel(int x, int y, int clicks);        // true when a widget took it
    void typeText(const std::string &text);           // into the widget with keyboard focus
    void pressKey(char key, int virtualKey);
    // Only the key-down event of a key the user holds (X-Plane repeats it); no key-up follows.
    void holdKey(char key, int virtualKey);
    void *findWidget(const std::string &descriptor, bool visibleOnly = true) const;
    void *focusedWidget() const;
    void *widgetAt(int x, int y) const;              // the deepest visible widget at a point
    std::string descriptorOf(void *widget) const;
    void geometryOf(void *widget, int *left, int *top, int *right, int *bottom) const;
    bool isWidgetVisible(void *widget) const;         // itself and every ancestor shown
    std::intptr_t propertyOf(void *widget, int property) const;
    std::vector<void *> rootWidgets() const;          // back to front
    // Every frame (runFrames) and every screenshot draws the shown windows: a drag for a held
    // button, then xpMsg_Paint/xpMsg_Draw to each widget, back to front. The frame's drawing
    // (UI art, strings, gl shapes and calls) stays readable until the next frame.
    void drawFrame();
    const DisplayList &frame() const;
    bool screenshot(const std::filesystem::path &png) const;  // false where no renderer is built
    // The screenshot's picture as RGB rows from the top down (width * height * 3 bytes): the
    // screen at the top left, and to its right, while there are any, the headset's view with the
    // windows in VR and each popped-out window in its OS window. Empty without renderer.
    std::vector<std::uint8_t> screenPixels(int *width, int *height) const;

    // --- X-Plane's own windows (XPLMDisplay) and VR ----------------------------------------
    // The pointer calls above (clickAt, mouseDown, mouseWheel ...) are on the main screen, in its
    // pixels: the front-most window there takes them, a plug-in's own window or a widget's.
    // The headset goes on: XPLM_MSG_ENTERED_VR, then sim/graphics/VR/enabled is 1. Windows in VR
    // mode are seen there; the rest vanish from the pilot's view until endVR (EXITING_VR, then 0).
    void startVR();
    void endVR();
    bool inVR() const;
    std::vector<void *> windows() const;              // every XPLM window, back to front
    struct WindowInfo {
        bool modern = false, visible = false, shown = false;   // shown: visible and seen somewhere
        int layer = 0, decoration = 0, mode = 0;
        int left = 0, top = 0, right = 0, bottom = 0;           // as XPLMGetWindowGeometry
    };
    WindowInfo windowInfo(void *window) const;
    // A press and release, or the wheel, in a window shown in the headset or popped out, at
    // (x, y) of its own view (pixels from its lower-left corner). False when it is not shown so.
    bool clickInView(void *window, int x, int y);
    bool wheelInView(void *window, int x, int y, int clicks);
    // The right button pressed and released: on the main screen, or in a window's own view. True
    // when a window's right-click handler took it (the widget library's windows take none).
    bool rightClickAt(int x, int y);
    bool rightClickInView(void *window, int x, int y);
    // The cursor X-Plane shows there (an XPLMCursorStatus), as the windows under it decide it,
    // front to back; xplm_CursorDefault where none names one.
    int cursorAt(int x, int y);
    int cursorInView(void *window, int x, int y);
    // The window X-Plane's keyboard goes to (XPLMTakeKeyboardFocus, or a native root's for its
    // focused widget); null when X-Plane or a legacy widget window has it. Keys typed through
    // typeText and pressKey go there.
    void *keyboardWindow() const;

private:
    void raise(void *root);
    void defineBuiltInCommands();
    void placeUserAircraft(const std::string &relativeAcfPath);
    std::unique_ptr<Session> impl_;
};

}  // namespace xphost
