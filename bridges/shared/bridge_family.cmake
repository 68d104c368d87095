# tessary_bridge_family(FAMILY name
#   SOURCES file...        the family's algorithm, compiled once into a static library
#   JRI_SOURCES file...    the thin JRI adapter of NAMEjri.dll
#   RNI_SOURCES file...    the thin RNI adapter of NAMErni.dll
#   JRI_EXPORTS name...    the JRI library's entry points (natives, stubs, binders)
#   RNI_EXPORTS name...    the RNI library's natives; RNIGetCompatibleVersion is added
#                          (bridges_rni defines it once for every RNI library)
#   LINKS target...        what the algorithm links
#   DESCRIPTION text)
#
# Exports are numbered in the order given.
function(tessary_bridge_family)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "FAMILY;DESCRIPTION"
                        "SOURCES;JRI_SOURCES;RNI_SOURCES;JRI_EXPORTS;RNI_EXPORTS;LINKS")
  set(service bridge_${ARG_FAMILY}_service)
  add_library(${service} STATIC ${ARG_SOURCES})
  target_include_directories(${service} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${service} PUBLIC bridges_common ${ARG_LINKS})

  foreach(flavour jri rni)
    string(TOUPPER ${flavour} upper)
    set(names ${ARG_${upper}_EXPORTS})
    if(flavour STREQUAL "rni")
      list(APPEND names RNIGetCompatibleVersion)
    endif()
    set(exports "")
    set(ordinal 1)
    foreach(name IN LISTS names)
      list(APPEND exports ${name}=${ordinal})
      math(EXPR ordinal "${ordinal} + 1")
    endforeach()
    tessary_module(${ARG_FAMILY}${flavour}
      SOURCES ${ARG_${upper}_SOURCES}
      LINKS ${service} bridges_${flavour}
      EXPORTS ${exports}
      DESCRIPTION "${ARG_DESCRIPTION} (${upper})")
  endforeach()
endfunction()
