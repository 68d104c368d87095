// What the index writer is given and what the header reader hands back.
//
// IndexWriteDescriptor: the caller zeroes it, sets the sizes of sections 2, 3, 4, 6, 7, 8, 20,
// 21, 32, 33, 34 and 40 and the parameter values; the writer fills in every offset, the sizes
// of sections 1 and 5, and the checksums.
//
// IndexDescriptor: the directory by slot, every section by its role (as the file's version
// places it), the format version, the parameter values and the index text.
#pragma once

#include <array>

#include "common/index_header.h"
#include "common/index_parameters.h"
#include "common/index_sections.h"

struct SectionPlacement {
  ULONG size = 0;
  ULONG offset = 0;
  ULONG checksum = 0;
};

// Sections 32, 33 and 34, which carry no checksum.
inline constexpr ULONG kUncheckedSectionCount = 3;

struct IndexWriteDescriptor {
  SectionPlacement header;
  SectionPlacement directory;
  // Sections 1, 2, 3, 4, 5, 6, 7, 8, 20, 21, 31 and 40, indexed by their role.
  std::array<SectionPlacement, kSectionRoleCount> sections{};
  // Sections 32, 33 and 34.
  std::array<SectionExtent, kUncheckedSectionCount> unchecked{};
  std::array<ULONG, kParameterCount> values{};
  // values[PARAM_TEXT_LENGTH] bytes are meaningful.
  std::array<BYTE, kMaxIndexTextLength> text{};

  SectionPlacement& Section(SectionRole role) { return sections[role]; }
  const SectionPlacement& Section(SectionRole role) const { return sections[role]; }
};

struct IndexDescriptor {
  // Entries by directory slot; slot 0 stays empty.
  IndexDirectory directory;
  SectionRoles roles{};
  ULONG version = 0;
  // Values 0 to 49 and, as value 50, the text length.
  std::array<ULONG, kParameterCount> values{};
  // The text, at most 200 bytes, zero-terminated.
  std::array<char, kMaxIndexTextLength + 1> text{};

  const SectionExtent& Role(SectionRole role) const { return roles[role]; }
  ULONG Value(IndexParameter parameter) const { return values[parameter]; }
};
