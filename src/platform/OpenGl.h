// The few immediate-mode OpenGL 1.x calls the list box draws its highlight with, declared here
// with OpenGL's own signatures and calling convention (APIENTRY is __stdcall on Windows) so the
// plug-in needs no GL headers. X-Plane (and the simulated host) provides them at load time on
// Linux; on Windows they come from opengl32.
#pragma once

#if IBM
#define ZR_GL_API __stdcall
#else
#define ZR_GL_API
#endif

extern "C" {
typedef unsigned int GLenum;
typedef int GLint;
typedef float GLfloat;
#ifndef GL_QUADS
#define GL_QUADS 0x0007
#endif
void ZR_GL_API glBegin(GLenum mode);
void ZR_GL_API glEnd(void);
void ZR_GL_API glVertex2i(GLint x, GLint y);
void ZR_GL_API glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void ZR_GL_API glColor4fv(const GLfloat *v);
}
