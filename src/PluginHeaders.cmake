# The plug-in's own headers as an INTERFACE target, for the unit suites and the fuzzers that
# compile a few of its sources. Included by src/CMakeLists.txt and by the fuzz project, so
# only src/ decides what is on the plug-in's include path.
if(NOT TARGET zr_plugin_headers)
  add_library(zr_plugin_headers INTERFACE)
  target_include_directories(zr_plugin_headers INTERFACE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(zr_plugin_headers INTERFACE xplane_sdk)
endif()
