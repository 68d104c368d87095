// The data file is written in this order, each table where the blocks before point:
//
//   header | language block | directory | alphabet | letter table | record table |
//   case masks | letter class lists | lexicon block | block index | block keys |
//   exception words | exception case bits | length index | case index |
//   link block | link index | ending block | ending tables in the order of their counts |
//   [tag masks] | feature table | letter block | generation tables | aux 1 | aux 2 |
//   lexicon blocks | linked-entry blocks
//
// The reader takes the tag masks, the feature table, the letter block and the generation
// tables from the current position, so those stay back to back behind the ending tables.
#include "mor_writer.h"

#include <algorithm>
#include <map>

#include "byte_output.h"
#include "data/mor_format.h"
#include "ending_tables.h"
#include "lexicon_packer.h"

namespace morphc {
namespace {

// Stands in for the threshold when there are no links. Values have 16 bits, so CheckValues then
// refuses just 0xFFFF itself.
constexpr std::uint16_t kNoLinkThreshold = 0xFFFF;

// Builds the whole file in memory. The constructor reserves the zero-filled front, up to the end
// of the directory; tables are appended behind it, and their offsets are patched into fields that
// already exist. A field that is not set stays zero.
class FileBuilder {
 public:
  FileBuilder() : bytes_(mor::directory::kOffset + mor::directory::kSize, 0) {}

  std::uint32_t position() const { return static_cast<std::uint32_t>(bytes_.size()); }

  // Appends one table, which the reader takes in one allocation.
  std::uint32_t Table(const Bytes& table, const char* name) {
    // The limit applies only here. Data that may be larger than one allocation, or that is not a
    // single table, goes through Raw.
    if (table.size() > mor::kMaxTableBytes) {
      throw std::runtime_error(std::string(name) + " has " + std::to_string(table.size()) +
                               " bytes, more than a table may hold");
    }
    return Raw(table);
  }
  std::uint32_t Raw(const Bytes& data) {
    // Taken before the append, so the result is the file offset of the first new byte. Empty data
    // adds nothing and yields the offset of whatever is appended next.
    std::uint32_t at = position();
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return at;
  }
  // The setters overwrite bytes and never extend the file, so the field must have been appended
  // first. They look up the address inside the call, after any Table or Raw call in their
  // arguments has finished, so a reallocation by that append does no harm.
  void Set16(std::size_t at, std::uint16_t value) { mor::Store16(&bytes_[at], value); }
  void Set32(std::size_t at, std::uint32_t value) { mor::Store32(&bytes_[at], value); }
  void Set8(std::size_t at, std::uint8_t value) { bytes_[at] = value; }
  // Gives the buffer away, so this has to be the last call on the builder.
  Bytes Take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

// Group heads and sub-list lengths come first, then the records of the sub-lists, then each
// group's counted rules. The records carry no offsets, so a sub-list is found by adding up the
// lengths before it: with lengths 2 and 3, the third sub-list starts after 5 records.
Bytes GenerationTables(const Source& source) {
  Bytes out;
  Put16(out, static_cast<std::uint16_t>(source.generation_groups.size()));
  Put16(out, Count(source.generation_sublists.size(), "generation sub-lists"));
  for (const GenerationGroup& group : source.generation_groups) {
    out.insert(out.end(), mor::generation::kGroupHeadSize, 0);
    PutTagSet(out, group.tags);
  }
  for (const auto& sublist : source.generation_sublists) {
    Put16(out, Count(sublist.size(), "sub-list records"));
  }
  for (const auto& sublist : source.generation_sublists) {
    for (const GenerationRecord& record : sublist) {
      out.insert(out.end(), mor::generation::kRuleHeadSize, 0);
      PutTagSet(out, record.include);
      PutTagSet(out, record.exclude);
    }
  }
  // Same order as the group heads above, since nothing here names the group a run of rules belongs
  // to. Unlike a sub-list record, a rule begins with the number of its sub-list.
  for (const GenerationGroup& group : source.generation_groups) {
    Put16(out, Count(group.rules.size(), "generation rules"));
    for (const GenerationRecord& rule : group.rules) {
      Put16(out, rule.sublist);
      out.insert(out.end(), mor::generation::kRuleHeadSize, 0);
      PutTagSet(out, rule.include);
      PutTagSet(out, rule.exclude);
    }
  }
  return out;
}

// Three counted lists, then two runs of counted blocks that end with 0xFFFF.
Bytes LetterClassLists(const Phonetic& phonetic) {
  Bytes out;
  auto counted = [&](const Bytes& list) {
    // A size of 0xFFFF would look like the mark that ends a run of blocks, so 0xFFFE is the
    // largest size allowed.
    if (list.size() > 0xFFFE) throw std::runtime_error("a phonetic list outgrows its size");
    Put16(out, static_cast<std::uint16_t>(list.size()));
    out.insert(out.end(), list.begin(), list.end());
  };
  Bytes vowels;
  for (std::uint16_t c : phonetic.vowels) Put16(vowels, c);
  // The end mark is part of the counted size: two vowels and the mark make 3 codes, so the list is
  // stored with size 6.
  Put16(vowels, mor::letter_class::kListEnd);
  counted(vowels);
  Bytes consonants;
  for (auto [c, value] : phonetic.consonants) {
    Put16(consonants, c);
    consonants.push_back(value);
  }
  Put16(consonants, mor::letter_class::kListEnd);
  // Fills the value byte of the end record, so that it is three bytes long like the records before
  // it.
  consonants.push_back(0);
  counted(consonants);
  Bytes sequences;
  // Each sequence has its own end mark, followed by the one character that replaces it. A sequence
  // of two letters therefore takes 4 codes, or 8 bytes.
  for (const auto& [letters, replacement] : phonetic.sequences) {
    for (std::uint16_t c : letters) Put16(sequences, c);
    Put16(sequences, mor::letter_class::kSequenceEnd);
    Put16(sequences, replacement);
  }
  Put16(sequences, mor::letter_class::kListEnd);
  counted(sequences);
  // The two runs have the same form and are told apart by order alone, so first spellings must
  // precede later ones. In a block each spelling ends with a zero code and the block with its own
  // mark: spellings of 2 and 1 characters take 3 + 2 + 1 codes, or 12 bytes.
  for (const auto* run : {&phonetic.first_spellings, &phonetic.later_spellings}) {
    for (const auto& spellings : *run) {
      Bytes block;
      for (const auto& spelling : spellings) {
        for (std::uint16_t c : spelling) Put16(block, c);
        Put16(block, 0);
      }
      Put16(block, mor::letter_class::kSpellingEnd);
      if (block.size() > mor::letter_class::kMaxBlockBytes) {
        throw std::runtime_error("a block of phonetic spellings outgrows 255 bytes");
      }
      counted(block);
    }
    Put16(out, mor::letter_class::kRunEnd);
  }
  return out;
}

// Words of equal length lie together without separators. The two indexes give, for each length,
// where its letters start in words and where its capital bits start in case_bits.
struct ExceptionTables {
  Bytes words, case_bits, length_index, case_index;
  std::uint16_t buckets = 0;
};

// Groups the words by length and sorts each group by WordOrder. Two words of 2 letters and one of
// 4 give 5 buckets, the length index 0, 0, 0, 4, 4 and the case index 0, 0, 0, 1, 1. A length
// without words still gets its index entries, so the length can serve directly as the subscript.
ExceptionTables BuildExceptions(const std::vector<ExceptionWord>& exceptions) {
  ExceptionTables out;
  // Leaves all tables empty and the bucket count at 0. The code below reads the last map element,
  // which needs at least one word.
  if (exceptions.empty()) return out;
  std::map<std::size_t, std::map<Word, bool, WordOrder>> by_length;
  // emplace keeps the first of two equal words, so a repeated word does not change the capital
  // flag already stored.
  for (const ExceptionWord& word : exceptions)
    by_length[word.word.size()].emplace(word.word, word.capitalized);
  out.buckets = static_cast<std::uint16_t>(by_length.rbegin()->first + 1);
  for (std::size_t length = 0; length < out.buckets; ++length) {
    Put16(out.length_index, Count(out.words.size(), "exception letters"));
    Put16(out.case_index, Count(out.case_bits.size(), "exception bits"));
    auto bucket = by_length.find(length);
    if (bucket == by_length.end()) continue;
    std::size_t j = 0;
    for (const auto& [word, capitalized] : bucket->second) {
      out.words.insert(out.words.end(), word.begin(), word.end());
      // j restarts with each length, so every non-empty bucket begins on a fresh byte. Bits fill
      // from the lowest up: the ninth word of a bucket (j = 8) opens a second byte and uses its
      // bit 0.
      if (j % 8 == 0) out.case_bits.push_back(0);
      if (capitalized) out.case_bits.back() |= static_cast<std::uint8_t>(1u << (j % 8));
      ++j;
    }
  }
  return out;
}

struct LinkBounds {
  std::uint16_t threshold, upper, lower, derivation;
};

// Link numbers count from 1 in the order of source.links, and each bound is the first number of a
// group or, for upper, one past the last link. With 2 derived links, 3 derivation links and 10 in
// all, derivation is 3, lower and threshold are 6 and upper is 11.
LinkBounds BoundsOf(const Source& source) {
  auto total = static_cast<std::uint16_t>(source.links.size());
  if (total == 0) return {kNoLinkThreshold, kNoLinkThreshold, 1, 1};
  auto derivation = static_cast<std::uint16_t>(source.derived_link_count + 1);
  auto lower = static_cast<std::uint16_t>(derivation + source.derivation_link_count);
  return {lower, static_cast<std::uint16_t>(total + 1), lower, derivation};
}

void CheckValues(const Source& source, const LinkBounds& bounds) {
  for (const LexiconEntry& entry : source.lexicon) {
    // Ordinary values and link numbers share one 16-bit range and are separated at the threshold.
    // With a threshold of 6, a plain value of 5 passes and 6 is refused, while entries marked
    // names_link are exempt.
    if (!entry.names_link && entry.value >= bounds.threshold) {
      throw SourceError(source.file_name, entry.line,
                        "value " + std::to_string(entry.value) + " would name a linked entry (" +
                            "values from " + std::to_string(bounds.threshold) + " do)");
    }
  }
}

// Touches only the front reserved by the constructor, so it appends nothing.
void WriteHeader(FileBuilder& file, const Source& source) {
  using namespace mor::header;
  file.Set8(kMarkOffset, kMark);
  for (std::size_t i = 0; i < kSignatureSize; ++i) {
    file.Set8(kSignatureOffset + i, static_cast<std::uint8_t>(kSignature[i]));
  }
  file.Set8(kByte8Offset, kByte8);
  file.Set8(kTypeOffset, kType);
  file.Set8(kVersionMajorOffset, kVersionMajor);
  file.Set8(kVersionMinorOffset, kVersionMinor);
  file.Set16(kTopicValueOffset, source.topic_value);
  std::size_t language = mor::language::kOffset;
  file.Set8(language + mor::language::kKind1Offset, source.kind[0]);
  file.Set8(language + mor::language::kKind2Offset, source.kind[1]);
  file.Set16(language + mor::language::kCountry1Offset, source.country1);
  file.Set16(language + mor::language::kCountry2Offset, source.country2);
  // This is also the offset of the alphabet, as long as WriteAlphabet makes the first append to
  // the builder.
  file.Set32(language + mor::language::kAfterDirectoryOffset,
             static_cast<std::uint32_t>(mor::directory::kOffset + mor::directory::kSize));
  std::size_t directory = mor::directory::kOffset;
  file.Set8(directory + mor::directory::kCharacterSetOffset, source.character_set);
  file.Set8(directory + mor::directory::kFormatOffset, source.format_byte);
}

void WriteAlphabet(FileBuilder& file, const Source& source,
                   const std::vector<std::uint8_t>& letter_codes) {
  std::size_t directory = mor::directory::kOffset;
  Bytes alphabet;
  // The inverse of letter_codes: if letter 3 has code 5, entry 5 holds 3. Every code must be below
  // the alphabet size, and no two letters may share one, or an entry would be overwritten.
  Bytes letter_table(source.alphabet.size(), 0);
  for (std::size_t i = 0; i < source.alphabet.size(); ++i) {
    Put16(alphabet, source.alphabet[i].character);
    alphabet.push_back(0);
    alphabet.push_back(letter_codes[i]);
    letter_table[letter_codes[i]] = static_cast<std::uint8_t>(i);
  }
  file.Set32(directory + mor::directory::kAlphabetOffset, file.Table(alphabet, "MorAlphabet"));
  file.Set16(directory + mor::directory::kAlphabetSizeOffset,
             static_cast<std::uint16_t>(alphabet.size()));
  file.Set32(directory + mor::directory::kLetterTableOffset,
             file.Table(letter_table, "MorLetterTable"));
  file.Set16(directory + mor::directory::kLetterCountOffset,
             static_cast<std::uint16_t>(source.alphabet.size()));
}

void WriteRecords(FileBuilder& file, const Source& source, const std::vector<Record>& records) {
  std::size_t directory = mor::directory::kOffset;
  Bytes table;
  for (const Record& r : records) {
    for (std::uint16_t word : {r.case_word, r.class_word, r.feature_index, r.prefix_word}) {
      Put16(table, word);
    }
  }
  auto count = static_cast<std::uint16_t>(records.size());
  // Without a setting all records are kept in memory, and a setting above the count is cut down to
  // it: 500 asked for with 300 records gives 300.
  std::uint16_t in_memory = std::min(source.records_in_memory.value_or(count), count);
  if (static_cast<std::size_t>(in_memory) * mor::record::kSize > mor::kMaxTableBytes) {
    throw std::runtime_error("the records kept in memory outgrow one table");
  }
  // Written with Raw because only the part kept in memory has to fit one table; the full run of
  // records may be longer.
  file.Set32(directory + mor::directory::kRecordTableOffset, file.Raw(table));
  file.Set16(directory + mor::directory::kRecordCountOffset, count);
  file.Set16(directory + mor::directory::kRecordsInMemoryOffset, in_memory);
  Bytes masks;
  for (auto [low, high] : source.case_masks) {
    Put32(masks, low);
    Put32(masks, high);
  }
  file.Set32(directory + mor::directory::kCaseMaskBaseOffset, file.Raw(masks));
  // Without phonetic tables both fields keep the zero they got when the builder was made.
  if (source.phonetic.present) {
    file.Set32(directory + mor::directory::kLetterClassListsOffset,
               file.Raw(LetterClassLists(source.phonetic)));
    file.Set32(directory + mor::directory::kLetterClassListsPresentOffset, 1);
  }
}

// The lexicon block and its tables; the blocks themselves come last.
std::uint32_t WriteLexiconTables(FileBuilder& file, const Source& source,
                                 const PackedLexicon& lexicon, std::uint16_t block_size) {
  Bytes head(mor::lexicon::kSize, 0);
  Bytes index, keys;
  // The index holds the start of each key and, after the loop, the total length, so key i runs
  // from entry i up to entry i + 1. Keys of 3 and 2 letters give 0, 3, 5.
  for (const Word& key : lexicon.keys) {
    Put16(index, Count(keys.size(), "key letters"));
    keys.insert(keys.end(), key.begin(), key.end());
  }
  Put16(index, Count(keys.size(), "key letters"));
  ExceptionTables exceptions = BuildExceptions(source.exceptions);
  using namespace mor::lexicon;
  mor::Store16(&head[kBlockCountOffset], Count(lexicon.blocks.size(), "lexicon blocks"));
  mor::Store16(&head[kBlockSizeOffset], block_size);
  mor::Store16(&head[kExceptionWordsSizeOffset], Count(exceptions.words.size(), "exceptions"));
  mor::Store16(&head[kBucketCountOffset], exceptions.buckets);
  mor::Store16(&head[kExceptionCaseBitsSizeOffset], Count(exceptions.case_bits.size(), "bits"));
  // The head goes out before its tables with the offset fields still zero, since those offsets are
  // known only once each table is appended. The calls below fill them in relative to at.
  std::uint32_t at = file.Raw(head);
  file.Set32(at + kBlockIndexOffset, file.Table(index, "LexiconBlockIndex"));
  file.Set32(at + kBlockKeysOffset, file.Table(keys, "LexiconBlockKeys"));
  file.Set16(at + kBlockKeysSizeOffset, static_cast<std::uint16_t>(keys.size()));
  // With no exceptions these four tables are empty and their offsets all equal the current
  // position, so the zero sizes and bucket count are what show that nothing is there.
  file.Set32(at + kExceptionWordsOffset, file.Table(exceptions.words, "ExceptionWords"));
  file.Set32(at + kExceptionCaseBitsOffset, file.Table(exceptions.case_bits, "ExceptionCaseBits"));
  file.Set32(at + kExceptionLengthIndexOffset,
             file.Table(exceptions.length_index, "ExceptionLengthIndex"));
  file.Set32(at + kExceptionCaseIndexOffset,
             file.Table(exceptions.case_index, "ExceptionCaseIndex"));
  return at;
}

std::uint32_t WriteLinkTables(FileBuilder& file, const Source& source, const PackedLinks& links,
                              const LinkBounds& bounds) {
  using namespace mor::link;
  Bytes head(kSize, 0);
  mor::Store16(&head[kBlockCountOffset], Count(links.blocks.size(), "linked-entry blocks"));
  mor::Store16(&head[kBlockSizeOffset], source.link_block_size);
  // Stored one lower than in LinkBounds: bounds of 11 and 6 go out as 10 and 5. CheckValues works
  // with the unreduced numbers, so the subtraction belongs only here.
  mor::Store16(&head[kUpperBoundOffset], static_cast<std::uint16_t>(bounds.upper - 1));
  mor::Store16(&head[kThresholdOffset], static_cast<std::uint16_t>(bounds.threshold - 1));
  head[kSeparatorOffset] = source.separator;
  // The head has the same size in both formats; in the short one these two fields stay zero.
  if (source.long_format) {
    mor::Store16(&head[kDerivationBoundOffset], static_cast<std::uint16_t>(bounds.derivation - 1));
    mor::Store16(&head[kLowerBoundOffset], static_cast<std::uint16_t>(bounds.lower - 1));
  }
  Bytes index;
  for (std::uint16_t first : links.first_link) Put16(index, first);
  std::uint32_t at = file.Raw(head);
  file.Set32(at + kLinkIndexOffset, file.Table(index, "LinkIndex"));
  return at;
}

std::uint32_t WriteEndingTables(FileBuilder& file, const Source& source) {
  EndingTables tables = BuildEndingTables(source);

  bool long_format = source.long_format;
  std::size_t table_count = long_format ? mor::ending::kLongTables : mor::ending::kShortTables;
  Bytes head(mor::ending::BlockSize(long_format), 0);
  std::uint32_t at = file.Raw(head);
  // The format decides both the number of tables and where their offsets lie in the head, so the
  // same flag must go to BlockSize and TableOffset.
  for (std::size_t t = 0; t < table_count; ++t) {
    file.Set16(at + mor::ending::CountOffset(t), tables.counts[t]);
    file.Set32(at + mor::ending::TableOffset(long_format, t),
               file.Table(tables.tables[t], "an ending table"));
  }
  if (long_format) {
    Bytes masks;
    for (std::size_t record = 0; record < mor::tag_mask::kCount; ++record) {
      // The file holds the masks in another order than the source, and MaskOfRecord translates a
      // record's position into the mask's position in tag_masks.
      PutTagSet(masks, source.tag_masks[mor::tag_mask::MaskOfRecord(record)]);
    }
    file.Raw(masks);
  }
  Bytes features;
  for (const TagSet& feature : source.features) PutTagSet(features, feature);
  file.Set16(at + mor::ending::FeatureCountOffset(long_format),
             Count(source.features.size(), "features"));
  file.Set32(at + mor::ending::FeatureTableOffset(long_format),
             file.Table(features, "FeatureTable"));
  // The fourth byte is a zero that fills the block to 4 bytes. No offset is stored for this block
  // or for the generation tables after it.
  file.Raw({source.language_letters[0], source.language_letters[1], source.language_letters[2], 0});
  file.Raw(GenerationTables(source));
  return at;
}

void WriteAuxBlocks(FileBuilder& file, const Source& source) {
  std::size_t directory = mor::directory::kOffset;
  // An empty block is not written at all, which leaves its offset and size at zero.
  if (!source.aux1.empty()) {
    file.Set32(directory + mor::directory::kAux1Offset, file.Table(source.aux1, "aux block 1"));
    file.Set16(directory + mor::directory::kAux1SizeOffset,
               static_cast<std::uint16_t>(source.aux1.size()));
  }
  if (!source.aux2.empty()) {
    file.Set32(directory + mor::directory::kAux2Offset, file.Table(source.aux2, "aux block 2"));
    file.Set16(directory + mor::directory::kAux2SizeOffset,
               static_cast<std::uint16_t>(source.aux2.size()));
  }
}

// Only the offset of the first block is recorded, so the blocks must follow each other with
// nothing between them. For an empty list the result is simply the current position.
std::uint32_t WriteBlocks(FileBuilder& file, const std::vector<Bytes>& blocks) {
  std::uint32_t first = file.position();
  for (const Bytes& block : blocks) file.Raw(block);
  return first;
}

}  // namespace

// Packing comes before layout because the records, the block index and the keys it produces are
// written ahead of the blocks themselves. The letter codes come first of all, as both packers and
// the alphabet use them.
Bytes WriteMorFile(const Source& source) {
  std::vector<std::uint8_t> letter_codes = AssignLetterCodes(source);
  std::vector<LexiconEntry> entries = source.lexicon;
  // Sorts a copy, as the source is const. The sort is stable, so entries with the same word keep
  // their order from the source.
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const LexiconEntry& a, const LexiconEntry& b) { return WordOrder()(a.word, b.word); });
  PackedLexicon lexicon = PackLexicon(entries, letter_codes, source.block_size, source.file_name);
  PackedLinks links = PackLinks(source.links, letter_codes, source.separator,
                                source.link_block_size, source.file_name);
  LinkBounds bounds = BoundsOf(source);
  // Done before anything is laid out, while a fault can still be tied to the source line of its
  // entry.
  CheckValues(source, bounds);

  FileBuilder file;
  WriteHeader(file, source);
  WriteAlphabet(file, source, letter_codes);
  WriteRecords(file, source, lexicon.records);
  std::size_t language = mor::language::kOffset;
  file.Set32(language + mor::language::kLexiconBlockOffset,
             WriteLexiconTables(file, source, lexicon, source.block_size));
  file.Set32(language + mor::language::kLinkBlockOffset,
             WriteLinkTables(file, source, links, bounds));
  file.Set32(language + mor::language::kEndingBlockOffset, WriteEndingTables(file, source));
  WriteAuxBlocks(file, source);
  // The lexicon blocks must go out before the linked-entry blocks to keep the file order; each
  // call stores the offset at which its run begins.
  file.Set32(language + mor::language::kFirstLexiconBlockOffset, WriteBlocks(file, lexicon.blocks));
  file.Set32(language + mor::language::kFirstLinkedBlockOffset, WriteBlocks(file, links.blocks));
  return file.Take();
}

}  // namespace morphc
