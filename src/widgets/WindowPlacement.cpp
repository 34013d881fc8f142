#include "widgets/WindowPlacement.h"

#include "platform/NewerCalls.h"

namespace {

const char kNativeWidgetWindows[] = "XPLM_USE_NATIVE_WIDGET_WINDOWS";

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

enum class Where { Screen, PoppedOut, Headset };

struct Placement {
    XPWidgetID root = nullptr;
    XPLMWindowID window = nullptr;
    Where where = Where::Screen;
    bool poppedOutBeforeHeadset = false;
    Box screen;   // its place on the screen when it last left it
    Box os;       // its OS window when it went from there into the headset
};

constexpr int kMostWindows = 8;   // the recorder has four

WindowCalls Calls = {};
UnderlyingWindowCall UnderlyingWindow = nullptr;
bool Native = false;    // native widget windows are on, and every call above was found
bool Headset = false;   // X-Plane is in VR, as its messages said
bool HeadsetKnown = false;
Placement Windows[kMostWindows];

bool FoundPlacementCalls() {
    Calls = FindWindowCalls();
    UnderlyingWindow = FindUnderlyingWindowCall();
    return Calls.hasFeature && Calls.enableFeature && UnderlyingWindow && Calls.setMode && Calls.getGeometry &&
           Calls.setGeometry && Calls.getGeometryOS && Calls.setGeometryOS;
}

// Before the first message, the dataref: the recorder may be loaded while X-Plane is in VR.
bool InHeadset() {
    if (!HeadsetKnown) {
        XPLMDataRef vr = XPLMFindDataRef("sim/graphics/VR/enabled");
        Headset = vr && XPLMGetDatai(vr) == 1;
        HeadsetKnown = true;
    }
    return Headset;
}

Placement *Find(XPWidgetID root) {
    if (!root) return nullptr;
    for (Placement &p : Windows)
        if (p.root == root) return &p;
    return nullptr;
}

Box ScreenBox(const Placement &p) {
    Box b;
    Calls.getGeometry(p.window, &b.left, &b.top, &b.right, &b.bottom);
    return b;
}

Box OsBox(const Placement &p) {
    Box b;
    Calls.getGeometryOS(p.window, &b.left, &b.top, &b.right, &b.bottom);
    return b;
}

// X-Plane puts a window leaving the headset or its OS window wherever it likes: back to its place.
void BackOnScreen(Placement &p) {
    Calls.setMode(p.window, xplm_WindowPositionFree, -1);
    Calls.setGeometry(p.window, p.screen.left, p.screen.top, p.screen.right, p.screen.bottom);
    p.where = Where::Screen;
}

void IntoHeadset(Placement &p) {
    if (p.where == Where::Headset) return;
    p.poppedOutBeforeHeadset = p.where == Where::PoppedOut;
    if (p.poppedOutBeforeHeadset) p.os = OsBox(p);
    else p.screen = ScreenBox(p);
    Calls.setMode(p.window, xplm_WindowVR, -1);
    p.where = Where::Headset;
}

void OutOfHeadset(Placement &p) {
    if (p.where != Where::Headset) return;
    if (!p.poppedOutBeforeHeadset) {
        BackOnScreen(p);
        return;
    }
    Calls.setMode(p.window, xplm_WindowPopOut, -1);
    Calls.setGeometryOS(p.window, p.os.left, p.os.top, p.os.right, p.os.bottom);
    p.where = Where::PoppedOut;
}

}  // namespace

void SetUpWindowPlacement() {
    for (Placement &p : Windows) p = Placement{};
    Calls = {};
    UnderlyingWindow = nullptr;
    Native = false;
    Headset = HeadsetKnown = false;
    int xplm = 0;
    XPLMGetVersions(nullptr, &xplm, nullptr);
    // The feature came with 3.0.2; the headset's mode with 3.0.1, the OS windows with 3.0.
    if (xplm < 302 || !FoundPlacementCalls() || !Calls.hasFeature(kNativeWidgetWindows)) return;
    Calls.enableFeature(kNativeWidgetWindows, 1);
    Native = true;
}

void PlaceNewWindow(XPWidgetID root) {
    if (!Native || !root || Find(root)) return;
    XPLMWindowID window = UnderlyingWindow(root);
    if (!window) return;
    for (Placement &p : Windows) {
        if (p.root) continue;
        p = Placement{};
        p.root = root;
        p.window = window;
        if (InHeadset()) IntoHeadset(p);
        return;
    }
}

void ForgetWindowPlacement(XPWidgetID root) {
    if (Placement *p = Find(root)) *p = Placement{};
}

void FollowPilotIntoHeadset() {
    Headset = HeadsetKnown = true;
    if (!Native) return;
    for (Placement &p : Windows)
        if (p.root) IntoHeadset(p);
}

void FollowPilotOutOfHeadset() {
    Headset = false;
    HeadsetKnown = true;
    if (!Native) return;
    for (Placement &p : Windows)
        if (p.root) OutOfHeadset(p);
}

bool PilotInHeadset() { return InHeadset(); }

bool CanPopOut() { return Native; }

bool IsPoppedOut(XPWidgetID root) {
    const Placement *p = Find(root);
    return p && p->where == Where::PoppedOut;
}

void PopOut(XPWidgetID root) {
    Placement *p = Find(root);
    if (!p || p->where != Where::Screen) return;
    p->screen = ScreenBox(*p);
    Calls.setMode(p->window, xplm_WindowPopOut, -1);
    p->where = Where::PoppedOut;
}

void PopBackIn(XPWidgetID root) {
    Placement *p = Find(root);
    if (p && p->where == Where::PoppedOut) BackOnScreen(*p);
}
