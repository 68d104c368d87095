// Where a reader finds each section of an index, by role. Versions differ in where they keep
// them:
//
//   version 4   every section by its own id
//   version 2   as version 4 without section 8: the word-list block index is the last
//               PARAM_WORD_BLOCKS_SIZE bytes of section 7; section 20 is looked for in slot 8
//   version 1   postings in id 7, the word list in id 6, the block index in id 2; section 20
//               is looked for in slot 8 and its size becomes PARAM_DELETED_SIZE
//
// Sections 21, 31 and 40 exist in version-4 files only.
#pragma once

#include <array>

#include "common/index_header.h"
#include "common/index_parameters.h"

enum SectionRole : ULONG {
  ROLE_PARAMETERS,
  ROLE_LEGACY,
  ROLE_GROUPS,
  ROLE_ITEMS,
  ROLE_DOCUMENTS,
  ROLE_POSTINGS,
  ROLE_WORDS,
  ROLE_WORD_BLOCKS,
  ROLE_DELETED,
  ROLE_DELETED_EXTRA,
  ROLE_RESERVED,
  ROLE_STORED_STREAM,
};
inline constexpr ULONG kSectionRoleCount = 12;

struct SectionExtent {
  ULONG size = 0;
  ULONG offset = 0;
};

using SectionRoles = std::array<SectionExtent, kSectionRoleCount>;

// The extents of every role in a file of `version`. Adjusts `block` as the version asks
// (PARAM_DELETED_SIZE in version 1). False when a section would end past 32 bits or a
// version-2 block index is larger than the word list that holds it.
bool ResolveSectionRoles(const IndexDirectory& directory, BYTE version, IndexParameterBlock* block,
                         SectionRoles* roles);
