// The few OpenGL 1.x calls the list box draws its highlight and clips its drawing with,
// declared here with OpenGL's own signatures and calling convention (APIENTRY is __stdcall on
// Windows) so the plug-in needs no GL headers. X-Plane (and the simulated host) provides them at load time on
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
typedef int GLsizei;
typedef unsigned char GLboolean;
#ifndef GL_QUADS
#define GL_QUADS 0x0007
#endif
#ifndef GL_SCISSOR_BOX
#define GL_SCISSOR_BOX 0x0C10
#endif
#ifndef GL_SCISSOR_TEST
#define GL_SCISSOR_TEST 0x0C11
#endif
void ZR_GL_API glBegin(GLenum mode);
void ZR_GL_API glEnd(void);
void ZR_GL_API glVertex2i(GLint x, GLint y);
void ZR_GL_API glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void ZR_GL_API glColor4fv(const GLfloat *v);
void ZR_GL_API glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void ZR_GL_API glEnable(GLenum cap);
void ZR_GL_API glDisable(GLenum cap);
GLboolean ZR_GL_API glIsEnabled(GLenum cap);
void ZR_GL_API glGetIntegerv(GLenum pname, GLint *params);
}
