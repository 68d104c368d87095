/*
 * Fills a MorTables from an open data file: fixed-size blocks come first, and the counts and
 * offsets decoded from them drive the reads of the variable-sized tables. The reading helpers
 * share one TableReader over the file's own position, and a read at offset 0 continues where the
 * previous one stopped, so the order of calls in MorLoadTables mirrors the file layout. A failure
 * travels up through LXM_TRY at once and leaves the tables partly filled. Once the reads are done,
 * two passes over memory derive the character maps and the fixed letter codes.
 */
#include "mor_loader.h"

#include <cstring>

#include "text_conversion.h"

namespace {

using mor::Load16;
using mor::Load32;

// Capability flags returned by LXM_RQ_OPEN.
constexpr std::uint32_t kCapabilityBase = 0x100;
// No two capability values share a bit, so each can be or-ed in independently of the others, even
// those that carry several bits.
constexpr std::uint32_t kCapabilityLinkedEntries = 0x80;
constexpr std::uint32_t kCapabilityEndings = 0x410000;
constexpr std::uint32_t kCapabilityAnalysis = 0x32007F;
constexpr std::uint32_t kCapabilitySpellingPairs = 0x80000;
constexpr std::uint32_t kCapabilityDerivation = 0x200;

// Languages that have every analysis whatever their format.
constexpr std::uint16_t kAnalysedLanguages[] = {
    LxmLetterPair('D', 'E'), LxmLetterPair('E', 'N'), LxmLetterPair('E', 'S'),
    LxmLetterPair('F', 'R'), LxmLetterPair('N', 'L'), LxmLetterPair('I', 'T'),
};

// Countries whose dialect is fixed when the file names neither of its own.
struct CountryDialect {
  std::uint16_t country;
  std::uint16_t dialect;
};
constexpr CountryDialect kCountryDialects[] = {
    {LxmLetterPair('O', 'Z'), mor::kDialectBoth},
    {LxmLetterPair('C', 'E'), mor::kDialectSecond},
    {LxmLetterPair('N', 'L'), mor::kDialectFirst},
};

// The file and the position of the reads that follow one another.
class TableReader {
 public:
  // Holds only a reference: the position lives in the file record, which must outlive the reader,
  // and a seek made elsewhere on the same record changes where the next sequential read starts.
  explicit TableReader(LxmFileRecord& file) : file_(file) {}

  // `size` bytes at `offset` (0: where the last read ended) into a new allocation.
  std::uint16_t Read(std::uint32_t offset, std::size_t size, LxmBytes& table) {
    // Emptying the table first means a refused size leaves no earlier contents behind. If the read
    // itself fails, the table keeps its full-sized buffer, so callers must go by the status and
    // not by whether the table holds something.
    table.Reset();
    // Checked before allocating, so a damaged count ends as a read error instead of a huge
    // allocation.
    if (size > mor::kMaxTableBytes) return LXM_ST_READ_ERROR;
    table = LxmBytes::Allocate(size);
    if (!table) return LXM_ST_NO_MEMORY;
    return ReadInto(offset, table.data(), size);
  }

  std::uint16_t ReadInto(std::uint32_t offset, std::uint8_t* buffer, std::size_t size) {
    // A stored offset of 0 cannot mean the start of the file here, since it suppresses the seek.
    // The opposite case is useful too: a nonzero offset with size 0 only moves the position, and
    // the buffer may then be null.
    if (offset != 0 && LxmSeekTo(file_, offset, LXM_SEEK_START) != offset) {
      return LXM_ST_READ_ERROR;
    }
    if (size != 0 && LxmReadBytes(file_, buffer, size) != size) return LXM_ST_READ_ERROR;
    return LXM_ST_OK;
  }

  // A u16 size at the current position and that many bytes.
  std::uint16_t ReadCounted(LxmBytes& table) {
    std::uint8_t size[2];
    if (const std::uint16_t status = ReadInto(0, size, sizeof size)) return status;
    // Offset 0 keeps this read directly behind the size word just consumed.
    return Read(0, Load16(size), table);
  }

  // `value` is assigned only when both bytes were read.
  std::uint16_t ReadWord(std::uint16_t& value) {
    std::uint8_t bytes[2];
    if (const std::uint16_t status = ReadInto(0, bytes, sizeof bytes)) return status;
    value = Load16(bytes);
    return LXM_ST_OK;
  }

  // Lets ReadTagMasks compare where sequential reading has arrived with an offset stored in the
  // file.
  std::int64_t Position() { return LxmTellPosition(file_); }

 private:
  LxmFileRecord& file_;
};

// Relies on LXM_ST_OK being zero, as any other status returns from the enclosing function. The
// expression is evaluated once, and the do-while makes the macro a single statement that can
// follow an `if` without braces.
#define LXM_TRY(expression)                                         \
  do {                                                              \
    if (const std::uint16_t status_ = (expression)) return status_; \
  } while (false)

// One matching byte is enough; a file is refused only when both kind bytes differ from their
// expected values.
bool KindIsSpeller(const std::array<std::uint8_t, mor::language::kSize>& block) {
  return block[mor::language::kKind1Offset] == mor::language::kKind1 ||
         block[mor::language::kKind2Offset] == mor::language::kKind2;
}

// The language block must already be loaded. The file's own two countries take precedence over the
// fixed list: a request for 'NL' yields kDialectSecond if the file names 'NL' as its second
// country, although the list says kDialectFirst. An unknown country selects both dialects instead
// of failing.
std::uint16_t DialectMaskOf(std::uint16_t requested, const MorTables& tables) {
  if (requested == mor::kDialectBoth) return mor::kDialectBoth;
  if (requested == Load16(&tables.language[mor::language::kCountry1Offset])) {
    return mor::kDialectFirst;
  }
  if (requested == Load16(&tables.language[mor::language::kCountry2Offset])) {
    return mor::kDialectSecond;
  }
  for (const CountryDialect& entry : kCountryDialects) {
    if (entry.country == requested) return entry.dialect;
  }
  return mor::kDialectBoth;
}

// Decodes from memory only and moves no file position. The raw directory stays in use afterwards,
// because later steps take further offsets and sizes straight from it.
void ReadDirectory(MorTables& tables) {
  const std::uint8_t* d = tables.directory.data();
  namespace dir = mor::directory;
  tables.characterSet = d[dir::kCharacterSetOffset];
  tables.recordTableOffset = Load32(d + dir::kRecordTableOffset);
  tables.recordCount = Load16(d + dir::kRecordCountOffset);
  tables.recordsInMemory = Load16(d + dir::kRecordsInMemoryOffset);
  tables.caseMaskBase = Load32(d + dir::kCaseMaskBaseOffset);
  tables.letterCount = Load16(d + dir::kLetterCountOffset);
  tables.auxOffset[0] = Load32(d + dir::kAux1Offset);
  tables.auxSize[0] = Load16(d + dir::kAux1SizeOffset);
  tables.auxOffset[1] = Load32(d + dir::kAux2Offset);
  tables.auxSize[1] = Load16(d + dir::kAux2SizeOffset);
  tables.format = d[dir::kFormatOffset];
  // Any format other than the short one counts as long. The flag later decides how large the
  // ending block is and which link bounds are read, so it must be set before those blocks are
  // handled.
  tables.longFormat = tables.format != mor::kShortFormat;
}

std::uint16_t ReadAlphabetAndRecords(TableReader& reader, MorTables& tables) {
  const std::uint8_t* d = tables.directory.data();
  const std::uint16_t alphabetSize = Load16(d + mor::directory::kAlphabetSizeOffset);
  // The size is in bytes and must be a whole number of entries, because later code divides it to
  // get the letter count. With 4-byte entries, 104 bytes give 26 letters, while 106 bytes are
  // refused.
  if (alphabetSize % mor::alphabet::kEntrySize != 0) return LXM_ST_READ_ERROR;
  if (alphabetSize != 0) {
    LXM_TRY(
        reader.Read(Load32(d + mor::directory::kAlphabetOffset), alphabetSize, tables.alphabet));
  }
  // The records kept in memory are the leading part of the table, so there cannot be more of them
  // than the table holds.
  if (tables.recordsInMemory > tables.recordCount) return LXM_ST_READ_ERROR;
  if (tables.recordsInMemory > 0) {
    LXM_TRY(reader.Read(tables.recordTableOffset,
                        std::size_t{tables.recordsInMemory} * mor::record::kSize, tables.records));
  }
  return LXM_ST_OK;
}

// A run of counted blocks ended by a size of 0xFFFF.
std::uint16_t ReadSpellingRun(TableReader& reader, std::vector<LxmBytes>& run) {
  for (;;) {
    std::uint16_t size = 0;
    LXM_TRY(reader.ReadWord(size));
    // The end mark is tested before the limits: it would otherwise be judged as a block size, and
    // a run of exactly kMaxRunBlocks blocks followed by the mark would be refused.
    if (size == mor::letter_class::kRunEnd) return LXM_ST_OK;
    if (run.size() == mor::letter_class::kMaxRunBlocks ||
        size > mor::letter_class::kMaxBlockBytes) {
      return LXM_ST_READ_ERROR;
    }
    LxmBytes block;
    LXM_TRY(reader.Read(0, size, block));
    run.push_back(std::move(block));
  }
}

std::uint16_t ReadLetterClassLists(TableReader& reader, MorTables& tables) {
  const std::uint8_t* d = tables.directory.data();
  // A file without these lists is valid. The tables stay empty, and BuildCharacterMaps then leaves
  // the vowel and consonant maps at zero.
  if (Load32(d + mor::directory::kLetterClassListsPresentOffset) == 0) return LXM_ST_OK;
  const std::uint32_t offset = Load32(d + mor::directory::kLetterClassListsOffset);
  // Moves to the lists without reading. The three lists and two runs carry no offsets of their
  // own, so they must be read in exactly this order.
  LXM_TRY(reader.ReadInto(offset, nullptr, 0));
  LXM_TRY(reader.ReadCounted(tables.vowelList));
  LXM_TRY(reader.ReadCounted(tables.consonantValues));
  LXM_TRY(reader.ReadCounted(tables.sequences));
  LXM_TRY(ReadSpellingRun(reader, tables.firstSpellings));
  return ReadSpellingRun(reader, tables.laterSpellings);
}

// A table of `count` u16 offsets that rise and stay within `limit`.
bool IsOffsetIndex(const LxmBytes& index, std::size_t count, std::size_t limit) {
  // Equal neighbours are allowed, and so is an offset equal to the limit, which marks the end of
  // the data. With a limit of 10, the offsets 0, 4, 4, 10 pass, while 0, 6, 4 and 0, 11 fail. The
  // index must hold at least 2 * count bytes.
  std::uint16_t previous = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t offset = Load16(index.data() + 2 * i);
    if (offset < previous || offset > limit) return false;
    previous = offset;
  }
  return true;
}

std::uint16_t ReadLexicon(TableReader& reader, MorTables& tables) {
  namespace lx = mor::lexicon;
  const std::uint32_t at = Load32(&tables.language[mor::language::kLexiconBlockOffset]);
  LXM_TRY(reader.ReadInto(at, tables.lexiconBlock.data(), lx::kSize));
  const std::uint8_t* b = tables.lexiconBlock.data();
  tables.firstLexiconBlock = Load32(&tables.language[mor::language::kFirstLexiconBlockOffset]);
  tables.blockCount = Load16(b + lx::kBlockCountOffset);
  tables.blockSize = Load16(b + lx::kBlockSizeOffset);
  tables.bucketCount = Load16(b + lx::kBucketCountOffset);
  if (tables.blockCount > 0) {
    // A zero block size is an error only when there are blocks; with none, the index and the keys
    // are simply not loaded.
    if (tables.blockSize == 0) return LXM_ST_READ_ERROR;
    // The index has one offset more than there are blocks: for 3 blocks, 4 offsets or 8 bytes are
    // read, and all 4 are checked against the size of the keys.
    const std::size_t entries = std::size_t{tables.blockCount} + 1;
    LXM_TRY(reader.Read(Load32(b + lx::kBlockIndexOffset), 2 * entries, tables.blockIndex));
    LXM_TRY(reader.Read(Load32(b + lx::kBlockKeysOffset), Load16(b + lx::kBlockKeysSizeOffset),
                        tables.blockKeys));
    if (!IsOffsetIndex(tables.blockIndex, entries, tables.blockKeys.size())) {
      return LXM_ST_READ_ERROR;
    }
  }
  if (const std::uint16_t size = Load16(b + lx::kExceptionWordsSizeOffset)) {
    LXM_TRY(reader.Read(Load32(b + lx::kExceptionWordsOffset), size, tables.exceptionWords));
  }
  if (const std::uint16_t size = Load16(b + lx::kExceptionCaseBitsSizeOffset)) {
    LXM_TRY(reader.Read(Load32(b + lx::kExceptionCaseBitsOffset), size, tables.exceptionCaseBits));
  }
  // These indices have one offset per bucket and no extra one at the end. They are checked after
  // the words and case bits are loaded because those sizes are the limits; if there are no
  // exception words, every length offset has to be 0.
  if (tables.bucketCount > 0) {
    const std::size_t bytes = 2 * std::size_t{tables.bucketCount};
    LXM_TRY(reader.Read(Load32(b + lx::kExceptionLengthIndexOffset), bytes,
                        tables.exceptionLengthIndex));
    LXM_TRY(
        reader.Read(Load32(b + lx::kExceptionCaseIndexOffset), bytes, tables.exceptionCaseIndex));
    if (!IsOffsetIndex(tables.exceptionLengthIndex, tables.bucketCount,
                       tables.exceptionWords.size()) ||
        !IsOffsetIndex(tables.exceptionCaseIndex, tables.bucketCount,
                       tables.exceptionCaseBits.size())) {
      return LXM_ST_READ_ERROR;
    }
  }
  return LXM_ST_OK;
}

std::uint16_t ReadLinks(TableReader& reader, MorTables& tables) {
  namespace lk = mor::link;
  const std::uint32_t at = Load32(&tables.language[mor::language::kLinkBlockOffset]);
  LXM_TRY(reader.ReadInto(at, tables.linkBlock.data(), lk::kSize));
  const std::uint8_t* b = tables.linkBlock.data();
  tables.firstLinkedBlock = Load32(&tables.language[mor::language::kFirstLinkedBlockOffset]);
  tables.linkBlockCount = Load16(b + lk::kBlockCountOffset);
  tables.linkBlockSize = Load16(b + lk::kBlockSizeOffset);
  // Bounds are kept as the stored value plus one, widened first: a stored 0xFFFF becomes 0x10000
  // instead of wrapping to 0.
  tables.linkUpperBound = std::uint32_t{Load16(b + lk::kUpperBoundOffset)} + 1;
  tables.linkThreshold = std::uint32_t{Load16(b + lk::kThresholdOffset)} + 1;
  tables.separatorLetter = b[lk::kSeparatorOffset];
  // The short format does not read these two fields and uses 1, the same result a stored 0 would
  // give in the long format.
  tables.derivationBound =
      tables.longFormat ? std::uint32_t{Load16(b + lk::kDerivationBoundOffset)} + 1 : 1;
  tables.linkLowerBound =
      tables.longFormat ? std::uint32_t{Load16(b + lk::kLowerBoundOffset)} + 1 : 1;
  if (tables.linkBlockCount > 0) {
    if (tables.linkBlockSize == 0) return LXM_ST_READ_ERROR;
    LXM_TRY(reader.Read(Load32(b + lk::kLinkIndexOffset),
                        2 * (std::size_t{tables.linkBlockCount} + 1), tables.linkIndex));
    // Set only after the index has been read, so the flag implies that at least one linked block
    // exists.
    tables.capabilities |= kCapabilityLinkedEntries;
  }
  return LXM_ST_OK;
}

bool IsAnalysedLanguage(std::uint16_t language) {
  for (std::uint16_t code : kAnalysedLanguages) {
    if (code == language) return true;
  }
  return false;
}

std::uint16_t ReadEndingBlock(TableReader& reader, std::uint16_t language, MorTables& tables) {
  namespace en = mor::ending;
  const bool longFormat = tables.longFormat;
  const std::uint32_t at = Load32(&tables.language[mor::language::kEndingBlockOffset]);
  // The buffer has the size of the long block, so the block of either format fits.
  LXM_TRY(reader.ReadInto(at, tables.endingBlock.data(), en::BlockSize(longFormat)));
  const std::uint8_t* b = tables.endingBlock.data();
  // The short format fills fewer counts and offsets. The remaining ones keep their initial zero,
  // so the capability tests below see missing tables as empty.
  const std::size_t counts = longFormat ? en::kLongCounts : en::kShortCounts;
  const std::size_t offsets = longFormat ? en::kLongTables : en::kShortTables;
  for (std::size_t i = 0; i < counts; ++i) tables.endingCounts[i] = Load16(b + en::CountOffset(i));
  tables.featureCount = Load16(b + en::FeatureCountOffset(longFormat));
  for (std::size_t i = 0; i < offsets; ++i) {
    tables.endingOffsets[i] = Load32(b + en::TableOffset(longFormat, i));
  }
  tables.featureTableOffset = Load32(b + en::FeatureTableOffset(longFormat));

  const auto& c = tables.endingCounts;
  if (c[en::kEndingIndex] > 0) tables.capabilities |= kCapabilityEndings;
  // Unlike the flags around it, this one depends on the format or the language passed by the
  // caller, not on a count.
  if (tables.format == mor::kLongFormatAllCapabilities || IsAnalysedLanguage(language)) {
    tables.capabilities |= kCapabilityAnalysis;
  }
  if (c[en::kSpellingPairTable] > 0) tables.capabilities |= kCapabilitySpellingPairs;
  // The u16 counts are added as int, so even four times 65535 cannot wrap to zero and hide the
  // flag.
  if (c[en::kDerivationA] + c[en::kDerivationB] + c[en::kDerivationC] + c[en::kDerivationD] > 0) {
    tables.capabilities |= kCapabilityDerivation;
  }
  return LXM_ST_OK;
}

std::uint16_t ReadTagMasks(TableReader& reader, MorTables& tables) {
  // The tag masks have no offset of their own. They are expected right after the last ending table
  // and must end exactly where the feature table starts, which catches tables whose stored offsets
  // or sizes disagree. The sum is made in 64 bits, so it cannot wrap.
  const std::int64_t position = reader.Position();
  if (position + static_cast<std::int64_t>(mor::tag_mask::kTableSize) !=
      static_cast<std::int64_t>(tables.featureTableOffset)) {
    return LXM_ST_READ_ERROR;
  }
  std::uint8_t bytes[mor::tag_mask::kTableSize];
  LXM_TRY(reader.ReadInto(0, bytes, sizeof bytes));
  for (std::size_t record = 0; record < mor::tag_mask::kCount; ++record) {
    // The records in the file are in a different order from the masks in memory, so MaskOfRecord
    // supplies the target; indexing `tagMasks` by `record` would mix them up.
    LxmTagSet& mask = tables.tagMasks[mor::tag_mask::MaskOfRecord(record)];
    for (std::size_t word = 0; word < mor::tag_mask::kTagSetWords; ++word) {
      mask.words[word] = Load32(bytes + record * mor::tag_mask::kTagSetSize +
                                mor::tag_mask::kTagSetWordSize * word);
    }
  }
  return LXM_ST_OK;
}

std::uint16_t ReadEndingTables(TableReader& reader, MorTables& tables) {
  namespace en = mor::ending;
  // Without ending strings nothing is read here, not even the tag masks, and the position stays
  // where the ending block left it.
  if (tables.endingCounts[en::kEndingStrings] == 0) return LXM_ST_OK;
  const std::size_t count = tables.longFormat ? en::kLongTables : en::kShortTables;
  // Ascending order matters even though each table has its own offset: in the long format, the end
  // of the last table read is where ReadTagMasks must start.
  for (std::size_t i = 0; i < count; ++i) {
    if (tables.endingCounts[i] == 0) continue;
    const std::size_t bytes = std::size_t{tables.endingCounts[i]} * en::kRecordSize[i];
    LXM_TRY(reader.Read(tables.endingOffsets[i], bytes, tables.endingTables[i]));
  }
  if (tables.longFormat) LXM_TRY(ReadTagMasks(reader, tables));
  return LXM_ST_OK;
}

std::uint16_t ReadGenerationTables(TableReader& reader, MorTables& tables) {
  namespace gen = mor::generation;
  // Nothing in this section has an offset, so each part has to be read in full for the next one to
  // be found: two counts, the groups, the rule counts, the rules, then a counted block of entries
  // per group.
  LXM_TRY(reader.ReadWord(tables.groupCount));
  LXM_TRY(reader.ReadWord(tables.ruleListCount));
  if (tables.groupCount > gen::kMaxGroups) return LXM_ST_READ_ERROR;
  LXM_TRY(reader.Read(0, std::size_t{tables.groupCount} * gen::kGroupSize, tables.groups));
  LXM_TRY(reader.Read(0, 2 * std::size_t{tables.ruleListCount}, tables.ruleCounts));
  // The rules of all lists lie end to end, and their total is known only from the counts. Lists of
  // 2, 0 and 3 rules make 5 rules, or 340 bytes at 68 bytes each.
  std::size_t rules = 0;
  for (std::size_t j = 0; j < tables.ruleListCount; ++j) {
    rules += Load16(tables.ruleCounts.data() + 2 * j);
  }
  LXM_TRY(reader.Read(0, rules * gen::kRuleSize, tables.rules));
  tables.groupEntries.clear();
  for (std::size_t i = 0; i < tables.groupCount; ++i) {
    std::uint16_t entries = 0;
    LXM_TRY(reader.ReadWord(entries));
    LxmBytes group;
    LXM_TRY(reader.Read(0, std::size_t{entries} * gen::kEntrySize, group));
    // One block is added per group, in file order, so the index in `groupEntries` is also the
    // group's index in `groups`.
    tables.groupEntries.push_back(std::move(group));
  }
  return LXM_ST_OK;
}

// The lexicon letter codes of the letter table must name letters of the alphabet.
bool LetterTableFitsAlphabet(const MorTables& tables) {
  // The codes are zero-based positions: with 30 letters, 29 passes and 30 fails. An empty alphabet
  // therefore refuses any letter table that has entries.
  const std::size_t letters = tables.alphabet.size() / mor::alphabet::kEntrySize;
  for (std::size_t c = 0; c < tables.letterTable.size(); ++c) {
    if (tables.letterTable.data()[c] >= letters) return false;
  }
  return true;
}

void BuildCharacterMaps(MorTables& tables) {
  // Characters the alphabet lacks keep kNoLetter, which is why that value must never be stored as
  // a real index.
  tables.internalCodeMap.fill(kNoLetter);
  tables.vowelFlagMap.fill(0);
  tables.consonantValueMap.fill(0);
  const std::size_t letters = tables.alphabet.size() / mor::alphabet::kEntrySize;
  for (std::size_t i = 0; i < letters; ++i) {
    const std::uint16_t code = Load16(tables.alphabet.data() + i * mor::alphabet::kEntrySize);
    // Only codes of the file's own set may enter, since the maps drop the high byte: 0x0061 and
    // 0x0161 would both land on place 0x61. Indices from kNoLetter upwards are skipped because
    // they would clash with the marker or not fit a byte. If two entries have the same code, the
    // later one wins.
    if (CharacterSetOf(code) == tables.characterSet && i < kNoLetter) {
      tables.internalCodeMap[PlaceInSet(code)] = static_cast<std::uint8_t>(i);
    }
  }
  const LxmBytes& vowels = tables.vowelList;
  // The list ends at its end mark or at the end of the data, whichever comes first; an odd last
  // byte is ignored.
  for (std::size_t at = 0; at + 2 <= vowels.size(); at += 2) {
    const std::uint16_t code = Load16(vowels.data() + at);
    if (code == mor::letter_class::kListEnd) break;
    if (CharacterSetOf(code) == tables.characterSet) tables.vowelFlagMap[PlaceInSet(code)] = 1;
  }
  const LxmBytes& values = tables.consonantValues;
  constexpr std::size_t kRecord = mor::letter_class::kConsonantRecordSize;
  // Walks whole records only, so an incomplete one at the end is never read.
  for (std::size_t at = 0; at + kRecord <= values.size(); at += kRecord) {
    const std::uint16_t code = Load16(values.data() + at);
    if (code == mor::letter_class::kListEnd) break;
    if (CharacterSetOf(code) == tables.characterSet)
      tables.consonantValueMap[PlaceInSet(code)] =
          values.data()[at + mor::letter_class::kConsonantValueOffset];
  }
}

// N comes from the list at the call and is also the number of bytes written, so `codes` needs room
// for as many: the 15 consonants go into an array of 15.
template <std::size_t N>
void ConvertLetters(const AlphabetView& alphabet, const char16_t (&characters)[N],
                    std::uint8_t* codes) {
  for (std::size_t i = 0; i < N; ++i) {
    char16_t character = characters[i];
    // Zero serves as a terminator and bypasses the conversion, so it arrives as 0 and is not
    // looked up as a character.
    if (character == 0) {
      codes[i] = 0;
      continue;
    }
    // The conversion replaces `character` in place, and its low byte is kept as the internal code.
    ConvertChar(character, alphabet);
    codes[i] = static_cast<std::uint8_t>(character);
  }
}

void ComputeLanguageLetters(MorTables& tables) {
  const AlphabetView alphabet = AlphabetView::Of(tables);
  LanguageLetters& l = tables.letters;
  // The order of each list is fixed by the positions in letter_at: u's' stands after u'v' because
  // kS is 10 and kV is 9. The accent rows follow the vowel order, so kA to kU index them as well.
  // Moving a letter here means changing those constants.
  ConvertLetters(alphabet,
                 {u'b', u'c', u'g', u'j', u'l', u'm', u'n', u'p', u'r', u'v', u's', u'x',
                  char16_t{0x0127}, char16_t{0x0139}, char16_t{0x0117}},
                 l.consonants.data());
  ConvertLetters(alphabet, {u'a', u'e', u'i', u'o', u'u'}, l.vowels.data());
  ConvertLetters(alphabet, {u'\u011B', u'\u0129', u'\u0131', u'\u013B', u'\u0143'},
                 l.accents[0].data());
  ConvertLetters(alphabet, {u'\u0121', u'\u012F', u'\u0137', u'\u0141', u'\u0149'},
                 l.accents[1].data());
  ConvertLetters(alphabet, {u'\u011D', u'\u012B', u'\u0133', u'\u013D', u'\u0145'},
                 l.accents[2].data());
  ConvertLetters(alphabet, {u'\u011F', u'\u012D', u'\u0135', u'\u013F', u'\u0147'},
                 l.accents[3].data());
  ConvertLetters(alphabet,
                 {u'\u0801', u'\u080B', u'\u080F', u'\u0813', u'\u081F', u'\u082B', u'\u0833',
                  u'\u083D', u'\u0843'},
                 l.seriesG1.data());
  ConvertLetters(alphabet,
                 {u'\u0835', u'\u0837', u'\u0839', u'\u083B', u'\u083F', u'\u0841', u'\u0845',
                  u'\u08A2', u'\u08B7'},
                 l.seriesG2.data());
  // ConvertLetters writes consecutive bytes, so fields that are not arrays are filled by way of a
  // small local one.
  std::uint8_t pair[2];
  ConvertLetters(alphabet, {u'\u0A0B', u'\u0A0D'}, pair);
  l.c1 = pair[0];
  l.c2 = pair[1];
  std::uint8_t punctuation[3];
  ConvertLetters(alphabet, {u'+', u'.', u'\''}, punctuation);
  l.plus = punctuation[0];
  l.period = punctuation[1];
  l.apostrophe = punctuation[2];
  ConvertLetters(alphabet, {u'g', u'e', u'\0'}, l.prefixPG2.data());
  ConvertLetters(alphabet, {u'g', u'e', u'g', u'\0'}, l.prefixPG3.data());
  ConvertLetters(alphabet, {u'z', u'u', u'\0'}, l.infixIZ.data());
  // These three are copied as stored, without conversion, so the letter block must have been read
  // before this function runs.
  l.f1 = tables.letterBlock[mor::letter_block::kF1Offset];
  l.f2 = tables.letterBlock[mor::letter_block::kF2Offset];
  l.f3 = tables.letterBlock[mor::letter_block::kF3Offset];
}

}  // namespace

std::uint16_t MorCheckHeader(const std::uint8_t* header) {
  namespace hd = mor::header;
  // The marks are tested before the version, so a file of another type is reported as
  // LXM_ST_BAD_MAGIC whatever its version bytes hold. `header` must point to a complete header.
  if (header[hd::kMarkOffset] != hd::kMark ||
      std::memcmp(header + hd::kSignatureOffset, hd::kSignature, hd::kSignatureSize) != 0 ||
      header[hd::kByte8Offset] != hd::kByte8 || header[hd::kTypeOffset] != hd::kType) {
    return LXM_ST_BAD_MAGIC;
  }
  // Both version bytes must match exactly; a different minor version is refused as well.
  if (header[hd::kVersionMajorOffset] != hd::kVersionMajor ||
      header[hd::kVersionMinorOffset] != hd::kVersionMinor) {
    return LXM_ST_BAD_VERSION;
  }
  return LXM_ST_OK;
}

std::uint16_t MorLoadTables(LxmFileRecord& file, std::uint16_t language,
                            std::uint16_t requestedCountry, MorTables& tables) {
  // `tables` should be newly constructed: a table skipped because its count is zero is not reset,
  // and the spelling runs are appended to.
  TableReader reader(file);
  tables.capabilities = kCapabilityBase;
  // The seek is explicit because ReadInto takes offset 0 as "stay here" and so could not rewind a
  // file that has already been read from.
  if (LxmSeekTo(file, mor::header::kOffset, LXM_SEEK_START) != 0) return LXM_ST_READ_ERROR;
  if (LxmReadBytes(file, tables.header.data(), mor::header::kSize) != mor::header::kSize) {
    return LXM_ST_READ_ERROR;
  }
  LXM_TRY(MorCheckHeader(tables.header.data()));
  LXM_TRY(reader.ReadInto(0, tables.language.data(), mor::language::kSize));
  // Tested before the directory is read, so a file of another kind is turned away before its bytes
  // are taken for offsets and counts.
  if (!KindIsSpeller(tables.language)) return LXM_ST_BAD_KIND;
  tables.dialectMask = DialectMaskOf(requestedCountry, tables);
  LXM_TRY(reader.ReadInto(0, tables.directory.data(), mor::directory::kSize));
  ReadDirectory(tables);
  LXM_TRY(ReadAlphabetAndRecords(reader, tables));
  LXM_TRY(ReadLetterClassLists(reader, tables));
  // The alphabet has to be loaded by now, since the letter table is checked against its size.
  if (tables.letterCount > 0) {
    LXM_TRY(reader.Read(Load32(&tables.directory[mor::directory::kLetterTableOffset]),
                        tables.letterCount, tables.letterTable));
    if (!LetterTableFitsAlphabet(tables)) return LXM_ST_READ_ERROR;
  }
  LXM_TRY(ReadLexicon(reader, tables));
  LXM_TRY(ReadLinks(reader, tables));
  LXM_TRY(ReadEndingBlock(reader, language, tables));
  LXM_TRY(ReadEndingTables(reader, tables));
  if (tables.featureCount > 0) {
    LXM_TRY(reader.Read(tables.featureTableOffset,
                        std::size_t{tables.featureCount} * mor::ending::kFeatureRecordSize,
                        tables.featureTable));
  }
  // Read from wherever the previous step stopped: behind the feature table or, if there are no
  // features, behind the ending data. The generation tables follow in the same way, so a read or
  // seek inserted before either of them would shift both.
  LXM_TRY(reader.ReadInto(0, tables.letterBlock.data(), mor::letter_block::kSize));
  LXM_TRY(ReadGenerationTables(reader, tables));
  // Works on the loaded alphabet and lists, and comes before ComputeLanguageLetters, which
  // converts its letters through a view of these tables.
  BuildCharacterMaps(tables);
  ComputeLanguageLetters(tables);
  return LXM_ST_OK;
}
