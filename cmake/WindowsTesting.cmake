# Windows cross-build: the host DLLs and test programs, run under wine by ctest.
# Included from the top CMakeLists.txt after enable_testing(), before host/ and tests/.

include(${CMAKE_CURRENT_LIST_DIR}/WindowsHost.cmake)

# Programs and the host DLLs side by side, so Windows' loader finds XPLM_64.dll and
# XPWidgets_64.dll in the program's folder. The plug-in keeps its own fat-plug-in folder.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# The static runtime everywhere: wine then needs no mingw DLLs (libstdc++-6, libgcc_s_seh-1,
# libwinpthread-1), exactly like the plug-in X-Plane loads.
add_link_options(-static -static-libgcc -static-libstdc++)

# googletest from the Debian source package, built with this toolchain. The targets get the
# names FindGTest gives on Linux (GTest::gtest, GTest::gtest_main, GTest::gmock...), and a
# find_package(GTest) in tests/ finds them.
set(ZR_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "googletest sources to cross-build")
if(NOT TARGET gtest)
  if(NOT EXISTS ${ZR_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No googletest sources in ${ZR_GOOGLETEST_SOURCE}: install the package googletest")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${ZR_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
    # Third-party code: its own #if tests are not ours to keep -Wundef-clean, and its headers
    # are system headers to us, as the Linux package's are.
    target_compile_options(${lib} PRIVATE -Wno-undef)
    get_target_property(zr_gtest_includes ${lib} INTERFACE_INCLUDE_DIRECTORIES)
    set_target_properties(${lib} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${zr_gtest_includes}")
  endforeach()
endif()
set(zr_find_dir ${CMAKE_BINARY_DIR}/zr-find-modules)
file(WRITE ${zr_find_dir}/FindGTest.cmake
  "# The cross-built googletest targets exist already (cmake/WindowsTesting.cmake).\n"
  "set(GTest_FOUND TRUE)\nset(GTEST_FOUND TRUE)\n"
  "set(GTEST_LIBRARIES GTest::gtest)\nset(GTEST_MAIN_LIBRARIES GTest::gtest_main)\n"
  "set(GTEST_BOTH_LIBRARIES GTest::gtest GTest::gtest_main)\n")
list(PREPEND CMAKE_MODULE_PATH ${zr_find_dir})

# One wine prefix per build folder. The setup test makes it before any suite runs (the
# runner also creates it under a lock, so a suite run on its own works too); the cleanup test
# stops the prefix's wineserver once every other test has finished.
set(ZR_WINE_RUN ${CMAKE_CROSSCOMPILING_EMULATOR})
add_test(NAME wine_prefix COMMAND ${ZR_WINE_RUN} --init)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine)
add_test(NAME wine_server_stop COMMAND ${ZR_WINE_RUN} --stop)
set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine)

# Tests live in many folders, and a test's properties can only be set where it is defined, so
# the stop test is ordered after all of them by name once the whole tree is configured.
function(zr_collect_tests dir out)
  get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    zr_collect_tests(${sub} more)
    list(APPEND tests ${more})
  endforeach()
  set(${out} ${tests} PARENT_SCOPE)
endfunction()
function(zr_order_wine_tests)
  zr_collect_tests(${PROJECT_SOURCE_DIR} tests)
  list(REMOVE_ITEM tests wine_prefix wine_server_stop)
  set_tests_properties(wine_server_stop PROPERTIES DEPENDS "${tests}")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL zr_order_wine_tests)

# Suites in this folder tree use this to run under wine as one whole-program test: discovering
# gtest cases runs the program at build time, which under wine costs a wine start per suite.
function(zr_add_wine_suite target)
  add_test(NAME ${target} COMMAND ${target} ${ARGN})
  set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED wine)
endfunction()
