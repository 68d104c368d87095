// Reads one section of an ELF64 little-endian file without loading it.
#pragma once

#include <optional>
#include <string>

// The bytes of the section named `name`; none when the file is missing,
// short, damaged, not such an ELF file, or has no such section.
std::optional<std::string> ReadElfSection(const std::string& path, const std::string& name);
