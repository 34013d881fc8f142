# Writes the release zip from the Linux and the Windows build (`make package`):
#   cmake -DLINUX_BUILD=build/linux -DWINDOWS_BUILD=build/windows -DZIP=build/package/ZephraneRecorder.zip
#         -P cmake/Package.cmake
# Unpacked into X-Plane's Resources/plugins/ it gives
#   ZephraneRecorder/64/win.xpl, ZephraneRecorder/64/lin.xpl   the plug-in, as X-Plane loads it
#   ZephraneRecorder/INSTALL.txt                                how to install, how to use zrf
#   ZephraneRecorder/zrf, ZephraneRecorder/zrf.exe              the command-line tool
# Each build names its binaries in package-files.txt (written at configure time), so the zip
# holds exactly the files the suites tested.
cmake_minimum_required(VERSION 3.20)
foreach(var LINUX_BUILD WINDOWS_BUILD ZIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "Package.cmake needs -D${var}=...")
  endif()
endforeach()

function(zr_read_manifest build)
  set(manifest ${build}/package-files.txt)
  if(NOT EXISTS ${manifest})
    message(FATAL_ERROR "${manifest} is missing: build ${build} first (make linux windows)")
  endif()
  file(STRINGS ${manifest} lines)
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^([^=]+)=(.*)$" _ "${line}")
    if(NOT EXISTS "${CMAKE_MATCH_2}")
      message(FATAL_ERROR "${CMAKE_MATCH_1} is not built yet: ${CMAKE_MATCH_2}")
    endif()
    set(ZR_FILE_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  endforeach()
endfunction()
zr_read_manifest(${LINUX_BUILD})
zr_read_manifest(${WINDOWS_BUILD})

get_filename_component(zip ${ZIP} ABSOLUTE)
get_filename_component(out ${zip} DIRECTORY)
set(stage ${out}/stage)
file(REMOVE_RECURSE ${stage})
file(REMOVE ${zip})
set(folder ${stage}/ZephraneRecorder)
file(MAKE_DIRECTORY ${folder}/64)
file(COPY_FILE ${ZR_FILE_lin.xpl} ${folder}/64/lin.xpl)
file(COPY_FILE ${ZR_FILE_win.xpl} ${folder}/64/win.xpl)
file(COPY_FILE ${ZR_FILE_zrf} ${folder}/zrf)
file(COPY_FILE ${ZR_FILE_zrf.exe} ${folder}/zrf.exe)
file(CHMOD ${folder}/zrf PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/package/INSTALL.txt ${folder}/INSTALL.txt)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ZephraneRecorder
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not write ${zip}")
endif()
file(REMOVE_RECURSE ${stage})
message(STATUS "Wrote ${zip}")
