// What the platform keeps of each module it knows: loaded through
// LoadLibraryA, or announced by its glue when the dynamic linker mapped it.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "file_names.h"
#include "platform/module.h"
#include "resource_section.h"

struct ResourceRecord {
  resource_section::ResourceEntry entry;
  const unsigned char* data = nullptr;
};

struct ModuleRecord {
  std::string path;                              // canonical, without links
  void* handle = nullptr;                        // held while loadCount > 0
  unsigned loadCount = 0;                        // LoadLibraryA calls not yet freed
  const ModuleDescriptor* descriptor = nullptr;  // null for a library without glue
  bool attachRefused = false;                    // its DllMain answered FALSE
  std::vector<ResourceRecord> resources;
};

namespace module_records {

// Guards every record; recursive, since a DllMain may load other modules.
std::recursive_mutex& Lock();
// The record if it is still alive, else null (callers hold the lock).
ModuleRecord* Live(HMODULE module);

}  // namespace module_records
