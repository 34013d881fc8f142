#include "widgets/ScrollBar.h"

#include <algorithm>

#include "widgets/ClassHelpers.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost::standard {

namespace {

struct Track {
    bool vertical = false;
    int downButton = 0, downPage = 0, thumb = 0, upPage = 0, upButton = 0;
    int length() const { return downButton + downPage + thumb + upPage + upButton; }
};

int trackStyle(XPWidgetID w) {
    return prop(w, xpProperty_ScrollBarType) == xpScrollBarTypeSlider ? xpTrack_Slider : xpTrack_ScrollBar;
}

Track trackOf(XPWidgetID w) {
    const Box b = boxOf(w);
    Track t;
    int vertical = 0;
    XPGetTrackMetrics(b.left, b.bottom, b.right, b.top, static_cast<int>(prop(w, xpProperty_ScrollBarMin)),
                      static_cast<int>(prop(w, xpProperty_ScrollBarMax)),
                      static_cast<int>(prop(w, xpProperty_ScrollBarSliderPosition)), trackStyle(w), &vertical,
                      &t.downButton, &t.downPage, &t.thumb, &t.upPage, &t.upButton);
    t.vertical = vertical != 0;
    return t;
}

int alongTrack(XPWidgetID w, const Track &t, const XPMouseState_t &mouse) {
    const Box b = boxOf(w);
    return t.vertical ? mouse.y - b.bottom : mouse.x - b.left;
}

void moveSlider(XPWidgetID w, intptr_t value) {
    const intptr_t low = std::min(prop(w, xpProperty_ScrollBarMin), prop(w, xpProperty_ScrollBarMax));
    const intptr_t high = std::max(prop(w, xpProperty_ScrollBarMin), prop(w, xpProperty_ScrollBarMax));
    value = std::max(low, std::min(high, value));
    if (value == prop(w, xpProperty_ScrollBarSliderPosition)) return;
    XPSetWidgetProperty(w, xpProperty_ScrollBarSliderPosition, value);
    XPSendMessageToWidget(w, xpMsg_ScrollBarSliderPositionChanged, xpMode_UpChain, reinterpret_cast<intptr_t>(w), 0);
}

void scrollBarDown(XPWidgetID w, const XPMouseState_t &mouse) {
    const Track t = trackOf(w);
    const int along = alongTrack(w, t, mouse);
    const intptr_t value = prop(w, xpProperty_ScrollBarSliderPosition);
    const intptr_t page = prop(w, xpProperty_ScrollBarPageAmount);
    if (along < t.downButton) return moveSlider(w, value - 1);
    if (along < t.downButton + t.downPage) return moveSlider(w, value - page);
    if (along < t.downButton + t.downPage + t.thumb) {
        const int thumbCentre = t.downButton + t.downPage + t.thumb / 2;
        XPSetWidgetProperty(w, xpProperty_ScrollBarSlop, thumbCentre - along);
        XPSetWidgetProperty(w, xpProperty_Hilited, 1);
        return;
    }
    if (along < t.length() - t.upButton) return moveSlider(w, value + page);
    moveSlider(w, value + 1);
}

void scrollBarDrag(XPWidgetID w, const XPMouseState_t &mouse) {
    const Track t = trackOf(w);
    const int usable = t.downPage + t.upPage;
    if (usable <= 0) return;
    const int travel = alongTrack(w, t, mouse) + static_cast<int>(prop(w, xpProperty_ScrollBarSlop)) -
                       (t.downButton + t.thumb / 2);
    const intptr_t low = prop(w, xpProperty_ScrollBarMin), high = prop(w, xpProperty_ScrollBarMax);
    const double exact = static_cast<double>(high - low) * travel / usable;
    moveSlider(w, low + static_cast<intptr_t>(exact < 0 ? exact - 0.5 : exact + 0.5));
}

}  // namespace

int scrollBar(int message, XPWidgetID w, intptr_t param1, intptr_t param2) {
    if (XPUSelectIfNeeded(message, w, param1, param2, 1)) return 1;
    switch (message) {
    case xpMsg_Create:
        XPSetWidgetProperty(w, xpProperty_Hilited, 0);
        XPSetWidgetProperty(w, xpProperty_ScrollBarPageAmount, 10);
        XPSetWidgetProperty(w, xpProperty_ScrollBarType, xpScrollBarTypeScrollBar);
        return 1;
    case xpMsg_MouseDown: scrollBarDown(w, mouseOf(param1)); return 1;
    case xpMsg_MouseDrag:
        if (prop(w, xpProperty_Hilited)) scrollBarDrag(w, mouseOf(param1));
        return 1;
    case xpMsg_MouseUp:
        if (prop(w, xpProperty_Hilited)) XPSetWidgetProperty(w, xpProperty_Hilited, 0);
        return 1;
    case xpMsg_Draw: {
        const Box b = boxOf(w);
        XPDrawTrack(b.left, b.bottom, b.right, b.top, static_cast<int>(prop(w, xpProperty_ScrollBarMin)),
                    static_cast<int>(prop(w, xpProperty_ScrollBarMax)),
                    static_cast<int>(prop(w, xpProperty_ScrollBarSliderPosition)), trackStyle(w),
                    static_cast<int>(prop(w, xpProperty_Hilited)));
        return 1;
    }
    default: return 0;
    }
}

}  // namespace xphost::standard
