// XPUIGraphics: X-Plane's UI art. The host records each piece with the rectangle the art really
// covers (fixed-size elements at their natural size, centred) and leaves the look to the renderer.
#include <algorithm>
#include <climits>
#include <cmath>

#include "drawing/Graphics.h"
#include "xpsdk/XpWidgetLibrary.h"

namespace xphost {

namespace {

struct ElementArt {
    int style, width, height;
    bool canBeLit, scalesX, scalesY;
};

// Default sizes as XPGetElementDefaultDimensions reports them; the drag bars tile in x.
constexpr ElementArt kElements[] = {
    {6, 47, 15, false, true, false},  {9, 12, 12, true, false, false},   {10, 12, 12, false, false, false},
    {14, 18, 18, true, false, false}, {15, 18, 18, false, false, false}, {16, 44, 15, true, true, false},
    {17, 44, 15, false, true, false}, {24, 12, 14, false, false, false}, {25, 8, 8, false, false, false},
    {26, 6, 22, false, false, false}, {27, 9, 6, false, false, false},   {28, 6, 7, false, false, false},
    {29, 15, 15, false, false, false}, {30, 3, 2, false, false, false},  {31, 9, 9, false, false, false},
    {32, 15, 11, false, false, false}, {33, 3, 4, false, false, false},  {34, 9, 43, false, false, false},
    {35, 9, 11, false, false, false}, {36, 6, 7, false, false, false},   {37, 8, 13, false, false, false},
    {38, 7, 11, false, false, false}, {39, 1, 10, false, false, false},  {40, 6, 11, false, false, false},
    {41, 8, 7, false, false, false},  {45, 71, 15, false, false, false}, {46, 75, 198, false, false, false},
    {47, 75, 162, false, true, true}, {48, 24, 263, false, false, false}, {49, 54, 54, false, false, false},
    {51, 82, 96, false, false, false}, {52, 26, 15, false, true, true},  {53, 9, 10, false, false, false},
    {54, 9, 10, false, false, false}, {61, 82, 18, false, true, false},  {62, 82, 18, false, true, false},
};

const ElementArt *findElement(int style) {
    for (const auto &art : kElements)
        if (art.style == style) return &art;
    return nullptr;
}

struct WindowArt {
    int style, width, height;
};
constexpr WindowArt kWindows[] = {{0, 100, 100}, {1, 100, 100}, {2, 100, 100}, {4, 100, 100}, {5, 68, 68}};

struct TrackParts {
    int downButton, thumb, upButton;
};

TrackParts trackParts(int style) {
    switch (style) {
    case xpTrack_ScrollBar: return {14, 16, 13};
    case xpTrack_Slider: return {0, 11, 0};
    default: return {0, 0, 0};
    }
}

// A fixed axis keeps the art's own length, centred on the given span; a tiling axis covers the
// span but never less than two thirds of the art.
void fitAxis(int &low, int &high, int artLength, bool scales) {
    int length = scales ? std::max(high - low, (artLength * 67 + 99) / 100) : artLength;
    int centre = low + (high - low) / 2;
    if (scales && high - low >= length) return;
    low = centre - length / 2;
    high = low + length;
}

}  // namespace

}  // namespace xphost

using namespace xphost;

extern "C" {

WIDGET_API void XPDrawWindow(int inX1, int inY1, int inX2, int inY2, XPWindowStyle inStyle) {
    DrawCommand command;
    command.kind = DrawKind::Window;
    command.rect = {inX1, inY1, inX2, inY2};
    command.style = inStyle;
    command.color = currentGlColor();
    record(std::move(command));
    leaveUiArtState();
}

WIDGET_API void XPGetWindowDefaultDimensions(XPWindowStyle inStyle, int *outWidth, int *outHeight) {
    for (const auto &art : kWindows) {
        if (art.style != inStyle) continue;
        if (outWidth) *outWidth = art.width;
        if (outHeight) *outHeight = art.height;
        return;
    }
}

WIDGET_API void XPDrawElement(int inX1, int inY1, int inX2, int inY2, XPElementStyle inStyle, int inLit) {
    const ElementArt *art = findElement(inStyle);
    if (!art) return;
    DrawCommand command;
    command.kind = DrawKind::Element;
    command.lit = inLit && art->canBeLit;
    command.style = command.lit ? inStyle + 1 : inStyle;
    command.rect = {inX1, inY1, inX2, inY2};
    fitAxis(command.rect.left, command.rect.right, art->width, art->scalesX);
    fitAxis(command.rect.bottom, command.rect.top, art->height, art->scalesY);
    command.color = currentGlColor();
    record(std::move(command));
    leaveUiArtState();
}

WIDGET_API void XPGetElementDefaultDimensions(XPElementStyle inStyle, int *outWidth, int *outHeight,
                                              int *outCanBeLit) {
    const ElementArt *art = findElement(inStyle);
    if (!art) return;
    if (outWidth) *outWidth = art->width;
    if (outHeight) *outHeight = art->height;
    if (outCanBeLit) *outCanBeLit = art->canBeLit ? 1 : 0;
}

WIDGET_API void XPDrawTrack(int inX1, int inY1, int inX2, int inY2, int inMin, int inMax, int inValue,
                            XPTrackStyle inTrackStyle, int inLit) {
    DrawCommand command;
    command.kind = DrawKind::Track;
    command.rect = {inX1, inY1, inX2, inY2};
    command.style = inTrackStyle;
    command.lit = inLit && inTrackStyle != xpTrack_Progress;
    command.min = inMin;
    command.max = inMax;
    command.value = inValue;
    command.color = currentGlColor();
    record(std::move(command));
    leaveUiArtState();
}

WIDGET_API void XPGetTrackDefaultDimensions(XPTrackStyle inStyle, int *outWidth, int *outCanBeLit) {
    if (outWidth) *outWidth = inStyle == xpTrack_Slider ? 7 : 11;
    if (outCanBeLit) *outCanBeLit = inStyle == xpTrack_Progress ? 0 : 1;
}

// Parts run from the bottom (or left): down button, down page, thumb, up page, up button, and
// add up to the long side. The value is deliberately not clamped, as in X-Plane, so a value
// outside the range gives a page longer than the track and a negative other page. Differences
// are taken in 64 bits so that no pair of ints a widget passes can overflow.
WIDGET_API void XPGetTrackMetrics(int inX1, int inY1, int inX2, int inY2, int inMin, int inMax, int inValue,
                                  XPTrackStyle inTrackStyle, int *outIsVertical, int *outDownBtnSize,
                                  int *outDownPageSize, int *outThumbSize, int *outUpPageSize,
                                  int *outUpBtnSize) {
    const TrackParts parts = trackParts(inTrackStyle);
    const long long width = static_cast<long long>(inX2) - inX1, height = static_cast<long long>(inY2) - inY1;
    const long long usable = std::max(width, height) - parts.downButton - parts.thumb - parts.upButton;
    const long long range = static_cast<long long>(inMax) - inMin;
    long long downPage = 0;
    if (range != 0) {
        const float page = std::roundf(static_cast<float>(static_cast<long long>(inValue) - inMin) *
                                       static_cast<float>(usable) / static_cast<float>(range));
        downPage = static_cast<long long>(std::max(-4.0e18f, std::min(4.0e18f, page)));
    }
    auto asInt = [](long long v) {
        return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)));
    };
    if (outIsVertical) *outIsVertical = height > width ? 1 : 0;
    if (outDownBtnSize) *outDownBtnSize = parts.downButton;
    if (outDownPageSize) *outDownPageSize = asInt(downPage);
    if (outThumbSize) *outThumbSize = parts.thumb;
    if (outUpPageSize) *outUpPageSize = asInt(usable - downPage);
    if (outUpBtnSize) *outUpBtnSize = parts.upButton;
}

}  // extern "C"
