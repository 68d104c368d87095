# tessary_module(NAME
#   SOURCES file...                       the module's sources
#   LINKS target...                       libraries it links (platform is always linked)
#   EXPORTS Name=ordinal...               exported entry points, by name and ordinal
#   REGISTRY_SCRIPT "{CLSID}" file        a registry script, resource type 32699 named "\"{CLSID}\""
#                                         (may be given more than once); the file is UTF-8 text,
#                                         one entry a line, stored as zero-terminated UTF-16
#   DESCRIPTION text                      the version information's FileDescription
#   VERSION a.b.c.d                       file and product version (default 2.1.0.0)
#   SELF_REGISTER                         adds "OLESelfRegister" to the version information and
#                                         registers the module into build/bin/registry after each build
#   MARKS name...                         further empty values in the version information's
#                                         language-neutral block, such as "OLEPreSelfRegister")
#
# Builds build/bin/NAME.dll: an ELF shared object that exports only the given
# names, carries the build's glue (DllMain hook, ordinal table) and keeps its
# resources in the ELF section ".tessary.rsrc".
#
# Sources compile with hidden visibility, so each exported function is defined
# with TESSARY_EXPORT (platform/module.h); the build fails when an EXPORTS name
# is missing from the linked module. The module's `DllMain` (extern "C", not
# exported) is found through a weak reference, which does not pull an object
# out of a static library: define it in a file the module links anyway (beside
# DllGetClassObject, say).

# Run as a script (cmake -P) after linking: checks that every export is there.
if(CMAKE_SCRIPT_MODE_FILE)
  execute_process(COMMAND ${NM} -D --defined-only ${MODULE} OUTPUT_VARIABLE symbols
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot list the exports of ${MODULE}")
  endif()
  foreach(export IN LISTS EXPORTS)
    if(NOT symbols MATCHES "[ \n]${export}(\n|$)")
      message(FATAL_ERROR "${MODULE} does not export ${export}: define it with TESSARY_EXPORT")
    endif()
  endforeach()
  return()
endif()

set(TESSARY_MODULE_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(tessary_module name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "SELF_REGISTER" "DESCRIPTION;VERSION;LANGUAGE"
                        "SOURCES;LINKS;EXPORTS;REGISTRY_SCRIPT;MARKS")
  if(NOT ARG_VERSION)
    set(ARG_VERSION 2.1.0.0)
  endif()
  set(glue ${CMAKE_CURRENT_BINARY_DIR}/${name}_glue.cpp)
  set(exports_map ${CMAKE_CURRENT_BINARY_DIR}/${name}_exports.map)

  set(rescomp_args --output ${glue} --module ${name} --version ${ARG_VERSION})
  if(ARG_DESCRIPTION)
    list(APPEND rescomp_args --description ${ARG_DESCRIPTION})
  endif()
  if(ARG_LANGUAGE)
    list(APPEND rescomp_args --language ${ARG_LANGUAGE})
  endif()
  if(ARG_SELF_REGISTER)
    list(APPEND rescomp_args --self-register)
  endif()
  foreach(mark IN LISTS ARG_MARKS)
    list(APPEND rescomp_args --mark ${mark})
  endforeach()

  set(export_names "")
  foreach(export IN LISTS ARG_EXPORTS)
    if(NOT export MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=([0-9]+)$")
      message(FATAL_ERROR "tessary_module(${name}): an export is Name=ordinal, not '${export}'")
    endif()
    list(APPEND export_names ${CMAKE_MATCH_1})
    list(APPEND rescomp_args --export ${export})
  endforeach()

  list(LENGTH ARG_REGISTRY_SCRIPT script_words)
  math(EXPR odd "${script_words} % 2")
  if(odd)
    message(FATAL_ERROR "tessary_module(${name}): REGISTRY_SCRIPT takes a class identifier and a file")
  endif()
  set(script_files "")
  set(index 0)
  while(index LESS script_words)
    math(EXPR file_index "${index} + 1")
    list(GET ARG_REGISTRY_SCRIPT ${index} clsid)
    list(GET ARG_REGISTRY_SCRIPT ${file_index} file)
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND script_files ${file})
    list(APPEND rescomp_args --script ${clsid} ${file})
    math(EXPR index "${index} + 2")
  endwhile()

  add_custom_command(OUTPUT ${glue} COMMAND rescomp ${rescomp_args}
                     DEPENDS rescomp ${script_files}
                     COMMENT "Compiling the resources of ${name}.dll" VERBATIM)

  # Only the entry points leave the module.
  list(JOIN export_names ";\n    " export_lines)
  if(export_names)
    set(global_part "  global:\n    ${export_lines};\n")
  else()
    set(global_part "")
  endif()
  file(GENERATE OUTPUT ${exports_map} CONTENT "{\n${global_part}  local:\n    *;\n};\n")

  add_library(${name} SHARED ${ARG_SOURCES} ${glue})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".dll"
                        LIBRARY_OUTPUT_DIRECTORY ${TESSARY_BIN_DIR} BUILD_RPATH "\$ORIGIN"
                        LINK_DEPENDS ${exports_map})
  target_link_libraries(${name} PRIVATE platform ${ARG_LINKS})
  # The link checks that the module needs nothing it does not link, except under clang's
  # sanitizers, whose runtime only the program that loads the module carries.
  set(no_undefined "LINKER:--no-undefined")
  if(TESSARY_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(no_undefined "")
  endif()
  target_link_options(${name} PRIVATE "LINKER:--version-script=${exports_map}"
                      ${no_undefined} "LINKER:--enable-new-dtags")

  if(export_names)
    add_custom_command(TARGET ${name} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DMODULE=$<TARGET_FILE:${name}>
                               "-DEXPORTS=${export_names}" -P ${TESSARY_MODULE_SCRIPT}
                       VERBATIM)
  endif()
  # The registrar registers the module after every link of it, in hidden mode
  # and naming the one file; the registry's file lock keeps parallel
  # registrations of several modules from losing entries.
  if(ARG_SELF_REGISTER)
    add_dependencies(${name} enlister)
    add_custom_command(TARGET ${name} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E env TESSARY_REGISTRY=${TESSARY_BIN_DIR}/registry
                               $<TARGET_FILE:enlister> HIDE $<TARGET_FILE:${name}>
                       COMMENT "Registering ${name}.dll" VERBATIM)
  endif()
endfunction()
