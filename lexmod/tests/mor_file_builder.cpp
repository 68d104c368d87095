/*
 * Builds small dictionary files in memory for tests, writes them to disk and packs nibble data for
 * their blocks. MorFileImage::Build appends one section after another to an Image and patches each
 * section's position into a block reserved earlier. The sections' order is therefore part of the
 * format wherever data follows without an offset of its own, as at the end of the ending block.
 * PackNibbles and WriteTestFile work independently of Build.
 */
#include "mor_file_builder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// A growing byte buffer with two kinds of writes: Put, PutBytes and Zeros append, while Set
// overwrites bytes that must already exist. Put16 stores the low byte first, so 0x1234 becomes 34
// 12, and Put32 stores the low half first in the same way.
class Image {
 public:
  std::size_t size() const { return bytes_.size(); }
  void Put8(std::uint8_t value) { bytes_.push_back(value); }
  void Put16(std::uint16_t value) {
    Put8(static_cast<std::uint8_t>(value));
    Put8(static_cast<std::uint8_t>(value >> 8));
  }
  void Put32(std::uint32_t value) {
    Put16(static_cast<std::uint16_t>(value));
    Put16(static_cast<std::uint16_t>(value >> 16));
  }
  void PutBytes(const std::vector<std::uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  void Set16(std::size_t at, std::uint16_t value) { mor::Store16(&bytes_[at], value); }
  void Set32(std::size_t at, std::uint32_t value) { mor::Store32(&bytes_[at], value); }
  void Set8(std::size_t at, std::uint8_t value) { bytes_[at] = value; }
  void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  // Moves the bytes out, so the image is not to be used afterwards.
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> MorFileImage::Build() const {
  namespace lg = mor::language;
  namespace dir = mor::directory;
  Image f;
  f.PutBytes({0xFF, 'V', 'U', 'D', 0, 0, 0, 0, 1, 0x0B, 3, 5, 0x34, 0x12, 0, 0});
  const std::size_t language = f.size();
  // The block is reserved as zeros now, because the offsets it holds are known only once the later
  // sections are reached. Fields that are not patched stay 0.
  f.Zeros(mor::language::kSize);
  f.Set8(language + lg::kKind1Offset, kind1);
  f.Set8(language + lg::kKind2Offset, kind2);
  f.Set16(language + lg::kCountry1Offset, country1);
  f.Set16(language + lg::kCountry2Offset, country2);
  const std::size_t directory = f.size();
  f.Zeros(mor::directory::kSize);
  f.Set8(directory + dir::kCharacterSetOffset, characterSet);
  f.Set8(directory + dir::kFormatOffset, format);

  // f.size() is the position of the next byte to be appended, so an offset has to be set directly
  // before its table is written.
  f.Set32(directory + dir::kAlphabetOffset, static_cast<std::uint32_t>(f.size()));
  // The size counts bytes, at four per letter: a 16-bit character, a zero byte and the lexicon
  // code. Three letters give 12. Letters beyond the end of lexiconCodes get code 0.
  f.Set16(directory + dir::kAlphabetSizeOffset, static_cast<std::uint16_t>(4 * alphabet.size()));
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    f.Put16(alphabet[i]);
    f.Put8(0);
    f.Put8(i < lexiconCodes.size() ? lexiconCodes[i] : 0);
  }
  f.Set32(directory + dir::kLetterTableOffset, static_cast<std::uint32_t>(f.size()));
  f.Set16(directory + dir::kLetterCountOffset, static_cast<std::uint16_t>(letterTable.size()));
  f.PutBytes(letterTable);
  f.Set32(directory + dir::kRecordTableOffset, static_cast<std::uint32_t>(f.size()));
  // A record is four 16-bit words, so eight words count as two records. The vector should hold a
  // multiple of four, as words left over are written but not counted.
  f.Set16(directory + dir::kRecordCountOffset, static_cast<std::uint16_t>(records.size() / 4));
  f.Set16(directory + dir::kRecordsInMemoryOffset, recordsInMemory);
  for (std::uint16_t word : records) f.Put16(word);
  f.Set32(directory + dir::kCaseMaskBaseOffset, static_cast<std::uint32_t>(f.size()));
  for (std::uint32_t word : caseMasks) f.Put32(word);

  // The lexicon block and its tables.
  namespace lx = mor::lexicon;
  const std::size_t lexicon = f.size();
  f.Set32(language + lg::kLexiconBlockOffset, static_cast<std::uint32_t>(lexicon));
  f.Zeros(lx::kSize);
  f.Set16(lexicon + lx::kBlockCountOffset, static_cast<std::uint16_t>(blocks.size()));
  f.Set16(lexicon + lx::kBlockSizeOffset, blockSize);
  f.Set32(lexicon + lx::kBlockIndexOffset, static_cast<std::uint32_t>(f.size()));
  std::uint16_t keyOffset = 0;
  // Writes the start of each key, then the end of the last one: keys of 3 and 2 bytes give 0, 3,
  // 5. The final value doubles as the size of the key table, and the sum must fit into 16 bits.
  for (const auto& key : blockKeys) {
    f.Put16(keyOffset);
    keyOffset = static_cast<std::uint16_t>(keyOffset + key.size());
  }
  f.Put16(keyOffset);
  f.Set32(lexicon + lx::kBlockKeysOffset, static_cast<std::uint32_t>(f.size()));
  f.Set16(lexicon + lx::kBlockKeysSizeOffset, keyOffset);
  for (const auto& key : blockKeys) f.PutBytes(key);
  f.Set32(lexicon + lx::kExceptionWordsOffset, static_cast<std::uint32_t>(f.size()));
  f.Set16(lexicon + lx::kExceptionWordsSizeOffset,
          static_cast<std::uint16_t>(exceptionWords.size()));
  f.PutBytes(exceptionWords);
  f.Set16(lexicon + lx::kBucketCountOffset,
          static_cast<std::uint16_t>(exceptionLengthIndex.size()));
  f.Set32(lexicon + lx::kExceptionCaseBitsOffset, static_cast<std::uint32_t>(f.size()));
  f.Set16(lexicon + lx::kExceptionCaseBitsSizeOffset,
          static_cast<std::uint16_t>(exceptionCaseBits.size()));
  f.PutBytes(exceptionCaseBits);
  f.Set32(lexicon + lx::kExceptionLengthIndexOffset, static_cast<std::uint32_t>(f.size()));
  for (std::uint16_t offset : exceptionLengthIndex) f.Put16(offset);
  f.Set32(lexicon + lx::kExceptionCaseIndexOffset, static_cast<std::uint32_t>(f.size()));
  // The case index gets as many entries as the length index, since the file stores a single bucket
  // count for both; missing ones are filled with 0 and surplus ones are left out.
  for (std::size_t i = 0; i < exceptionLengthIndex.size(); ++i) {
    f.Put16(i < exceptionCaseIndex.size() ? exceptionCaseIndex[i] : 0);
  }
  f.Set32(language + lg::kFirstLexiconBlockOffset, static_cast<std::uint32_t>(f.size()));
  // Blocks are joined without padding, so each should already be blockSize bytes long, or those
  // behind it shift. PackNibbles can produce that size.
  for (const auto& block : blocks) f.PutBytes(block);

  // Linked entries.
  namespace lk = mor::link;
  const std::size_t link = f.size();
  f.Set32(language + lg::kLinkBlockOffset, static_cast<std::uint32_t>(link));
  f.Zeros(lk::kSize);
  f.Set16(link + lk::kBlockCountOffset, static_cast<std::uint16_t>(linkedBlocks.size()));
  f.Set16(link + lk::kBlockSizeOffset, linkedBlockSize);
  // The file holds the threshold less one: 5 is stored as 4. A threshold of 0 would be stored as
  // 0xFFFF.
  f.Set16(link + lk::kThresholdOffset, static_cast<std::uint16_t>(threshold - 1));
  f.Set8(link + lk::kSeparatorOffset, separatorLetter);
  f.Set32(link + lk::kLinkIndexOffset, static_cast<std::uint32_t>(f.size()));
  for (std::uint16_t first : linkIndex) f.Put16(first);
  f.Set32(language + lg::kFirstLinkedBlockOffset, static_cast<std::uint32_t>(f.size()));
  for (const auto& block : linkedBlocks) f.PutBytes(block);

  // The ending block: only EndingStrings carries bytes here, so that the tag masks follow.
  namespace en = mor::ending;
  // The format decides the size of the ending block, the number of counts and tables, and whether
  // tag masks are present, so every offset below has to be asked for with the same flag.
  const bool longFormat = format != mor::kShortFormat;
  const std::size_t ending = f.size();
  f.Set32(language + lg::kEndingBlockOffset, static_cast<std::uint32_t>(ending));
  f.Zeros(en::BlockSize(longFormat));
  const std::size_t counts = longFormat ? en::kLongCounts : en::kShortCounts;
  for (std::size_t i = 0; i < counts; ++i) f.Set16(ending + en::CountOffset(i), endingCounts[i]);
  f.Set16(ending + en::FeatureCountOffset(longFormat), featureCount);
  const std::size_t tables = longFormat ? en::kLongTables : en::kShortTables;
  for (std::size_t i = 0; i < tables; ++i) {
    // An empty table keeps offset 0 and takes no space.
    if (endingCounts[i] == 0) continue;
    f.Set32(ending + en::TableOffset(longFormat, i), static_cast<std::uint32_t>(f.size()));
    // The records are all zeros; a test controls their number, not their content.
    f.Zeros(endingCounts[i] * en::kRecordSize[i]);
  }
  if (longFormat) {
    // No offset is stored for the tag masks. Their place results from the end of the last table
    // plus this gap, so nothing may be written in between.
    f.Zeros(tagMaskGap);
    std::vector<std::uint8_t> masks = tagMaskBytes;
    // Short mask data is filled up with zeros and longer data is cut, which keeps the section at
    // its fixed size.
    masks.resize(mor::tag_mask::kTableSize, 0);
    f.PutBytes(masks);
  }
  f.Set32(ending + en::FeatureTableOffset(longFormat), static_cast<std::uint32_t>(f.size()));
  f.Zeros(featureCount * en::kFeatureRecordSize);
  // The letters and the two zero counts have no offset either; they must directly follow the
  // feature records.
  for (std::uint8_t letter : letters) f.Put8(letter);
  f.Put16(0);  // no generation groups
  f.Put16(0);  // no rule lists
  return f.Take();
}

// Writes the bytes to a file and returns its path. The process number in the name keeps test
// processes running side by side apart, but a second call with the same name in one process
// replaces the first file. The stream is closed on return, so the caller can open the file at
// once. Removing it is left to the caller.
std::string WriteTestFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const char* folder = std::getenv("TEST_TMPDIR");
  std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/lexmod-" +
                     std::to_string(::getpid()) + "-" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Packs two nibbles into a byte, the first in the high half, and leaves unused space at 0xFF: {1,
// 2, 3} with size 3 gives 12 3F FF. Nibbles beyond twice the size are dropped. Values must stay
// within 0 to 15, because the low half is merged without a mask and a larger value would change
// its neighbour.
std::vector<std::uint8_t> PackNibbles(const std::vector<std::uint8_t>& nibbles, std::size_t size) {
  std::vector<std::uint8_t> block(size, 0xFF);
  for (std::size_t p = 0; p < nibbles.size() && p / 2 < size; ++p) {
    std::uint8_t& byte = block[p / 2];
    if (p % 2 == 0)
      byte = static_cast<std::uint8_t>((nibbles[p] << 4) | (byte & 0x0F));
    else
      byte = static_cast<std::uint8_t>((byte & 0xF0) | nibbles[p]);
  }
  return block;
}
