# add_xplane_plugin(<target> <plugin-folder-name> SOURCES ...)
#
# Builds an X-Plane fat plug-in: <build>/<plugin-folder-name>/64/lin.xpl on Linux and
# .../64/win.xpl on Windows. Only the five XPlugin* entry points leave the binary; every
# XPLM/XP symbol is left for X-Plane (or the simulated host) to provide.

include(${CMAKE_CURRENT_LIST_DIR}/GlibcFloor.cmake)

# The SDK target xplane_sdk (sdk/CMakeLists.txt) carries the platform and API macros.

if(XPLANE_SDK_DIR AND NOT EXISTS ${XPLANE_SDK_DIR}/CHeaders/XPLM/XPLMDefs.h)
  message(FATAL_ERROR "XPLANE_SDK_DIR=${XPLANE_SDK_DIR} holds no CHeaders/XPLM/XPLMDefs.h: "
                      "give the folder of the SDK download that contains CHeaders/")
endif()

function(zr_use_sdk target)
  target_link_libraries(${target} PRIVATE xplane_sdk)
  if(XPLANE_SDK_DIR)
    target_compile_definitions(${target} PRIVATE ZR_GENUINE_SDK=1)
    # System headers: the SDK's own `#if XPLM` and `#if XPWIDGETS` read names only the
    # simulator's side defines, and -Wundef must not warn about code that is not ours.
    target_include_directories(${target} SYSTEM PRIVATE
      ${XPLANE_SDK_DIR}/CHeaders/XPLM ${XPLANE_SDK_DIR}/CHeaders/Widgets)
  endif()
endfunction()

function(add_xplane_plugin target folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;INCLUDE_DIRS" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${ARG_INCLUDE_DIRS})
  zr_use_sdk(${target})
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX ".xpl"
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${folder}/64
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${folder}/64)
  if(WIN32)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME win)
    zr_windows_sdk_import_libraries(${target})
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  else()
    set_target_properties(${target} PROPERTIES OUTPUT_NAME lin)
    target_link_options(${target} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/plugin-exports.map)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/plugin-exports.map)
    zr_plugin_for_old_glibc(${target})
  endif()
endfunction()

# Windows: import libraries for XPLM_64.dll and XPWidgets_64.dll are made at build time from
# the project's own export lists, so no SDK library is ever needed.
function(zr_windows_sdk_import_libraries target)
  set(dir ${CMAKE_BINARY_DIR}/sdk-import)
  foreach(lib XPLM_64 XPWidgets_64)
    if(NOT TARGET zr_import_${lib})
      add_custom_command(OUTPUT ${dir}/lib${lib}.a
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${ZR_DLLTOOL} -d ${PROJECT_SOURCE_DIR}/sdk/${lib}.def -D ${lib}.dll -l ${dir}/lib${lib}.a
        DEPENDS ${PROJECT_SOURCE_DIR}/sdk/${lib}.def)
      add_custom_target(zr_import_${lib} DEPENDS ${dir}/lib${lib}.a)
    endif()
    add_dependencies(${target} zr_import_${lib})
    target_link_libraries(${target} PRIVATE ${dir}/lib${lib}.a)
  endforeach()
endfunction()
