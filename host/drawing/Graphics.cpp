// The drawing state behind the XPLM graphics calls (GraphicsApi.cpp) and the gl* subset
// (GlSubset.cpp): the frame being recorded, the screen and the GL state.
#include "drawing/Graphics.h"

#include "state/HostState.h"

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

namespace {

ScreenRect shifted(ScreenRect r) {
    r.left -= gl().originX;
    r.right -= gl().originX;
    r.bottom -= gl().originY;
    r.top -= gl().originY;
    return r;
}

}  // namespace

DrawingInto::DrawingInto(void *surface, int originX, int originY, int width, int height)
    : surface_(gl().surface), x_(gl().originX), y_(gl().originY), width_(gl().surfaceWidth),
      height_(gl().surfaceHeight) {
    gl().surface = surface;
    gl().originX = originX;
    gl().originY = originY;
    gl().surfaceWidth = width;
    gl().surfaceHeight = height;
    publishViewTransform();
}

DrawingInto::~DrawingInto() {
    gl().surface = surface_;
    gl().originX = x_;
    gl().originY = y_;
    gl().surfaceWidth = width_;
    gl().surfaceHeight = height_;
    publishViewTransform();
}

// The GL transform X-Plane sets up for 2-D drawing, as its datarefs give it (column-major, as
// OpenGL keeps matrices): the modelview moves the drawer's coordinates to the surface's pixels,
// the projection maps those pixels onto the viewport, which is left, bottom, right, top.
void publishViewTransform() {
    if (!hasCurrent()) return;   // the widget library drawn on its own, with no simulator around
    const bool screen = gl().surfaceWidth <= 0 || gl().surfaceHeight <= 0;
    const int width = screen ? screenState().width : gl().surfaceWidth;
    const int height = screen ? screenState().height : gl().surfaceHeight;
    DatarefStore &refs = current().datarefs;
    if (Dataref *modelview = refs.find("sim/graphics/view/modelview_matrix")) {
        modelview->floats.assign(16, 0.0f);
        modelview->floats[0] = modelview->floats[5] = modelview->floats[10] = modelview->floats[15] = 1.0f;
        modelview->floats[12] = static_cast<float>(-gl().originX);
        modelview->floats[13] = static_cast<float>(-gl().originY);
    }
    if (Dataref *projection = refs.find("sim/graphics/view/projection_matrix")) {
        projection->floats.assign(16, 0.0f);
        projection->floats[0] = 2.0f / static_cast<float>(width);
        projection->floats[5] = 2.0f / static_cast<float>(height);
        projection->floats[10] = -1.0f;
        projection->floats[12] = projection->floats[13] = -1.0f;
        projection->floats[15] = 1.0f;
    }
    if (Dataref *viewport = refs.find("sim/graphics/view/viewport")) viewport->ints = {0, 0, width, height};
}

// Coordinates are the drawer's (boxels in a modern window); the list keeps the surface's pixels,
// as the GL transform X-Plane sets up would. A plug-in's glScissor is in pixels already.
void record(DrawCommand command) {
    command.rect = shifted(command.rect);
    command.x -= gl().originX;
    command.y -= gl().originY;
    for (Vertex &v : command.vertices) {
        v.x -= static_cast<float>(gl().originX);
        v.y -= static_cast<float>(gl().originY);
    }
    command.surface = gl().surface;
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
    gl().scissorBox = shifted(box);
}

void leaveUiArtState() {
    gl().textureUnits = 1;
    gl().blend = true;
}

Color currentGlColor() { return gl().color; }

}  // namespace xphost
