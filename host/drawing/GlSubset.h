// The immediate-mode OpenGL calls the host provides (defined in GlSubset.cpp). The types are
// spelled out: GLenum = unsigned int, GLint = GLsizei = int, GLfloat = float, GLboolean =
// unsigned char.
#pragma once

#include "xpsdk/XplmCore.h"

#define ZR_GL_SCISSOR_BOX 0x0C10u
#define ZR_GL_SCISSOR_TEST 0x0C11u

extern "C" {
ZR_SDK_EXPORT void glBegin(unsigned int mode);
ZR_SDK_EXPORT void glEnd(void);
ZR_SDK_EXPORT void glVertex2i(int x, int y);
ZR_SDK_EXPORT void glVertex2f(float x, float y);
ZR_SDK_EXPORT void glColor3f(float r, float g, float b);
ZR_SDK_EXPORT void glColor4f(float r, float g, float b, float a);
ZR_SDK_EXPORT void glColor3fv(const float *v);
ZR_SDK_EXPORT void glColor4fv(const float *v);
ZR_SDK_EXPORT void glScissor(int x, int y, int width, int height);
ZR_SDK_EXPORT void glEnable(unsigned int cap);
ZR_SDK_EXPORT void glDisable(unsigned int cap);
ZR_SDK_EXPORT unsigned char glIsEnabled(unsigned int cap);
ZR_SDK_EXPORT void glGetIntegerv(unsigned int pname, int *params);
}
