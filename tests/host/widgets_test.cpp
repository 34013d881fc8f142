// The simulated widget library against X-Plane's rules, driven through the XP* calls and the
// host's mouse and keyboard, the way a plug-in and its user would.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "xpsdk/XpWidgetLibrary.h"
#include "widgets/WidgetSystem.h"
#include "xphost/Faults.h"

namespace {

using xphost::currentWidgets;

// --- a listening post: every callback below reports what it heard ----------------------------

struct Heard {
    std::string who;
    int message;
    intptr_t param1, param2;
};

std::vector<Heard> heard;
std::map<XPWidgetID, std::string> names;
std::set<std::pair<std::string, int>> handles;   // (who, message) pairs answered with 1
XPWidgetID destroyOnMessage = nullptr;           // the widget Saboteur destroys ...
int destroyTrigger = -1;                          // ... when it hears this message

std::string nameOf(XPWidgetID w) { return names.count(w) ? names[w] : "?"; }

int Listener(XPWidgetMessage m, XPWidgetID w, intptr_t p1, intptr_t p2) {
    if (m == xpMsg_Paint || m == xpMsg_Draw || m == xpMsg_ExposedChanged) return 0;
    heard.push_back({nameOf(w), m, p1, p2});
    return handles.count({nameOf(w), m}) ? 1 : 0;
}

// A second, newer callback, told apart by the name it reports.
int NewerListener(XPWidgetMessage m, XPWidgetID w, intptr_t p1, intptr_t p2) {
    heard.push_back({nameOf(w) + "+", m, p1, p2});
    return handles.count({nameOf(w) + "+", m}) ? 1 : 0;
}

int Saboteur(XPWidgetMessage m, XPWidgetID, intptr_t, intptr_t) {
    if (m == destroyTrigger && destroyOnMessage) XPDestroyWidget(destroyOnMessage, 1);
    return 0;
}

std::vector<int> messagesTo(const std::string &who) {
    std::vector<int> found;
    for (const auto &h : heard)
        if (h.who == who) found.push_back(h.message);
    return found;
}

int countOf(int message) {
    int n = 0;
    for (const auto &h : heard) n += h.message == message;
    return n;
}

class Widgets : public ::testing::Test {
protected:
    void SetUp() override { clearAll(); }
    // A case that expects faults takes them; any other is a call of this suite's own that
    // X-Plane does not promise to survive.
    void TearDown() override {
        EXPECT_EQ(xphost::describeFaults(), "");
        clearAll();
    }

    static void clearAll() {
        xphost::resetWidgets();
        xphost::clearFaults();
        heard.clear();
        names.clear();
        handles.clear();
        destroyOnMessage = nullptr;
        destroyTrigger = -1;
    }

    XPWidgetID named(const std::string &name, XPWidgetID w) {
        names[w] = name;
        return w;
    }
    XPWidgetID custom(const std::string &name, int l, int t, int r, int b, XPWidgetID parent, bool root = false) {
        return named(name, XPCreateCustomWidget(l, t, r, b, 1, name.c_str(), root, parent, Listener));
    }
    XPWidgetID standard(const std::string &name, int cls, int l, int t, int r, int b, XPWidgetID parent,
                        bool root = false) {
        XPWidgetID w = named(name, XPCreateWidget(l, t, r, b, 1, name.c_str(), root, parent, cls));
        XPAddWidgetCallback(w, Listener);
        return w;
    }
    // A 400 x 300 dialog: a main window with a field, a push button and a caption.
    void openDialog() {
        window = standard("window", xpWidgetClass_MainWindow, 100, 500, 500, 200, nullptr, true);
        field = standard("field", xpWidgetClass_TextField, 120, 460, 320, 440, window);
        XPSetWidgetDescriptor(field, "");
        button = standard("button", xpWidgetClass_Button, 120, 420, 200, 400, window);
        caption = standard("caption", xpWidgetClass_Caption, 120, 380, 300, 360, window);
        heard.clear();
    }
    void clickAt(int x, int y) { currentWidgets().click(x, y); }
    void typeKey(char key, int vkey, int flags = 0) { currentWidgets().pressKey(key, vkey, flags); }
    std::string text(XPWidgetID w) { return currentWidgets().descriptor(w); }
    intptr_t prop(XPWidgetID w, int p) { return XPGetWidgetProperty(w, p, nullptr); }

    XPWidgetID window = nullptr, field = nullptr, button = nullptr, caption = nullptr;
};

// --- the tree and message delivery -------------------------------------------------------------

struct DispatchCase {
    const char *story;
    const char *target;
    int mode;
    std::vector<std::string> handlers;
    std::vector<std::string> reached;
    int result;
};

TEST_F(Widgets, EachDispatchModeReachesExactlyTheWidgetsX_PlaneReaches) {
    const DispatchCase cases[] = {
        {"direct stops at the target", "button", xpMode_Direct, {}, {"button"}, 0},
        {"up the chain to the root when nobody answers", "button", xpMode_UpChain, {}, {"button", "panel", "window"}, 0},
        {"up the chain stops at the first answer", "button", xpMode_UpChain, {"panel"}, {"button", "panel"}, 1},
        {"recursive visits children although the target answered", "window", xpMode_Recursive, {"window"},
         {"window", "panel", "button", "label"}, 1},
        {"recursive returns only the target's own answer", "panel", xpMode_Recursive, {"button"},
         {"panel", "button", "label"}, 0},
    };
    XPWidgetID w = custom("window", 0, 100, 100, 0, nullptr, true);
    XPWidgetID panel = custom("panel", 0, 100, 100, 0, w);
    custom("button", 0, 100, 100, 0, panel);
    custom("label", 0, 100, 100, 0, panel);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.story);
        heard.clear();
        handles.clear();
        for (const auto &h : c.handlers) handles.insert({h, xpMsg_UserStart});
        XPWidgetID target = nullptr;
        for (const auto &entry : names)
            if (entry.second == c.target) target = entry.first;
        EXPECT_EQ(XPSendMessageToWidget(target, xpMsg_UserStart, c.mode, 77, 0), c.result);
        std::vector<std::string> reached;
        for (const auto &h : heard) {
            reached.push_back(h.who);   // each widget names itself: UpChain passes the ancestor's own id
            EXPECT_EQ(h.param1, 77);
        }
        EXPECT_EQ(reached, c.reached);
    }
}

struct CallbackOrderCase {
    int mode;
    bool newestAnswers;
    std::vector<std::string> reached;
};

TEST_F(Widgets, NewerCallbacksRunFirstAndTheModeDecidesWhetherOlderOnesRun) {
    const CallbackOrderCase cases[] = {
        {xpMode_Direct, true, {"button+"}},
        {xpMode_Direct, false, {"button+", "button"}},
        {xpMode_DirectAllCallbacks, true, {"button+", "button"}},
        {xpMode_Once, false, {"button+"}},
    };
    XPWidgetID b = custom("button", 0, 10, 10, 0, nullptr);
    XPAddWidgetCallback(b, NewerListener);
    for (const auto &c : cases) {
        heard.clear();
        handles.clear();
        if (c.newestAnswers) handles.insert({"button+", xpMsg_UserStart});
        XPSendMessageToWidget(b, xpMsg_UserStart, c.mode, 0, 0);
        std::vector<std::string> reached;
        for (const auto &h : heard) reached.push_back(h.who);
        EXPECT_EQ(reached, c.reached) << "mode " << c.mode;
    }
}

TEST_F(Widgets, CreationTellsTheWidgetThenItsParentAndNothingElse) {
    XPWidgetID w = custom("window", 0, 100, 100, 0, nullptr, true);
    heard.clear();
    XPWidgetID child = XPCreateCustomWidget(0, 50, 50, 0, 1, "child", 0, w, Listener);
    names[child] = "child";
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].message, xpMsg_Create);   // heard as "?": the name is only known once created
    EXPECT_EQ(heard[0].param1, 0);
    EXPECT_EQ(heard[1].message, xpMsg_AcceptParent);
    EXPECT_EQ(heard[1].param1, reinterpret_cast<intptr_t>(w));
    EXPECT_EQ(heard[2].who, "window");
    EXPECT_EQ(heard[2].message, xpMsg_AcceptChild);
    EXPECT_EQ(heard[2].param1, reinterpret_cast<intptr_t>(child));

    heard.clear();
    XPAddWidgetCallback(child, NewerListener);
    ASSERT_EQ(heard.size(), 1u);   // only the new callback hears Create(1)
    EXPECT_EQ(heard[0].who, "child+");
    EXPECT_EQ(heard[0].param1, 1);
}

TEST_F(Widgets, StandardClassesSetTheirDefaultsAndBadRequestsGiveNoWidget) {
    XPWidgetID w = XPCreateWidget(0, 100, 100, 0, 1, "w", 1, nullptr, xpWidgetClass_MainWindow);
    EXPECT_EQ(XPCreateWidget(0, 10, 10, 0, 1, "", 0, w, xpWidgetClass_None), nullptr);
    EXPECT_EQ(XPCreateWidget(0, 10, 10, 0, 1, "", 1, w, xpWidgetClass_Button), nullptr);   // a root with a parent
    XPWidgetID f = XPCreateWidget(0, 10, 10, 0, 1, nullptr, 0, w, xpWidgetClass_TextField);
    XPWidgetID b = XPCreateWidget(0, 10, 10, 0, 1, "b", 0, w, xpWidgetClass_Button);
    XPWidgetID s = XPCreateWidget(0, 10, 10, 0, 1, "s", 0, w, xpWidgetClass_ScrollBar);
    EXPECT_EQ(XPGetWidgetDescriptor(f, nullptr, 0), 0);
    EXPECT_EQ(prop(f, xpProperty_MaxCharacters), 512);
    EXPECT_EQ(prop(f, xpProperty_EditFieldSelDragStart), -1);
    EXPECT_EQ(prop(b, xpProperty_Enabled), 1);
    EXPECT_EQ(prop(s, xpProperty_ScrollBarPageAmount), 10);
    int exists = 1;
    EXPECT_EQ(XPGetWidgetProperty(s, xpProperty_ScrollBarMax, &exists), 0);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(XPGetWidgetClassFunc(xpWidgetClass_None), nullptr);
    EXPECT_NE(XPGetWidgetClassFunc(xpWidgetClass_Caption), nullptr);
}

TEST_F(Widgets, SettersNotifyEveryTimeButShowAndHideOnlyOnAChange) {
    XPWidgetID w = custom("window", 0, 100, 100, 0, nullptr, true);
    XPWidgetID child = custom("child", 10, 90, 90, 10, w);
    heard.clear();
    XPSetWidgetProperty(child, xpProperty_UserStart, 5);
    XPSetWidgetProperty(child, xpProperty_UserStart, 5);
    XPSetWidgetDescriptor(child, "child");
    XPSetWidgetGeometry(child, 10, 90, 90, 10);
    XPShowWidget(child);
    EXPECT_EQ(messagesTo("child"), (std::vector<int>{xpMsg_PropertyChanged, xpMsg_PropertyChanged,
                                                     xpMsg_DescriptorChanged, xpMsg_Reshape}));
    EXPECT_EQ(messagesTo("window"), std::vector<int>{xpMsg_Reshape});   // Reshape goes up the chain

    heard.clear();
    XPHideWidget(child);
    XPHideWidget(child);
    EXPECT_EQ(countOf(xpMsg_Hidden), 2);   // child, then its window up the chain, once
    EXPECT_EQ(heard.back().param1, reinterpret_cast<intptr_t>(child));
    EXPECT_FALSE(XPIsWidgetVisible(child));
    XPShowWidget(child);
    XPHideWidget(w);
    EXPECT_FALSE(XPIsWidgetVisible(child)) << "visibility looks at every ancestor's flag";
}

TEST_F(Widgets, ReshapeCarriesTheChangeOfLeftBottomWidthAndHeight) {
    static XPWidgetGeometryChange_t seen;
    auto spy = [](XPWidgetMessage m, XPWidgetID, intptr_t, intptr_t p2) {
        if (m == xpMsg_Reshape) seen = *reinterpret_cast<XPWidgetGeometryChange_t *>(p2);
        return 0;
    };
    XPWidgetID w = XPCreateCustomWidget(10, 100, 110, 40, 1, "", 1, nullptr, spy);
    XPSetWidgetGeometry(w, 15, 120, 135, 50);
    EXPECT_EQ(seen.dx, 5);
    EXPECT_EQ(seen.dy, 10);
    EXPECT_EQ(seen.dwidth, 20);
    EXPECT_EQ(seen.dheight, 10);
}

// --- destruction and stale IDs -------------------------------------------------------------------

TEST_F(Widgets, DestroyingATreeDetachesEverythingAndDestroysChildrenFirst) {
    XPWidgetID w = custom("window", 0, 100, 100, 0, nullptr, true);
    XPWidgetID panel = custom("panel", 0, 100, 100, 0, w);
    XPWidgetID leaf = custom("leaf", 0, 100, 100, 0, panel);
    heard.clear();
    XPDestroyWidget(panel, 1);
    std::vector<std::pair<std::string, int>> sequence;
    for (const auto &h : heard) sequence.push_back({h.who, h.message});
    const std::vector<std::pair<std::string, int>> expected = {
        {"window", xpMsg_LoseChild}, {"panel", xpMsg_AcceptParent}, {"panel", xpMsg_LoseChild},
        {"leaf", xpMsg_AcceptParent}, {"leaf", xpMsg_Destroy},       {"panel", xpMsg_Destroy}};
    EXPECT_EQ(sequence, expected);
    for (const auto &h : heard) {
        if (h.message == xpMsg_Destroy) {
            EXPECT_EQ(h.param1, 0) << "the shipped library always passes 0";
        }
    }
    EXPECT_FALSE(currentWidgets().isLive(leaf));
    EXPECT_EQ(XPCountChildWidgets(w), 0);
}

TEST_F(Widgets, DestroyingWithoutChildrenLeavesThemAliveAndDetached) {
    XPWidgetID w = custom("window", 0, 100, 100, 0, nullptr, true);
    XPWidgetID leaf = custom("leaf", 0, 100, 100, 0, w);
    XPDestroyWidget(w, 0);
    EXPECT_TRUE(currentWidgets().isLive(leaf));
    EXPECT_EQ(XPGetParentWidget(leaf), nullptr);
    EXPECT_TRUE(currentWidgets().roots().empty());
}

struct BadIdCall {
    const char *name;
    std::function<void(XPWidgetID bad, XPWidgetID good)> call;
};

// Every call on a widget: harmless on a null, destroyed or made-up ID (getters 0, outputs
// untouched, nothing done), as the shipped library is seen to be, and yet each one reported,
// since nothing promises it.
TEST_F(Widgets, NullStaleAndGarbageIdsAreHarmlessButEachCallIsReported) {
    XPWidgetID gone = custom("gone", 0, 100, 100, 0, nullptr, true);
    XPDestroyWidget(gone, 1);
    XPWidgetID again = custom("again", 0, 100, 100, 0, nullptr, true);
    EXPECT_NE(again, gone) << "IDs are never reused";
    int left = -7, exists = 1;
    const BadIdCall calls[] = {
        {"XPCreateWidget", [](XPWidgetID bad, XPWidgetID) {
             EXPECT_EQ(XPCreateWidget(0, 10, 10, 0, 1, "", 0, bad, xpWidgetClass_Caption), nullptr);
         }},
        {"XPCreateCustomWidget", [](XPWidgetID bad, XPWidgetID) {
             EXPECT_EQ(XPCreateCustomWidget(0, 10, 10, 0, 1, "", 0, bad, Listener), nullptr);
         }},
        {"XPDestroyWidget", [](XPWidgetID bad, XPWidgetID) { XPDestroyWidget(bad, 1); }},
        {"XPSendMessageToWidget", [](XPWidgetID bad, XPWidgetID) {
             EXPECT_EQ(XPSendMessageToWidget(bad, xpMsg_UserStart, xpMode_Direct, 0, 0), 0);
         }},
        {"XPPlaceWidgetWithin", [](XPWidgetID bad, XPWidgetID good) { XPPlaceWidgetWithin(bad, good); }},
        {"XPCountChildWidgets", [](XPWidgetID bad, XPWidgetID) { EXPECT_EQ(XPCountChildWidgets(bad), 0); }},
        {"XPGetNthChildWidget", [](XPWidgetID bad, XPWidgetID) { EXPECT_EQ(XPGetNthChildWidget(bad, 0), nullptr); }},
        {"XPGetParentWidget", [](XPWidgetID bad, XPWidgetID) { EXPECT_EQ(XPGetParentWidget(bad), nullptr); }},
        {"XPShowWidget", [](XPWidgetID bad, XPWidgetID) { XPShowWidget(bad); }},
        {"XPHideWidget", [](XPWidgetID bad, XPWidgetID) { XPHideWidget(bad); }},
        {"XPIsWidgetVisible", [](XPWidgetID bad, XPWidgetID) { EXPECT_EQ(XPIsWidgetVisible(bad), 0); }},
        {"XPFindRootWidget", [](XPWidgetID bad, XPWidgetID) { EXPECT_EQ(XPFindRootWidget(bad), nullptr); }},
        {"XPBringRootWidgetToFront", [](XPWidgetID bad, XPWidgetID) { XPBringRootWidgetToFront(bad); }},
        {"XPIsWidgetInFront", [](XPWidgetID bad, XPWidgetID) { EXPECT_EQ(XPIsWidgetInFront(bad), 0); }},
        {"XPGetWidgetGeometry", [&left](XPWidgetID bad, XPWidgetID) {
             XPGetWidgetGeometry(bad, &left, nullptr, nullptr, nullptr);
             EXPECT_EQ(left, -7);
         }},
        {"XPSetWidgetGeometry", [](XPWidgetID bad, XPWidgetID) { XPSetWidgetGeometry(bad, 0, 10, 10, 0); }},
        {"XPGetWidgetForLocation", [](XPWidgetID bad, XPWidgetID) {
             EXPECT_EQ(XPGetWidgetForLocation(bad, 5, 5, 1, 0), nullptr);
         }},
        {"XPGetWidgetExposedGeometry", [&left](XPWidgetID bad, XPWidgetID) {
             XPGetWidgetExposedGeometry(bad, &left, nullptr, nullptr, nullptr);
             EXPECT_EQ(left, -7);
         }},
        {"XPSetWidgetDescriptor", [](XPWidgetID bad, XPWidgetID) { XPSetWidgetDescriptor(bad, "x"); }},
        {"XPGetWidgetDescriptor", [](XPWidgetID bad, XPWidgetID) { EXPECT_EQ(XPGetWidgetDescriptor(bad, nullptr, 0), 0); }},
        {"XPSetWidgetProperty", [](XPWidgetID bad, XPWidgetID) { XPSetWidgetProperty(bad, xpProperty_Enabled, 0); }},
        {"XPGetWidgetProperty", [&exists](XPWidgetID bad, XPWidgetID) {
             EXPECT_EQ(XPGetWidgetProperty(bad, xpProperty_Refcon, &exists), 0);
             EXPECT_EQ(exists, 0);
         }},
        {"XPAddWidgetCallback", [](XPWidgetID bad, XPWidgetID) { XPAddWidgetCallback(bad, Listener); }},
    };
    struct Bad {
        XPWidgetID id;
        const char *said;
    };
    const Bad bads[] = {{nullptr, " with a null widget"},
                        {gone, " with a destroyed widget"},
                        {reinterpret_cast<XPWidgetID>(0x1234), " with an unknown widget"}};
    for (const BadIdCall &c : calls) {
        for (const Bad &bad : bads) {
            // Null is "no container" to the two creators, so only a bad container is theirs.
            if (!bad.id && std::strncmp(c.name, "XPCreate", 8) == 0) continue;
            xphost::clearFaults();
            c.call(bad.id, again);
            EXPECT_EQ(xphost::faults(), std::vector<std::string>{std::string(c.name) + bad.said}) << c.name;
        }
    }
    xphost::clearFaults();
    EXPECT_EQ(XPCountChildWidgets(again), 0);
    EXPECT_FALSE(currentWidgets().isLive(gone));
}

// Null where the header gives it a meaning: no container, detaching, X-Plane's keyboard.
TEST_F(Widgets, ANullTheHeaderGivesAMeaningIsNoFault) {
    openDialog();
    XPWidgetID detached = XPCreateWidget(0, 10, 10, 0, 1, "detached", 0, nullptr, xpWidgetClass_Caption);
    EXPECT_NE(detached, nullptr);
    XPPlaceWidgetWithin(caption, nullptr);
    EXPECT_EQ(XPGetParentWidget(caption), nullptr);
    EXPECT_EQ(XPSetKeyboardFocus(nullptr), nullptr);
    XPLoseKeyboardFocus(XPGetWidgetWithFocus());   // X-Plane has the keyboard: 0 is passed on
    EXPECT_EQ(XPGetWidgetDescriptor(button, nullptr, 0), 6);
    XPGetWidgetGeometry(button, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(xphost::describeFaults(), "");
}

// The library's own calls on a widget a handler destroyed are not the plug-in's.
TEST_F(Widgets, AButtonWhoseHandlerClosesItsDialogIsNoFault) {
    openDialog();
    XPAddWidgetCallback(window, Saboteur);
    destroyOnMessage = window;
    destroyTrigger = xpMsg_PushButtonPressed;
    ASSERT_TRUE(currentWidgets().clickWidget(button));
    EXPECT_FALSE(currentWidgets().isLive(button));
    EXPECT_EQ(xphost::describeFaults(), "");
}

TEST_F(Widgets, AWindowMayDestroyItselfFromInsideItsOwnCallbacks) {
    openDialog();
    XPAddWidgetCallback(window, Saboteur);
    XPAddWidgetCallback(button, Saboteur);
    destroyOnMessage = window;

    destroyTrigger = xpMsg_PushButtonPressed;   // the usual "Close" button
    currentWidgets().clickWidget(button);
    EXPECT_FALSE(currentWidgets().isLive(window));
    EXPECT_FALSE(currentWidgets().isLive(button));

    openDialog();
    XPAddWidgetCallback(button, Saboteur);
    destroyOnMessage = window;
    destroyTrigger = xpMsg_MouseDown;   // in the middle of a mouse dispatch
    currentWidgets().mouseDown(160, 410);
    currentWidgets().mouseDrag(170, 410);
    currentWidgets().mouseUp(170, 410);
    currentWidgets().drawFrame();
    EXPECT_TRUE(currentWidgets().roots().empty());

    openDialog();
    XPAddWidgetCallback(field, Saboteur);
    destroyOnMessage = window;
    destroyTrigger = xpMsg_KeyPress;   // while a key goes up the chain
    currentWidgets().clickWidget(field);
    currentWidgets().typeText("x");
    EXPECT_EQ(XPGetWidgetWithFocus(), nullptr);
}

// --- descriptors -----------------------------------------------------------------------------

struct DescriptorCase {
    int bufferSize;
    const char *expected;   // the bytes written before the untouched sentinel
    int written;
};

TEST_F(Widgets, DescriptorsCopyLikeStrncpy) {
    const DescriptorCase cases[] = {
        {10, "Record\0\0\0\0", 10},   // zero-padded
        {7, "Record\0", 7},
        {6, "Record", 6},             // exactly full: not terminated
        {3, "Rec", 3},
    };
    XPWidgetID w = custom("Record", 0, 10, 10, 0, nullptr);
    EXPECT_EQ(XPGetWidgetDescriptor(w, nullptr, 0), 6);
    for (const auto &c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(XPGetWidgetDescriptor(w, buffer, c.bufferSize), 6) << "the full length, whatever the buffer";
        EXPECT_EQ(std::memcmp(buffer, c.expected, static_cast<size_t>(c.written)), 0) << c.bufferSize;
        EXPECT_EQ(buffer[c.written], '#') << c.bufferSize;
    }
}

// --- buttons ---------------------------------------------------------------------------------

struct PressCase {
    const char *story;
    std::vector<std::pair<int, int>> dragsTo;
    std::pair<int, int> releaseAt;
    bool pressed;
};

TEST_F(Widgets, APushButtonFiresOnlyWhenReleasedInside) {
    const PressCase cases[] = {
        {"click", {}, {160, 410}, true},
        {"slide off and let go", {{300, 300}}, {300, 300}, false},
        {"slide off and come back", {{300, 300}, {150, 405}}, {150, 405}, true},
        {"release on the edge counts as inside", {}, {200, 400}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.story);
        clearAll();
        openDialog();
        currentWidgets().mouseDown(160, 410);
        EXPECT_EQ(prop(button, xpProperty_Hilited), 1);
        for (auto [x, y] : c.dragsTo) {
            currentWidgets().mouseDrag(x, y);
            EXPECT_EQ(prop(button, xpProperty_Hilited), button && x <= 200 && y <= 420 ? 1 : 0);
        }
        currentWidgets().mouseUp(c.releaseAt.first, c.releaseAt.second);
        EXPECT_EQ(prop(button, xpProperty_Hilited), 0);
        std::vector<std::string> told;
        for (const auto &h : heard)
            if (h.message == xpMsg_PushButtonPressed) {
                told.push_back(h.who);
                EXPECT_EQ(h.param1, reinterpret_cast<intptr_t>(button));
            }

        EXPECT_EQ(told, c.pressed ? (std::vector<std::string>{"button", "window"}) : std::vector<std::string>{});
    }
}

TEST_F(Widgets, ADisabledButtonSwallowsTheClickAndTheWindowNeverSeesIt) {
    openDialog();
    currentWidgets().clickWidget(field);
    XPSetWidgetProperty(button, xpProperty_Enabled, 0);
    heard.clear();
    currentWidgets().clickWidget(button);
    EXPECT_EQ(countOf(xpMsg_PushButtonPressed), 0);
    EXPECT_TRUE(messagesTo("window").empty());
    EXPECT_EQ(XPGetWidgetWithFocus(), field) << "so the field keeps the keyboard";
}

TEST_F(Widgets, CheckBoxesToggleAndRadioButtonsOnlyTurnOn) {
    openDialog();
    XPSetWidgetProperty(button, xpProperty_ButtonBehavior, xpButtonBehaviorCheckBox);
    for (int expected : {1, 0, 1}) {
        heard.clear();
        currentWidgets().clickWidget(button);
        EXPECT_EQ(prop(button, xpProperty_ButtonState), expected);
        ASSERT_EQ(countOf(xpMsg_ButtonStateChanged), 2);   // the button, then its window
        for (const auto &h : heard) {
            if (h.message == xpMsg_ButtonStateChanged) {
                EXPECT_EQ(h.param2, expected);
            }
        }
    }
    XPSetWidgetProperty(button, xpProperty_ButtonBehavior, xpButtonBehaviorRadioButton);
    XPSetWidgetProperty(button, xpProperty_ButtonState, 1);
    heard.clear();
    currentWidgets().clickWidget(button);
    EXPECT_EQ(prop(button, xpProperty_ButtonState), 1);
    EXPECT_EQ(countOf(xpMsg_ButtonStateChanged), 0) << "already on";
}

// --- text fields -----------------------------------------------------------------------------

struct EditCase {
    const char *story;
    std::vector<std::tuple<char, int, int>> keys;   // key, virtual key, flags
    const char *text;
    int selStart, selEnd;
};

TEST_F(Widgets, TextFieldsEditTheirDescriptorKeyByKey) {
    const EditCase cases[] = {
        {"backspace", {{8, XPLM_VK_BACK, 0}}, "fligh", 5, 5},
        {"delete at the end does nothing", {{0, XPLM_VK_DELETE, 0}}, "flight", 6, 6},
        {"left then insert", {{XPLM_KEY_LEFT, XPLM_VK_LEFT, 0}, {'X', 'X', 0}}, "flighXt", 6, 6},
        {"home then delete", {{XPLM_KEY_UP, XPLM_VK_UP, 0}, {0, XPLM_VK_DELETE, 0}}, "light", 0, 0},
        {"home then end", {{XPLM_KEY_UP, XPLM_VK_UP, 0}, {XPLM_KEY_DOWN, XPLM_VK_DOWN, 0}}, "flight", 6, 6},
        {"shift-left twice selects, typing replaces",
         {{XPLM_KEY_LEFT, XPLM_VK_LEFT, xplm_ShiftFlag}, {XPLM_KEY_LEFT, XPLM_VK_LEFT, xplm_ShiftFlag}, {'!', 0, 0}},
         "flig!", 5, 5},
        {"shift-home selects everything, backspace clears",
         {{XPLM_KEY_UP, XPLM_VK_UP, xplm_ShiftFlag}, {8, XPLM_VK_BACK, 0}}, "", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.story);
        clearAll();
        openDialog();
        currentWidgets().clickWidget(field);
        currentWidgets().typeText("flight");
        for (auto [key, vkey, flags] : c.keys) typeKey(key, vkey, flags);
        EXPECT_EQ(text(field), c.text);
        EXPECT_EQ(prop(field, xpProperty_EditFieldSelStart), c.selStart);
        EXPECT_EQ(prop(field, xpProperty_EditFieldSelEnd), c.selEnd);
    }
}

TEST_F(Widgets, EveryKeystrokeRewritesTheTextThenTheSelection) {
    openDialog();
    currentWidgets().clickWidget(field);
    heard.clear();
    typeKey('a', 'A');
    std::vector<int> after;
    for (const auto &h : heard)
        if (h.who == "field" && h.message != xpMsg_KeyPress) after.push_back(h.message == xpMsg_PropertyChanged ? static_cast<int>(h.param1) : h.message);
    EXPECT_EQ(after, (std::vector<int>{xpMsg_DescriptorChanged, xpProperty_EditFieldSelStart, xpProperty_EditFieldSelEnd,
                                       xpProperty_ScrollPosition}));
    EXPECT_EQ(countOf(xpMsg_TextFieldChanged), 0) << "the shipped field never sends it";
}

TEST_F(Widgets, KeysTheFieldDoesNotUseBubbleToTheWindow) {
    openDialog();
    currentWidgets().clickWidget(field);
    XPSetWidgetProperty(field, xpProperty_MaxCharacters, 3);
    currentWidgets().typeText("abcd");
    EXPECT_EQ(text(field), "abc");
    for (char key : {char('d'), char(XPLM_KEY_RETURN), char(XPLM_KEY_TAB), char(XPLM_KEY_ESCAPE)}) {
        heard.clear();
        EXPECT_FALSE(currentWidgets().sendKey(key, 0, xplm_DownFlag));
        EXPECT_EQ(messagesTo("window"), std::vector<int>{xpMsg_KeyPress}) << int(key);
    }
    heard.clear();
    EXPECT_TRUE(currentWidgets().sendKey('z', 'Z', xplm_UpFlag)) << "key-ups are consumed";
    EXPECT_EQ(text(field), "abc");
    EXPECT_TRUE(messagesTo("window").empty());
}

TEST_F(Widgets, SettingMaxCharactersTruncatesEvenToNothing) {
    openDialog();
    XPSetWidgetDescriptor(field, "circuit");
    XPSetWidgetProperty(field, xpProperty_MaxCharacters, 4);
    EXPECT_EQ(text(field), "circ");
    XPSetWidgetProperty(field, xpProperty_MaxCharacters, 0);
    EXPECT_EQ(text(field), "");
    currentWidgets().clickWidget(field);
    currentWidgets().typeText(std::string(600, 'x'));
    EXPECT_EQ(text(field).size(), 600u) << "0 means unlimited typing";
}

TEST_F(Widgets, ADisabledFieldIsReadOnlyAndLetsTheClickThrough) {
    openDialog();
    XPSetWidgetDescriptor(field, "fixed");
    XPSetWidgetProperty(field, xpProperty_Enabled, 0);
    currentWidgets().clickWidget(field);
    EXPECT_EQ(XPGetWidgetWithFocus(), nullptr);
    EXPECT_EQ(messagesTo("window").front(), xpMsg_MouseDown);
    XPSetKeyboardFocus(field);   // it still accepts focus from code
    currentWidgets().typeText("zz");
    typeKey(8, XPLM_VK_BACK);
    EXPECT_EQ(text(field), "fixed");
}

// --- focus -----------------------------------------------------------------------------------

TEST_F(Widgets, FocusFollowsClicksTheWayX_PlaneMovesIt) {
    openDialog();
    XPWidgetID other = standard("other", xpWidgetClass_TextField, 330, 460, 480, 440, window);
    currentWidgets().clickWidget(field);
    EXPECT_EQ(currentWidgets().focused(), field);

    currentWidgets().clickWidget(button);
    EXPECT_EQ(currentWidgets().focused(), field) << "buttons leave the keyboard alone";

    heard.clear();
    currentWidgets().clickWidget(other);
    EXPECT_EQ(currentWidgets().focused(), other);
    ASSERT_FALSE(messagesTo("field").empty());
    EXPECT_EQ(messagesTo("field").back(), xpMsg_KeyLoseFocus);

    clickAt(400, 250);   // the window's body
    EXPECT_EQ(currentWidgets().focused(), nullptr);

    currentWidgets().clickWidget(field);
    EXPECT_EQ(XPSetKeyboardFocus(nullptr), nullptr);
    EXPECT_EQ(currentWidgets().focused(), field) << "the shipped quirk: focus 0 does nothing";
    EXPECT_EQ(XPSetKeyboardFocus(window), nullptr) << "the main window refuses focus";
    XPDestroyWidget(field, 1);
    EXPECT_EQ(currentWidgets().focused(), nullptr);
}

TEST_F(Widgets, FocusNeedsARootedTreeAndLosingItClimbsTheChain) {
    XPWidgetID loose = XPCreateWidget(0, 20, 100, 0, 1, "", 0, nullptr, xpWidgetClass_TextField);
    EXPECT_EQ(XPSetKeyboardFocus(loose), nullptr);
    XPWidgetID w = custom("window", 0, 100, 100, 0, nullptr, true);
    XPWidgetID f = standard("f", xpWidgetClass_TextField, 0, 20, 100, 0, w);
    handles.insert({"window", xpMsg_KeyTakeFocus});
    ASSERT_EQ(XPSetKeyboardFocus(f), f);
    XPLoseKeyboardFocus(f);
    EXPECT_EQ(XPGetWidgetWithFocus(), w) << "an ancestor that accepts takes over";
}

// --- windows ---------------------------------------------------------------------------------

TEST_F(Widgets, CloseBoxesReportButLeaveTheWindowOpen) {
    openDialog();
    XPSetWidgetProperty(window, xpProperty_MainWindowHasCloseBoxes, 1);
    for (int x : {100 + 7 + 9, 500 - 7 - 9}) {
        heard.clear();
        clickAt(x, 491);
        ASSERT_EQ(countOf(xpMessage_CloseButtonPushed), 1) << x;
        EXPECT_EQ(heard.back().param1, reinterpret_cast<intptr_t>(window));
    }
    heard.clear();
    currentWidgets().mouseDown(116, 491);
    currentWidgets().mouseUp(300, 300);
    EXPECT_EQ(countOf(xpMessage_CloseButtonPushed), 0);
    EXPECT_TRUE(currentWidgets().onScreen(window));
}

TEST_F(Widgets, DraggingTheTitleBarMovesTheWindowAndItsDirectChildren) {
    openDialog();
    XPWidgetID panel = standard("panel", xpWidgetClass_SubWindow, 330, 420, 480, 300, window);
    XPWidgetID inPanel = standard("inPanel", xpWidgetClass_Caption, 340, 410, 400, 390, panel);
    currentWidgets().mouseDown(300, 490);
    currentWidgets().mouseDrag(330, 470);
    currentWidgets().mouseUp(330, 470);
    const auto moved = currentWidgets().geometry(window);
    EXPECT_EQ(moved.left, 130);
    EXPECT_EQ(moved.top, 480);
    EXPECT_EQ(currentWidgets().geometry(button).left, 150);
    EXPECT_EQ(currentWidgets().geometry(panel).bottom, 280);
    EXPECT_EQ(currentWidgets().geometry(inPanel).left, 340) << "sub windows have no layout";
    EXPECT_EQ(prop(window, xpProperty_Dragging), 0);
}

TEST_F(Widgets, TheFrontWindowTakesClicksAndABackWindowIsRaisedFirst) {
    openDialog();   // window: 100..500 x 200..500, button at 120..200 x 400..420
    XPWidgetID front = standard("front", xpWidgetClass_MainWindow, 150, 450, 350, 380, nullptr, true);
    EXPECT_TRUE(XPIsWidgetInFront(front));
    EXPECT_FALSE(XPIsWidgetInFront(button));

    clickAt(130, 410);   // the part of the button the front window does not cover
    EXPECT_EQ(countOf(xpMsg_PushButtonPressed), 0) << "the first click only raises the window";
    EXPECT_TRUE(XPIsWidgetInFront(button));
    EXPECT_EQ(currentWidgets().roots().back(), window);
    currentWidgets().clickWidget(button);
    EXPECT_EQ(countOf(xpMsg_PushButtonPressed), 2);

    heard.clear();
    XPHideWidget(window);
    clickAt(160, 410);
    EXPECT_FALSE(messagesTo("front").empty()) << "hidden windows catch nothing";
    EXPECT_TRUE(XPIsWidgetInFront(front));
}

TEST_F(Widgets, HitTestsFindTheDeepestShownWidgetInsideItsParent) {
    XPWidgetID w = custom("window", 0, 100, 100, 0, nullptr, true);
    XPWidgetID a = custom("a", 10, 90, 90, 10, w);
    XPWidgetID b = custom("b", 20, 80, 150, 20, a);   // sticks out of a to the right
    XPWidgetID top = custom("top", 10, 90, 50, 10, w);
    EXPECT_EQ(XPGetWidgetForLocation(w, 30, 50, 0, 1), w) << "not recursive: the container itself";
    EXPECT_EQ(XPGetWidgetForLocation(w, 30, 50, 1, 1), top) << "later children are on top";
    EXPECT_EQ(XPGetWidgetForLocation(w, 60, 50, 1, 1), b);
    EXPECT_EQ(XPGetWidgetForLocation(w, 120, 50, 1, 1), nullptr);
    EXPECT_EQ(XPGetWidgetForLocation(w, 90, 90, 1, 1), a) << "edges are inside";
    XPHideWidget(top);
    EXPECT_EQ(XPGetWidgetForLocation(w, 30, 50, 1, 1), b);
    EXPECT_EQ(XPGetWidgetForLocation(w, 30, 50, 1, 0), top);
}

TEST_F(Widgets, ScrollBarsStepByOneOrAPageAndOnlyReportRealChanges) {
    XPWidgetID w = standard("window", xpWidgetClass_MainWindow, 0, 400, 300, 0, nullptr, true);
    XPWidgetID bar = standard("bar", xpWidgetClass_ScrollBar, 10, 300, 21, 100, w);   // vertical, 200 long
    XPSetWidgetProperty(bar, xpProperty_ScrollBarMin, 0);
    XPSetWidgetProperty(bar, xpProperty_ScrollBarMax, 30);
    struct Step { int y; int value; };
    const Step steps[] = {{105, 0}, {295, 1}, {295, 2}, {250, 12}, {250, 22}, {250, 30}, {150, 20}, {105, 19}};
    for (const auto &s : steps) {
        clickAt(15, s.y);
        EXPECT_EQ(prop(bar, xpProperty_ScrollBarSliderPosition), s.value) << "click at y " << s.y;
    }
    heard.clear();
    XPSetWidgetProperty(bar, xpProperty_ScrollBarSliderPosition, 0);
    clickAt(15, 105);   // already at the minimum
    EXPECT_EQ(countOf(xpMsg_ScrollBarSliderPositionChanged), 0);
}

TEST_F(Widgets, TheWheelClimbsToTheMainWindowWhichEatsIt) {
    openDialog();
    EXPECT_TRUE(currentWidgets().mouseWheel(160, 410, 2));
    EXPECT_EQ(messagesTo("button"), std::vector<int>{xpMsg_MouseWheel});
    EXPECT_EQ(messagesTo("window"), std::vector<int>{xpMsg_MouseWheel});
    EXPECT_FALSE(currentWidgets().mouseWheel(700, 100, 2)) << "outside every window the sim scrolls";
}

TEST_F(Widgets, FindingByDescriptorPrefersTheFrontAndCanIgnoreVisibility) {
    openDialog();
    XPWidgetID other = standard("button", xpWidgetClass_Button, 10, 50, 90, 30, nullptr, true);
    EXPECT_EQ(currentWidgets().findByDescriptor("button"), other);
    XPHideWidget(other);
    EXPECT_EQ(currentWidgets().findByDescriptor("button"), button);
    XPHideWidget(window);
    EXPECT_EQ(currentWidgets().findByDescriptor("button"), nullptr);
    EXPECT_NE(currentWidgets().findByDescriptor("button", false), nullptr);
}

// --- painting --------------------------------------------------------------------------------

TEST_F(Widgets, PaintingSkipsHiddenSubtreesAndWhatAPaintHandlerCovers) {
    static std::vector<std::string> drawn;
    drawn.clear();
    auto painter = [](XPWidgetMessage m, XPWidgetID w, intptr_t, intptr_t) {
        if (m == xpMsg_Draw) drawn.push_back(names[w]);
        return m == xpMsg_Paint && names[w] == "self-painted" ? 1 : 0;
    };
    XPWidgetID back = named("back", XPCreateCustomWidget(0, 100, 100, 0, 1, "", 1, nullptr, painter));
    named("child", XPCreateCustomWidget(10, 90, 90, 10, 1, "", 0, back, painter));
    XPWidgetID hidden = named("hidden", XPCreateCustomWidget(10, 90, 90, 10, 0, "", 0, back, painter));
    named("under hidden", XPCreateCustomWidget(10, 90, 90, 10, 1, "", 0, hidden, painter));
    XPWidgetID front = named("self-painted", XPCreateCustomWidget(0, 100, 100, 0, 1, "", 1, nullptr, painter));
    named("covered", XPCreateCustomWidget(10, 90, 90, 10, 1, "", 0, front, painter));
    named("outside", XPCreateCustomWidget(200, 90, 290, 10, 1, "", 0, back, painter));   // empty exposed box
    currentWidgets().drawFrame();
    EXPECT_EQ(drawn, (std::vector<std::string>{"back", "child"}));
}

TEST_F(Widgets, ExposedChangedComesOnTheFirstFrameAndAfterRealChangesOnly) {
    static int exposedChanges = 0;
    exposedChanges = 0;
    auto counter = [](XPWidgetMessage m, XPWidgetID, intptr_t, intptr_t) {
        exposedChanges += m == xpMsg_ExposedChanged;
        return 0;
    };
    XPWidgetID w = XPCreateCustomWidget(0, 100, 100, 0, 1, "", 1, nullptr, counter);
    XPWidgetID child = XPCreateCustomWidget(10, 90, 150, 10, 1, "", 0, w, counter);
    currentWidgets().drawFrame();
    currentWidgets().drawFrame();
    EXPECT_EQ(exposedChanges, 2);
    XPSetWidgetGeometry(child, 10, 90, 120, 10);   // still clipped to the same box
    currentWidgets().drawFrame();
    EXPECT_EQ(exposedChanges, 2);
    int right = 0;
    XPGetWidgetExposedGeometry(child, nullptr, nullptr, &right, nullptr);
    EXPECT_EQ(right, 100);
}

}  // namespace
