# Modules, resources, streams and the component runtime.
target_sources(
  platform
  PRIVATE ${CMAKE_CURRENT_LIST_DIR}/last_error.cpp
          ${CMAKE_CURRENT_LIST_DIR}/module_files.cpp
          ${CMAKE_CURRENT_LIST_DIR}/module_loader.cpp
          ${CMAKE_CURRENT_LIST_DIR}/resource_section.cpp
          ${CMAKE_CURRENT_LIST_DIR}/resources.cpp
          ${CMAKE_CURRENT_LIST_DIR}/elf_section.cpp
          ${CMAKE_CURRENT_LIST_DIR}/version_info.cpp
          ${CMAKE_CURRENT_LIST_DIR}/stream_base.cpp
          ${CMAKE_CURRENT_LIST_DIR}/memory_stream.cpp
          ${CMAKE_CURRENT_LIST_DIR}/file_stream.cpp
          ${CMAKE_CURRENT_LIST_DIR}/task_allocator.cpp
          ${CMAKE_CURRENT_LIST_DIR}/guid_text.cpp
          ${CMAKE_CURRENT_LIST_DIR}/class_registry.cpp
          ${CMAKE_CURRENT_LIST_DIR}/com_runtime.cpp
          ${CMAKE_CURRENT_LIST_DIR}/profile_file.cpp
          ${CMAKE_CURRENT_LIST_DIR}/directory_search.cpp
          ${CMAKE_CURRENT_LIST_DIR}/file_operations.cpp)
# The platform library is what modules link against: its functions are its
# exports, while the modules themselves stay hidden but for their entry points.
target_compile_options(platform PRIVATE -fvisibility=default)
