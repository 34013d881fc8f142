# Writes the release zip from the Linux and the Windows build (`make package`, and the package
# fixture of the Linux build's checks):
#   cmake -DLINUX_BUILD=build/linux -DWINDOWS_BUILD=build/windows -DOUT=build/package -P cmake/Package.cmake
# OUT/ZephraneRecorder-<version>.zip, unpacked into X-Plane's Resources/plugins/, gives
#   ZephraneRecorder/64/win.xpl, 64/lin.xpl   the plug-in, as X-Plane loads it
#   ZephraneRecorder/zrf, zrf.exe             the command-line tool
#   ZephraneRecorder/INSTALL.txt              how to install and use it
#   ZephraneRecorder/CHANGELOG.txt            what changed in this version
#   ZephraneRecorder/LICENSE.txt              the project's licence
#   ZephraneRecorder/NOTICES.txt              the licences of what the binaries contain
# The text files have Windows line ends, so they open in Notepad. The binaries are the ones the
# suites tested (each build names them in package-files.txt), stripped; their debug
# information stays in OUT/debug/<name>.debug, to which each is linked by its debug link.
cmake_minimum_required(VERSION 3.20)
foreach(var LINUX_BUILD WINDOWS_BUILD OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "Package.cmake needs -D${var}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/ProductVersion.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/package/Notices.cmake)
set(repo ${CMAKE_CURRENT_LIST_DIR}/..)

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
find_program(ZR_LINUX_OBJCOPY objcopy REQUIRED)
find_program(ZR_WINDOWS_OBJCOPY x86_64-w64-mingw32-objcopy REQUIRED)

get_filename_component(out ${OUT} ABSOLUTE)
set(zip ${out}/ZephraneRecorder-${ZR_PRODUCT_VERSION}.zip)
set(stage ${out}/stage)
set(debug ${out}/debug)
file(REMOVE_RECURSE ${stage} ${debug})
file(GLOB old_zips ${out}/ZephraneRecorder*.zip)
if(old_zips)
  file(REMOVE ${old_zips})
endif()
set(folder ${stage}/ZephraneRecorder)
file(MAKE_DIRECTORY ${folder}/64 ${debug})

# zr_ship(NAME PLACE OBJCOPY): the tested binary NAME, stripped, at PLACE in the folder.
function(zr_ship name place objcopy)
  execute_process(COMMAND ${repo}/cmake/package/strip-binary.sh ${objcopy}
                    ${ZR_FILE_${name}} ${folder}/${place} ${debug}/${name}.debug
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not strip ${ZR_FILE_${name}}")
  endif()
endfunction()
zr_ship(lin.xpl 64/lin.xpl ${ZR_LINUX_OBJCOPY})
zr_ship(zrf zrf ${ZR_LINUX_OBJCOPY})
zr_ship(win.xpl 64/win.xpl ${ZR_WINDOWS_OBJCOPY})
zr_ship(zrf.exe zrf.exe ${ZR_WINDOWS_OBJCOPY})
file(CHMOD ${folder}/zrf PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# zr_text(NAME CONTENT): a text file of the folder, with Windows line ends.
function(zr_text name content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${folder}/${name} "${content}")
endfunction()

file(READ ${repo}/cmake/package/INSTALL.txt install)
zr_text(INSTALL.txt "${install}")
file(READ ${repo}/LICENSE license)
zr_text(LICENSE.txt "${license}")

# This version's section of CHANGELOG.md: from its "## <version>" heading to the next heading.
file(READ ${repo}/CHANGELOG.md changelog)
string(FIND "\n${changelog}" "\n## ${ZR_PRODUCT_VERSION} " begin)
if(begin EQUAL -1)
  message(FATAL_ERROR "CHANGELOG.md has no section \"## ${ZR_PRODUCT_VERSION} ...\": say what this version changes first")
endif()
string(SUBSTRING "${changelog}" ${begin} -1 section)
string(FIND "${section}" "\n## " next)
if(NOT next EQUAL -1)
  string(SUBSTRING "${section}" 0 ${next} section)
endif()
string(STRIP "${section}" section)
zr_text(CHANGELOG.txt "Zephrane Recorder: what changed in this version\n\n${section}\n")

zr_notices(notices)
zr_text(NOTICES.txt "${notices}")

execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ZephraneRecorder
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not write ${zip}")
endif()
file(REMOVE_RECURSE ${stage})
message(STATUS "Wrote ${zip}; debug information in ${debug}")
