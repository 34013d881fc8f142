// The immediate-mode OpenGL subset a plug-in's custom widgets use (GlSubset.h). Nothing
// reaches a GPU: every call updates the GL state (Graphics.h) or appends to the display list.
#include "drawing/GlSubset.h"

#include "drawing/Graphics.h"

namespace xphost {

namespace {

constexpr unsigned kGlScissorBox = ZR_GL_SCISSOR_BOX;
constexpr unsigned kGlScissorTest = ZR_GL_SCISSOR_TEST;
constexpr unsigned kGlBlend = 0x0BE2;

void addVertex(float x, float y) {
    if (gl().inPrimitive) gl().primitive.vertices.push_back({x, y, gl().color});
}

}  // namespace

}  // namespace xphost

using namespace xphost;

extern "C" {

// On 64-bit Windows APIENTRY is empty, so these names and signatures match opengl32's.

ZR_SDK_EXPORT void glBegin(unsigned int mode) {
    recordCall("glBegin", {double(mode)});
    gl().inPrimitive = true;
    gl().primitive = DrawCommand{};
    gl().primitive.kind = DrawKind::Shape;
    gl().primitive.style = static_cast<int>(mode);
}

ZR_SDK_EXPORT void glEnd(void) {
    recordCall("glEnd", {});
    if (!gl().inPrimitive) return;
    gl().inPrimitive = false;
    record(std::move(gl().primitive));
}

ZR_SDK_EXPORT void glVertex2i(int x, int y) {
    recordCall("glVertex2i", {double(x), double(y)});
    addVertex(static_cast<float>(x), static_cast<float>(y));
}
ZR_SDK_EXPORT void glVertex2f(float x, float y) {
    recordCall("glVertex2f", {x, y});
    addVertex(x, y);
}
ZR_SDK_EXPORT void glColor3f(float r, float g, float b) {
    recordCall("glColor3f", {r, g, b});
    gl().color = {r, g, b, 1};
}
ZR_SDK_EXPORT void glColor4f(float r, float g, float b, float a) {
    recordCall("glColor4f", {r, g, b, a});
    gl().color = {r, g, b, a};
}
ZR_SDK_EXPORT void glColor3fv(const float *v) {
    if (!v) return;
    recordCall("glColor3fv", {v[0], v[1], v[2]});
    gl().color = {v[0], v[1], v[2], 1};
}
ZR_SDK_EXPORT void glColor4fv(const float *v) {
    if (!v) return;
    recordCall("glColor4fv", {v[0], v[1], v[2], v[3]});
    gl().color = {v[0], v[1], v[2], v[3]};
}

ZR_SDK_EXPORT void glScissor(int x, int y, int width, int height) {
    recordCall("glScissor", {double(x), double(y), double(width), double(height)});
    gl().scissorBox = {x, y, x + width - 1, y + height - 1};
}

ZR_SDK_EXPORT void glEnable(unsigned int cap) {
    recordCall("glEnable", {double(cap)});
    if (cap == kGlScissorTest) gl().scissor = true;
    if (cap == kGlBlend) gl().blend = true;
}

ZR_SDK_EXPORT void glDisable(unsigned int cap) {
    recordCall("glDisable", {double(cap)});
    if (cap == kGlScissorTest) gl().scissor = false;
    if (cap == kGlBlend) gl().blend = false;
}

ZR_SDK_EXPORT unsigned char glIsEnabled(unsigned int cap) {
    recordCall("glIsEnabled", {double(cap)});
    if (cap == kGlScissorTest) return gl().scissor ? 1 : 0;
    if (cap == kGlBlend) return gl().blend ? 1 : 0;
    return 0;
}

// Only the scissor box is kept: a query for anything else leaves params as they were.
ZR_SDK_EXPORT void glGetIntegerv(unsigned int pname, int *params) {
    recordCall("glGetIntegerv", {double(pname)});
    if (pname != kGlScissorBox || !params) return;
    const ScreenRect &box = gl().scissorBox;
    params[0] = box.left;
    params[1] = box.bottom;
    params[2] = box.right - box.left + 1;
    params[3] = box.top - box.bottom + 1;
}

}  // extern "C"
