# The simulated X-Plane on Windows: the host library becomes XPLM_64.dll, and XPWidgets_64.dll
# and opengl32.dll are forwarders whose every export points into XPLM_64.dll.
#
# Why a forwarder and not two libraries: the widget library shares the host's state (the
# running simulator, drawing, input), so splitting it would mean a second DLL reaching into
# the first's internals. The plug-in still imports each name from the DLL X-Plane's own
# import libraries name, and the loader resolves the forward to the one implementation.

# A DLL with no code whose every export (listed in the .def IN) forwards to TARGET_DLL.
function(zr_forwarder_dll name in target_dll)
  set(def ${CMAKE_BINARY_DIR}/sdk-forward/${name}.def)
  set(stub ${CMAKE_BINARY_DIR}/sdk-forward/${name}.c)
  add_custom_command(OUTPUT ${def}
    COMMAND ${CMAKE_COMMAND} -DIN=${in} -DOUT=${def}
            -DTARGET_DLL=${target_dll} -P ${PROJECT_SOURCE_DIR}/cmake/WindowsForwardDef.cmake
    DEPENDS ${in} ${PROJECT_SOURCE_DIR}/cmake/WindowsForwardDef.cmake
    COMMENT "Forwarding ${name}.dll to ${target_dll}.dll")
  file(WRITE ${stub} "/* ${name}.dll holds no code: every export forwards to ${target_dll}.dll. */\n"
                     "void zr_${name}_forwarder(void) {}\n")
  add_library(zr_${name} SHARED ${stub} ${def})
  set_target_properties(zr_${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
endfunction()

function(zr_windows_host target)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME XPLM_64 IMPORT_PREFIX lib)
  # The SDK functions carry __declspec(dllexport), which turns off ld's automatic export of
  # everything else; the tests need the host's C++ control API too. Symbols of the static
  # runtime stay inside (an exported _Unwind_Resume clashes with the test program's own).
  target_link_options(${target} PRIVATE -Wl,--export-all-symbols -Wl,--exclude-libs,ALL)

  zr_forwarder_dll(XPWidgets_64 ${PROJECT_SOURCE_DIR}/sdk/XPWidgets_64.def XPLM_64)
  # X-Plane's process has the system's opengl32.dll; here the plug-in's gl* calls must reach
  # the host's recorder instead (the wine runner prefers this DLL to wine's builtin one).
  zr_forwarder_dll(opengl32 ${PROJECT_SOURCE_DIR}/host/drawing/opengl32.def XPLM_64)
  # Built with the host so that every program linking the host finds the DLLs beside it.
  add_dependencies(${target} zr_XPWidgets_64 zr_opengl32)
endfunction()
