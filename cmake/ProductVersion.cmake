# ZR_PRODUCT_VERSION: the recorder's version as the plug-in itself states it (kRecorderVersion
# in src/text/ProductText.h, "v2.50" gives 2.50), for project() and the release zip's name.
# Read, never repeated, so the zip and the plug-in cannot disagree.
set(ZR_PRODUCT_TEXT ${CMAKE_CURRENT_LIST_DIR}/../src/text/ProductText.h)
file(STRINGS ${ZR_PRODUCT_TEXT} zr_version_line REGEX "kRecorderVersion\\[\\]")
if(NOT zr_version_line MATCHES "\"v([0-9]+(\\.[0-9]+)*)\"")
  message(FATAL_ERROR "no version \"vN.NN\" in the kRecorderVersion line of ${ZR_PRODUCT_TEXT}")
endif()
set(ZR_PRODUCT_VERSION ${CMAKE_MATCH_1})
