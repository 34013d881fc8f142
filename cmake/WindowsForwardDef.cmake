# cmake -DIN=<exports .def> -DOUT=<forwarder .def> -DTARGET_DLL=<dll name> -P WindowsForwardDef.cmake
#
# Turns an export list into one whose every name forwards to TARGET_DLL, keeping the LIBRARY
# line, so the forwarder cannot drift from the list the plug-in's import library is made from.

file(STRINGS ${IN} lines)
set(out "; Generated from ${IN}: every export forwards to ${TARGET_DLL}.dll\n")
set(in_exports FALSE)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^;")
    continue()
  elseif(line MATCHES "^LIBRARY")
    string(APPEND out "${line}\n")
  elseif(line STREQUAL "EXPORTS")
    string(APPEND out "EXPORTS\n")
    set(in_exports TRUE)
  elseif(in_exports AND line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)")
    string(APPEND out "    ${CMAKE_MATCH_1} = ${TARGET_DLL}.${CMAKE_MATCH_1}\n")
  endif()
endforeach()
file(WRITE ${OUT}.tmp "${out}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
