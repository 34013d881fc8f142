# zr_notices(VAR): NOTICES.txt of the release zip. The shipped binaries contain code of others:
# each entry names that code, the binaries it is in, and the licence texts, taken as they are
# from the installed Debian packages that built it. A missing text stops the package.

# zr_notice(VAR TITLE BINARIES FILE...): appends one entry to VAR.
function(zr_notice var title binaries)
  set(text "${${var}}")
  string(APPEND text "\n================================================================================\n"
                     "${title}\nIn: ${binaries}\n"
                     "================================================================================\n")
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "${file} is missing: the notices need the licence text of ${title} (scripts/bootstrap.sh installs its package)")
    endif()
    file(READ ${file} licence)
    string(APPEND text "\n[${file}]\n\n${licence}")
  endforeach()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

function(zr_notices var)
  file(GLOB gcc_copyright /usr/share/doc/libstdc++-*-dev/copyright)
  if(NOT gcc_copyright)
    message(FATAL_ERROR "no /usr/share/doc/libstdc++-*-dev/copyright: the notices need GCC's runtime licence")
  endif()
  list(SORT gcc_copyright COMPARE NATURAL)
  list(GET gcc_copyright -1 gcc_copyright)   # the newest installed gcc, the one that built
  set(notices "Zephrane Recorder: software of others in this package

The recorder's own code is under the MIT licence (LICENSE.txt). The binaries also contain:

- zrf and zrf.exe: CLI11, the command-line parser (BSD-3-Clause).
- zrf (Linux), linked statically: the GNU C Library (LGPL 2.1 or later) and GCC's runtime
  libraries libstdc++ and libgcc (GPL 3 with the GCC Runtime Library Exception). To relink
  zrf with a changed C library, build it from the project's source (make linux) against it.
- win.xpl and zrf.exe, linked statically: GCC's runtime libraries as built for mingw-w64
  (GPL 3 with the GCC Runtime Library Exception) and the mingw-w64 runtime (its C start-up
  code and winpthreads; ZPL 2.1, MIT and public domain parts).
- lin.xpl uses the system's C and C++ libraries and contains only GCC's start-up code
  (under the GCC Runtime Library Exception).

The texts follow, as the Debian packages that built this release state them.
")
  zr_notice(notices "CLI11" "zrf, zrf.exe" /usr/share/doc/libcli11-dev/copyright)
  zr_notice(notices "The GNU C Library" "zrf (Linux)"
            /usr/share/doc/libc6/copyright /usr/share/common-licenses/LGPL-2.1)
  zr_notice(notices "GCC's runtime libraries (libstdc++, libgcc)" "zrf (Linux), lin.xpl's start-up code"
            ${gcc_copyright})
  zr_notice(notices "GCC's runtime libraries for mingw-w64 (libstdc++, libgcc)" "win.xpl, zrf.exe"
            /usr/share/doc/gcc-mingw-w64-base/copyright)
  zr_notice(notices "The mingw-w64 runtime (C start-up code, winpthreads)" "win.xpl, zrf.exe"
            /usr/share/doc/mingw-w64-x86-64-dev/copyright)
  zr_notice(notices "The GNU General Public License, version 3, which the runtime exception above refers to"
            "(the licence text the GCC entries name)" /usr/share/common-licenses/GPL-3)
  set(${var} "${notices}" PARENT_SCOPE)
endfunction()
