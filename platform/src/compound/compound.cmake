# The compound-file reader: a library of its own over libgsf, which the platform library loads
# with dlopen the first time a compound file is opened.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GSF REQUIRED IMPORTED_TARGET libgsf-1)

add_library(platform_compound SHARED
  ${CMAKE_CURRENT_LIST_DIR}/open_compound_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/infile_storage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/element_enumerator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/element_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_stream.cpp)
set_target_properties(platform_compound PROPERTIES OUTPUT_NAME tessary-compound)
target_link_libraries(platform_compound PRIVATE platform PkgConfig::GSF)

target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../compound_loader.cpp)
