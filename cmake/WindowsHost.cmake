# The simulated X-Plane on Windows: the host library becomes XPLM_64.dll, and XPWidgets_64.dll
# is a forwarder whose every export points into XPLM_64.dll.
#
# Why a forwarder and not two libraries: the widget library shares the host's state (the
# running simulator, drawing, input), so splitting it would mean a second DLL reaching into
# the first's internals. The plug-in still imports each name from the DLL X-Plane's own
# import libraries name, and the loader resolves the forward to the one implementation.

function(zr_windows_host target)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME XPLM_64 IMPORT_PREFIX lib)
  # The SDK functions carry __declspec(dllexport), which turns off ld's automatic export of
  # everything else; the tests need the host's C++ control API too. Symbols of the static
  # runtime stay inside (an exported _Unwind_Resume clashes with the test program's own).
  target_link_options(${target} PRIVATE -Wl,--export-all-symbols -Wl,--exclude-libs,ALL)

  set(def ${CMAKE_BINARY_DIR}/sdk-forward/XPWidgets_64.def)
  set(stub ${CMAKE_BINARY_DIR}/sdk-forward/XPWidgets_64.c)
  add_custom_command(OUTPUT ${def}
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/sdk/XPWidgets_64.def -DOUT=${def}
            -DTARGET_DLL=XPLM_64 -P ${PROJECT_SOURCE_DIR}/cmake/WindowsForwardDef.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/sdk/XPWidgets_64.def ${PROJECT_SOURCE_DIR}/cmake/WindowsForwardDef.cmake
    COMMENT "Forwarding XPWidgets_64.dll to XPLM_64.dll")
  file(WRITE ${stub} "/* XPWidgets_64.dll holds no code: every export forwards to XPLM_64.dll. */\n"
                     "void zr_xpwidgets_forwarder(void) {}\n")
  add_library(zr_xpwidgets_64 SHARED ${stub} ${def})
  set_target_properties(zr_xpwidgets_64 PROPERTIES PREFIX "" OUTPUT_NAME XPWidgets_64)
  # Built with the host so that every program linking the host finds both DLLs beside it.
  add_dependencies(${target} zr_xpwidgets_64)
endfunction()
