// The drawing state behind the XPLM graphics calls and the gl* subset: the frame being
// recorded, the screen and the GL state. The recorded types are public (xphost/DisplayList.h).
#pragma once

#include <vector>

#include "xphost/DisplayList.h"

namespace xphost {

// The list the drawing calls append to. WidgetSystem::drawFrame clears it at the start of a frame.
DisplayList &currentDisplayList();

// The simulated main window: its size (XPLMGetScreenSize) and the last mouse position.
struct ScreenState {
    int width = 1024, height = 768;
    int mouseX = 0, mouseY = 0;
    // Where the main window's lower-left corner lies on the global desktop, in boxels: modern
    // windows live there, legacy ones in main-window pixels.
    int desktopLeft = 0, desktopBottom = 0;
};
ScreenState &screenState();

// The GL state the XPLM graphics calls and the gl* subset set, stamped on each command recorded.
constexpr int kTextureUnits = 4;
constexpr int kFirstGeneratedTexture = 100;   // above the numbers XPLMGetTexture hands out
struct GlState {
    Color color;
    bool scissor = false;
    ScreenRect scissorBox;
    bool blend = false;
    bool inPrimitive = false;
    DrawCommand primitive;
    int boundTextures[kTextureUnits] = {};
    int nextTexture = kFirstGeneratedTexture;
    void *drawing = nullptr;
    int textureUnits = 0;
    // What is being drawn into: the surface (null, the main screen, or the window shown in the
    // headset or popped out), the offset from the drawer's coordinates to its pixels and its size
    // in pixels (0 x 0: the main screen's, whatever it is by then).
    void *surface = nullptr;
    int originX = 0, originY = 0;
    int surfaceWidth = 0, surfaceHeight = 0;
};
GlState &gl();

// Forgets the frame, the GL state, textures and the mouse; the screen goes back to 1024 x 768.
void resetDrawing();

// Appends a command stamped with the current scissor and blending state and the widget drawing.
void record(DrawCommand command);
void recordCall(const char *function, std::vector<double> args);

// The widget whose drawing message is being delivered; the painter sets it around each one.
void setDrawingWidget(void *widget);
void *drawingWidget();

// X-Plane's own clipping of a widget (xpProperty_Clip): the scissor test, not a plug-in's call.
// The box is in the drawer's coordinates, as the library has it.
void setScissor(bool on, const ScreenRect &box);

// Until the scope ends, drawing goes to a surface width x height pixels large, with
// (originX, originY) of the drawer's coordinates at its pixel (0, 0). The view datarefs
// (sim/graphics/view/modelview_matrix, projection_matrix, viewport) say so meanwhile, as X-Plane's
// do during a window's callbacks: a plug-in turns its coordinates into the pixels glScissor takes
// through them.
class DrawingInto {
public:
    DrawingInto(void *surface, int originX, int originY, int width, int height);
    ~DrawingInto();
    DrawingInto(const DrawingInto &) = delete;
    DrawingInto &operator=(const DrawingInto &) = delete;

private:
    void *surface_;
    int x_, y_, width_, height_;
};

// The view datarefs for what is drawn into now (the main screen outside any DrawingInto).
void publishViewTransform();

// X-Plane draws its UI art and its strings textured from the interface texture with blending
// on, and leaves the state so (assumed: the SDK only says to set the state again after them);
// a plug-in's shape drawn next without XPLMSetGraphicsState is recorded as textured.
void leaveUiArtState();

// The colour last set with glColor*, which tints the art drawn after it.
Color currentGlColor();

}  // namespace xphost
