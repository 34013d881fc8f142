// The drawing state behind the XPLM graphics calls (GraphicsApi.cpp) and the gl* subset
// (GlSubset.cpp): the frame being recorded, the screen and the GL state.
#include "drawing/Graphics.h"

namespace xphost {

GlState &gl() {
    static GlState state;
    return state;
}

DisplayList &currentDisplayList() {
    static DisplayList list;
    return list;
}

ScreenState &screenState() {
    static ScreenState state;
    return state;
}

void resetDrawing() {
    currentDisplayList().clear();
    screenState() = ScreenState{};
    gl() = GlState{};
}

void record(DrawCommand command) {
    command.blend = gl().blend;
    command.textureUnits = gl().textureUnits;
    command.clipped = gl().scissor;
    command.clip = gl().scissorBox;
    command.widget = gl().drawing;
    currentDisplayList().commands.push_back(std::move(command));
}

void recordCall(const char *function, std::vector<double> args) {
    currentDisplayList().glCalls.push_back(GlCall{function, std::move(args), gl().drawing});
}

void setDrawingWidget(void *widget) { gl().drawing = widget; }
void *drawingWidget() { return gl().drawing; }

void setScissor(bool on, const ScreenRect &box) {
    gl().scissor = on;
    gl().scissorBox = box;
}

void leaveUiArtState() {
    gl().textureUnits = 1;
    gl().blend = true;
}

Color currentGlColor() { return gl().color; }

}  // namespace xphost
