#include "common/index_sections.h"

namespace {

// Slot 8 is where versions 1 and 2 keep section 20.
constexpr ULONG kLegacyDeletedSlot = 8;

struct RoleSource {
  SectionRole role;
  WORD id;
};

// Current-version roles by section id.
constexpr RoleSource kCurrentRoles[] = {
    {ROLE_PARAMETERS, SECTION_PARAMETERS}, {ROLE_LEGACY, SECTION_LEGACY},
    {ROLE_GROUPS, SECTION_GROUPS},         {ROLE_ITEMS, SECTION_ITEMS},
    {ROLE_DOCUMENTS, SECTION_DOCUMENTS},   {ROLE_POSTINGS, SECTION_POSTINGS},
    {ROLE_WORDS, SECTION_WORDS},           {ROLE_WORD_BLOCKS, SECTION_WORD_BLOCKS},
    {ROLE_DELETED, SECTION_DELETED},       {ROLE_DELETED_EXTRA, SECTION_DELETED_EXTRA},
    {ROLE_RESERVED, SECTION_RESERVED},     {ROLE_STORED_STREAM, SECTION_STORED_STREAM},
};

// Version 1 swaps the word list and the postings and keeps the block index in id 2.
constexpr RoleSource kVersionOneRoles[] = {
    {ROLE_PARAMETERS, SECTION_PARAMETERS}, {ROLE_GROUPS, SECTION_GROUPS},
    {ROLE_ITEMS, SECTION_ITEMS},           {ROLE_DOCUMENTS, SECTION_DOCUMENTS},
    {ROLE_POSTINGS, SECTION_WORDS},        {ROLE_WORDS, SECTION_POSTINGS},
    {ROLE_WORD_BLOCKS, SECTION_LEGACY},    {ROLE_DELETED, SECTION_DELETED},
};

// Version 2 has no section 8, 21, 31 or 40.
constexpr RoleSource kVersionTwoRoles[] = {
    {ROLE_PARAMETERS, SECTION_PARAMETERS}, {ROLE_LEGACY, SECTION_LEGACY},
    {ROLE_GROUPS, SECTION_GROUPS},         {ROLE_ITEMS, SECTION_ITEMS},
    {ROLE_DOCUMENTS, SECTION_DOCUMENTS},   {ROLE_POSTINGS, SECTION_POSTINGS},
    {ROLE_WORDS, SECTION_WORDS},           {ROLE_DELETED, SECTION_DELETED},
};

ULONG ExpectedSlot(WORD id, BYTE version) {
  if (id == SECTION_DELETED && version != kIndexVersionCurrent) return kLegacyDeletedSlot;
  return ExpectedSectionSlot(id);
}

template <std::size_t N>
void FindRoles(const IndexDirectory& directory, BYTE version, const RoleSource (&sources)[N],
               SectionRoles* roles) {
  for (const RoleSource& source : sources) {
    IndexDirectoryEntry entry = FindSection(directory, source.id, ExpectedSlot(source.id, version));
    (*roles)[source.role] = {entry.size, entry.offset};
  }
}

// The block index of a version-2 file is the tail of its word list.
bool SplitWordBlocks(ULONG blockIndexSize, SectionRoles* roles) {
  SectionExtent& words = (*roles)[ROLE_WORDS];
  if (blockIndexSize > words.size) return false;
  words.size -= blockIndexSize;
  (*roles)[ROLE_WORD_BLOCKS] = {blockIndexSize, words.offset + words.size};
  return true;
}

bool EndsWithin32Bits(const SectionRoles& roles) {
  for (const SectionExtent& extent : roles) {
    if (std::uint64_t{extent.offset} + extent.size > UINT32_MAX) return false;
  }
  return true;
}

}  // namespace

bool ResolveSectionRoles(const IndexDirectory& directory, BYTE version, IndexParameterBlock* block,
                         SectionRoles* roles) {
  *roles = SectionRoles{};
  if (version == kIndexVersionOne) {
    FindRoles(directory, version, kVersionOneRoles, roles);
    block->values[PARAM_DELETED_SIZE] = (*roles)[ROLE_DELETED].size;
  } else if (version == kIndexVersionTwo) {
    FindRoles(directory, version, kVersionTwoRoles, roles);
    if (!EndsWithin32Bits(*roles)) return false;
    if (!SplitWordBlocks(block->values[PARAM_WORD_BLOCKS_SIZE], roles)) return false;
  } else {
    FindRoles(directory, version, kCurrentRoles, roles);
  }
  return EndsWithin32Bits(*roles);
}
