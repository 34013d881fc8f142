// The few immediate-mode OpenGL 1.x calls the list box draws its highlight with. X-Plane (and
// the simulated host) provides them at load time on Linux; on Windows they come from opengl32.
#pragma once

#if defined(ZR_GENUINE_SDK)
#if IBM
#include <windows.h>
#endif
#include <GL/gl.h>
#else
#if IBM
#define ZR_GL_API __stdcall
#else
#define ZR_GL_API
#endif
extern "C" {
typedef unsigned int GLenum;
typedef int GLint;
typedef float GLfloat;
#define GL_QUADS 0x0007
void ZR_GL_API glBegin(GLenum mode);
void ZR_GL_API glEnd(void);
void ZR_GL_API glVertex2i(GLint x, GLint y);
void ZR_GL_API glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void ZR_GL_API glColor4fv(const GLfloat *v);
}
#endif
