# The Linux binaries a pilot receives load on glibc 2.27 and libstdc++ GLIBCXX_3.4.25 (Ubuntu
# 18.04, gcc 8) and newer, although this machine builds with newer ones:
# - lin.xpl keeps the system's libstdc++ and libgcc_s, as X-Plane itself does: the plug-in
#   asks nothing of libstdc++ newer than GLIBCXX_3.4.21. Linking libstdc++ in was tried and is
#   worse: this gcc's static libstdc++ and unwinder call pthread_once@GLIBC_2.34,
#   __libc_single_threaded, _dl_find_object and arc4random, all newer than 2.27. stat, fstat
#   and lstat go to the entry points glibc has had since 2.2.5 (glibc-floor/OldGlibcStat.c).
# - zrf is linked fully static: it formats with to_chars (GLIBCXX_3.4.29), a command-line tool
#   shares its C library with no process, and it needs nothing of glibc that a static link
#   cannot give (no user names, no dlopen, no locales).
# tests/build/check-symbol-versions.sh holds every shipped binary to these limits.
# Sanitizer builds are never shipped and keep the plain link the sanitizer runtimes expect.

set(ZR_GLIBC_FLOOR_SOURCE ${CMAKE_CURRENT_LIST_DIR}/glibc-floor/OldGlibcStat.c)

function(zr_plugin_for_old_glibc target)
  if(WIN32 OR ZR_SANITIZE OR ZR_SANITIZE_THREAD)
    return()
  endif()
  target_sources(${target} PRIVATE ${ZR_GLIBC_FLOOR_SOURCE})
  target_link_options(${target} PRIVATE -Wl,--wrap=stat,--wrap=fstat,--wrap=lstat)
endfunction()

function(zr_program_for_old_glibc target)
  if(WIN32 OR ZR_SANITIZE OR ZR_SANITIZE_THREAD)
    return()
  endif()
  target_link_options(${target} PRIVATE -static)
endfunction()
