/* Linked into lin.xpl so that it loads on glibc 2.27 (Ubuntu 18.04) and newer.
 *
 * Since glibc 2.33, stat, fstat and lstat are functions of their own, versioned GLIBC_2.33;
 * before, <sys/stat.h> turned every call into __xstat, __fxstat or __lxstat, which every glibc
 * since 2.2.5 still exports under that version. The link wraps the three calls
 * (-Wl,--wrap=stat,...: cmake/GlibcFloor.cmake) and this file sends them to the old entry
 * points, bound by version, so the plug-in's own code (std::filesystem's too) keeps calling
 * plain stat(). */
#include <sys/stat.h>

/* The layout version x86-64 glibc's <sys/stat.h> passed to these calls (_STAT_VER_LINUX),
 * the struct stat this header declares. */
enum { kStatLayoutLinux = 1 };

int __xstat(int layout, const char *path, struct stat *info);
int __fxstat(int layout, int fd, struct stat *info);
int __lxstat(int layout, const char *path, struct stat *info);
__asm__(".symver __xstat,__xstat@GLIBC_2.2.5");
__asm__(".symver __fxstat,__fxstat@GLIBC_2.2.5");
__asm__(".symver __lxstat,__lxstat@GLIBC_2.2.5");

int __wrap_stat(const char *path, struct stat *info);
int __wrap_fstat(int fd, struct stat *info);
int __wrap_lstat(const char *path, struct stat *info);

int __wrap_stat(const char *path, struct stat *info) { return __xstat(kStatLayoutLinux, path, info); }
int __wrap_fstat(int fd, struct stat *info) { return __fxstat(kStatLayoutLinux, fd, info); }
int __wrap_lstat(const char *path, struct stat *info) { return __lxstat(kStatLayoutLinux, path, info); }
