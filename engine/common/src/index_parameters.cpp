#include "common/index_parameters.h"

#include <algorithm>
#include <cstring>

#include "common/crc32.h"
#include "common/index_byte_order.h"
#include "common/varint.h"

namespace {

constexpr ULONG kValueBytes = 4;
// Values that a version-1 block stores before its text length.
constexpr ULONG kVersionOneValues = 29;
constexpr ULONG kLargestUnitBit = 32;

struct SectionChecksum {
  WORD id;
  ULONG parameter;
};

constexpr SectionChecksum kChecksums[] = {
    {SECTION_PARAMETERS, PARAM_CRC_PARAMETERS}, {SECTION_LEGACY, PARAM_CRC_LEGACY},
    {SECTION_GROUPS, PARAM_CRC_GROUPS},         {SECTION_ITEMS, PARAM_CRC_ITEMS},
    {SECTION_DOCUMENTS, PARAM_CRC_DOCUMENTS},   {SECTION_POSTINGS, PARAM_CRC_POSTINGS},
    {SECTION_WORDS, PARAM_CRC_WORDS},           {SECTION_WORD_BLOCKS, PARAM_CRC_WORD_BLOCKS},
    {SECTION_DELETED, PARAM_CRC_DELETED},       {SECTION_DELETED_EXTRA, PARAM_CRC_DELETED_EXTRA},
    {SECTION_RESERVED, PARAM_CRC_RESERVED},     {SECTION_STORED_STREAM, PARAM_CRC_STORED_STREAM},
};

// Reads `count` values from `*at` on, in the form of `version`, into values[first...].
bool ReadValues(const BYTE* bytes, ULONG size, BYTE version, ULONG first, ULONG count, ULONG* at,
                IndexParameterBlock* block) {
  for (ULONG value = first; value < first + count; ++value) {
    if (version == kIndexVersionOne) {
      if (!ReadVarint(bytes, size, at, version, &block->values[value])) return false;
      continue;
    }
    if (*at + kValueBytes > size) return false;
    block->values[value] = LoadLe32(bytes + *at);
    *at += kValueBytes;
  }
  return true;
}

void ReadText(const BYTE* bytes, ULONG size, BYTE version, ULONG at, IndexParameterBlock* block) {
  ULONG stored = block->values[PARAM_TEXT_LENGTH];
  if (stored > size - at) stored = 0;
  ULONG length = std::min(stored, kMaxIndexTextLength);
  std::memcpy(block->text.data(), bytes + at, length);
  block->values[PARAM_TEXT_LENGTH] = length;
  if (block->values[PARAM_SCRAMBLE] != 1) return;
  BYTE* text = block->text.data();
  if (version == kIndexVersionTwo) {
    // The key is the low byte of the length as stored.
    for (ULONG k = 0; k < length; ++k) text[k] ^= static_cast<BYTE>(stored);
  } else {
    ScrambleText(text, length, length);
  }
}

bool ConvertVersionOne(IndexParameterBlock* block) {
  ULONG bit = block->values[PARAM_UNIT_LEVEL];
  if (bit > kLargestUnitBit) return false;
  block->values[PARAM_UNIT_LEVEL] = bit == 0 ? 0 : ULONG{1} << (bit - 1);
  block->values[PARAM_DOCUMENT_RECORD_SIZE] = kVersionOneDocumentRecordSize;
  return true;
}

}  // namespace

ULONG ChecksumParameterOf(WORD id) {
  for (const SectionChecksum& checksum : kChecksums) {
    if (checksum.id == id) return checksum.parameter;
  }
  return 0;
}

void EncodeParameterBlock(const IndexParameterBlock& block, BYTE* bytes) {
  std::memset(bytes, 0, kParameterBlockSize);
  ULONG length = std::min(block.values[PARAM_TEXT_LENGTH], kMaxIndexTextLength);
  for (ULONG value = 0; value < PARAM_TEXT_LENGTH; ++value) {
    StoreLe32(bytes + std::size_t{value} * kValueBytes, block.values[value]);
  }
  StoreLe32(bytes + std::size_t{PARAM_TEXT_LENGTH} * kValueBytes, length);
  std::memcpy(bytes + kTextOffset, block.text.data(), length);
  if (block.values[PARAM_SCRAMBLE] == 1) ScrambleText(bytes + kTextOffset, length, length);
}

bool DecodeParameterBlock(const BYTE* bytes, ULONG size, BYTE version, IndexParameterBlock* block) {
  *block = IndexParameterBlock{};
  ULONG at = 0;
  if (!ReadValues(bytes, size, version, 0, kVersionOneValues, &at, block)) return false;
  if (version != kIndexVersionOne &&
      !ReadValues(bytes, size, version, kVersionOneValues, PARAM_TEXT_LENGTH - kVersionOneValues,
                  &at, block)) {
    return false;
  }
  if (!ReadValues(bytes, size, version, PARAM_TEXT_LENGTH, 1, &at, block)) return false;
  ReadText(bytes, size, version, at, block);
  return version != kIndexVersionOne || ConvertVersionOne(block);
}

ULONG ParameterBlockChecksum(const BYTE* bytes) {
  ULONG crc = Crc32Update(bytes, kChecksumSlotsOffset, Crc32Seed);
  constexpr std::array<BYTE, std::size_t{kChecksumParameterCount} * kValueBytes> kZeroSlots{};
  crc = Crc32Update(kZeroSlots.data(), kZeroSlots.size(), crc);
  ULONG after = kChecksumSlotsOffset + kZeroSlots.size();
  return Crc32Update(bytes + after, kParameterBlockSize - after, crc);
}

void StoreChecksumSlots(const std::array<ULONG, kChecksumParameterCount>& checksums, BYTE* bytes) {
  for (ULONG k = 0; k < kChecksumParameterCount; ++k) {
    StoreLe32(bytes + kChecksumSlotsOffset + std::size_t{k} * kValueBytes, checksums[k]);
  }
}

void ScrambleText(BYTE* /*bytes*/, ULONG /*count*/, ULONG /*length*/) {}
