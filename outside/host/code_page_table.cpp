/*
 * Builds lookup tables for a character set once, mostly by running its byte sequences through an
 * ICU converter, and then answers from memory. CodePageTable::For finds the set, takes its slot
 * and builds under a once flag, so threads that ask together share one finished table. The
 * constructor picks the builder by encoding, and the builder sets usable_, which decides whether
 * For keeps the table. From then on the table is only read: TrailCount says how many bytes belong
 * together and Decode turns them into one UTF-16 unit.
 */
#include "code_page_table.h"

#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <memory>
#include <mutex>
#include <span>

#include "filter_code_table.h"

namespace {

// An ICU converter that stops at the first byte sequence without a mapping, so that such a
// sequence reads as no character rather than as the converter's substitute.
class Decoder {
 public:
  explicit Decoder(const char* name) {
    UErrorCode error = U_ZERO_ERROR;
    converter_ = ucnv_open(name, &error);
    if (U_FAILURE(error)) {
      converter_ = nullptr;
      return;
    }
    ucnv_setToUCallBack(converter_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
  }
  ~Decoder() {
    if (converter_ != nullptr) ucnv_close(converter_);
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  bool IsOpen() const { return converter_ != nullptr; }

  // The one UTF-16 unit that exactly these bytes make, or kNoCharacter.
  char16_t Decode(std::span<const std::uint8_t> bytes) {
    // Each sequence is converted whole and from a reset state, so nothing left from the one before
    // can join it.
    ucnv_reset(converter_);
    UChar out[4];
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length =
        ucnv_toUChars(converter_, out, 4, reinterpret_cast<const char*>(bytes.data()),
                      static_cast<int32_t>(bytes.size()), &error);
    // A lead byte alone ends in a truncation error and a surrogate pair has length 2, so both read
    // as kNoCharacter.
    if (U_FAILURE(error) || length != 1) return kNoCharacter;
    return out[0];
  }

  // Which bytes start a multi-byte sequence.
  std::array<bool, 256> LeadBytes() {
    UBool starters[256] = {};
    UErrorCode error = U_ZERO_ERROR;
    ucnv_getStarters(converter_, starters, &error);
    std::array<bool, 256> leads{};
    for (int byte = 0; byte < 256; ++byte) leads[byte] = U_SUCCESS(error) && starters[byte];
    return leads;
  }

 private:
  UConverter* converter_ = nullptr;
};

constexpr int kByteCount = 256;
// JIS X 0208 and 0212 use the 94 positions 0x21-0x7E of each byte; their EUC form sets the
// high bit, and a byte is taken in either form.
constexpr std::uint8_t kJisFirst = 0x21;
constexpr std::uint8_t kJisLast = 0x7E;
constexpr std::uint8_t kHighBit = 0x80;
constexpr std::uint8_t kEucJpPlane2Prefix = 0x8F;  // single shift 3: JIS X 0212 follows
// JIS X 0201 katakana: 0x21-0x5F as 7-bit bytes, 0xA1-0xDF as 8-bit ones.
constexpr std::uint8_t kKatakanaFirst = 0x21;
constexpr std::uint8_t kKatakanaLast = 0x5F;
constexpr std::uint8_t kSpace = 0x20;
constexpr std::uint8_t kDelete = 0x7F;

// Clears the high bit before the range check, so 0x24 and 0xA4 both pass, while 0x20 and 0xFF
// (0x7F once cleared) do not.
bool IsJisByte(int byte) {
  const int low = byte & ~kHighBit;
  return low >= kJisFirst && low <= kJisLast;
}

struct SetTables {
  std::once_flag built;
  std::unique_ptr<CodePageTable> table;
};

}  // namespace

const CodePageTable* CodePageTable::For(CharacterSetCode code) {
  const CharacterSet* set = FindCharacterSet(code);
  if (set == nullptr) return nullptr;
  // Slots go by position in the set list, not by number, so set 65 needs no slot 65. A list of
  // more than 64 sets would make at() throw.
  static std::array<SetTables, 64> tables;
  SetTables& slot = tables.at(static_cast<std::size_t>(set - CharacterSetsBegin()));
  // If building throws, the flag stays unset and the next call tries again. A set without a
  // converter completes the call with an empty slot and answers null from then on.
  std::call_once(slot.built, [&] {
    auto table = std::make_unique<CodePageTable>(*set);
    if (table->usable_) slot.table = std::move(table);
  });
  return slot.table.get();
}

// The set is held by reference and must outlive the table; the entries that For passes are static.
// Filling single_ first lets the builders write only the bytes that have a character.
CodePageTable::CodePageTable(const CharacterSet& set) : set_(set) {
  single_.fill(kNoCharacter);
  switch (set.encoding) {
    case SetEncoding::kSingleByte:
      BuildSingleBytes();
      break;
    case SetEncoding::kMultiByte:
      BuildMultiBytes();
      break;
    case SetEncoding::kJisX0208:
    case SetEncoding::kJisX0212:
      BuildJisRows();
      break;
    case SetEncoding::kHalfWidthKatakana:
      BuildKatakana();
      break;
    case SetEncoding::kUtf8:
      BuildUtf8();
      break;
    case SetEncoding::kFilterCodes:
      BuildFilterCodes();
      break;
  }
}

void CodePageTable::BuildSingleBytes() {
  Decoder decoder(set_.converterName);
  usable_ = decoder.IsOpen();
  if (!usable_) return;
  for (int byte = 0; byte < kByteCount; ++byte) {
    const std::uint8_t bytes[] = {static_cast<std::uint8_t>(byte)};
    single_[byte] = decoder.Decode(bytes);
  }
}

void CodePageTable::BuildMultiBytes() {
  Decoder decoder(set_.converterName);
  usable_ = decoder.IsOpen();
  if (!usable_) return;
  const std::array<bool, 256> leads = decoder.LeadBytes();
  int leadCount = 0;
  for (bool lead : leads) leadCount += lead ? 1 : 0;
  // Sized before any row's address is taken: rows_ points into this store, and growing it later
  // would leave those pointers dangling.
  rowStore_.resize(static_cast<std::size_t>(leadCount));
  std::size_t next = 0;
  for (int lead = 0; lead < kByteCount; ++lead) {
    const std::uint8_t leadByte = static_cast<std::uint8_t>(lead);
    // Only a byte that stands alone gets an entry in single_; a lead byte keeps kNoCharacter
    // there.
    if (!leads[lead]) {
      const std::uint8_t bytes[] = {leadByte};
      single_[lead] = decoder.Decode(bytes);
      continue;
    }
    // Every set served here has sequences of at most two bytes.
    trailCounts_[lead] = 1;
    Row& row = rowStore_[next++];
    for (int trail = 0; trail < kByteCount; ++trail) {
      const std::uint8_t bytes[] = {leadByte, static_cast<std::uint8_t>(trail)};
      row[trail] = decoder.Decode(bytes);
    }
    rows_[lead] = &row;
  }
}

void CodePageTable::BuildJisRows() {
  Decoder decoder(set_.converterName);
  usable_ = decoder.IsOpen();
  if (!usable_) return;
  for (int byte = 0; byte < kHighBit; ++byte) single_[byte] = static_cast<char16_t>(byte);
  const bool plane2 = set_.encoding == SetEncoding::kJisX0212;
  // One row for each of the 94 lead positions. The 7-bit and 8-bit forms of a lead share it, and
  // the row is filled at both forms of the trail, so 0x24 0x22 and 0xA4 0xA2 both convert EUC
  // bytes A4 A2 and give U+3042.
  rowStore_.resize(kJisLast - kJisFirst + 1);
  for (int lead = kJisFirst; lead <= kJisLast; ++lead) {
    Row& row = rowStore_[static_cast<std::size_t>(lead - kJisFirst)];
    row.fill(kNoCharacter);
    for (int trail = 0; trail < kByteCount; ++trail) {
      if (!IsJisByte(trail)) continue;
      const std::uint8_t eucLead = static_cast<std::uint8_t>(lead | kHighBit);
      const std::uint8_t eucTrail = static_cast<std::uint8_t>(trail | kHighBit);
      const std::uint8_t plane1Bytes[] = {eucLead, eucTrail};
      const std::uint8_t plane2Bytes[] = {kEucJpPlane2Prefix, eucLead, eucTrail};
      row[trail] = plane2 ? decoder.Decode(plane2Bytes) : decoder.Decode(plane1Bytes);
    }
    rows_[lead] = &row;
    rows_[lead | kHighBit] = &row;
    trailCounts_[lead] = 1;
    trailCounts_[lead | kHighBit] = 1;
  }
}

void CodePageTable::BuildKatakana() {
  Decoder decoder(set_.converterName);
  usable_ = decoder.IsOpen();
  if (!usable_) return;
  for (int byte = 0; byte <= kSpace; ++byte) single_[byte] = static_cast<char16_t>(byte);
  single_[kDelete] = kDelete;
  // The converter knows the katakana at the 8-bit positions only, so the 7-bit byte is raised
  // first: 0x31 is decoded as 0xB1, and U+FF71 is stored under both. Bytes outside the two ranges,
  // the controls, space and delete keep kNoCharacter.
  for (int low = kKatakanaFirst; low <= kKatakanaLast; ++low) {
    const std::uint8_t bytes[] = {static_cast<std::uint8_t>(low | kHighBit)};
    single_[low] = decoder.Decode(bytes);
    single_[low | kHighBit] = single_[low];
  }
}

void CodePageTable::BuildUtf8() {
  usable_ = true;
  for (int byte = 0; byte < kHighBit; ++byte) single_[byte] = static_cast<char16_t>(byte);
  for (int lead = 0; lead < kByteCount; ++lead) {
    // Bytes that cannot start a sequence, such as 0x80 or 0xFF, keep a trail count of 0; 0xE2 gets
    // 2. Lead and trail bytes read alone stay kNoCharacter.
    if (U8_IS_LEAD(lead))
      trailCounts_[lead] = static_cast<std::uint8_t>(U8_COUNT_TRAIL_BYTES(lead));
  }
}

void CodePageTable::BuildFilterCodes() {
  usable_ = true;
  for (int byte = 0; byte < kByteCount; ++byte) {
    single_[byte] = FilterCodeToUtf16(static_cast<std::uint16_t>(byte));
  }
}

char16_t CodePageTable::Decode(const std::uint8_t* bytes, int count) const {
  if (bytes == nullptr || count <= 0) return kNoCharacter;
  if (count == 1) return single_[bytes[0]];
  switch (set_.encoding) {
    case SetEncoding::kFilterCodes: {
      if (count != 2) return kNoCharacter;
      // The high byte comes first, so 0x01 0x02 makes the code 0x0102.
      const char16_t character =
          FilterCodeToUtf16(static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]));
      return character == kNoFilterCharacter ? kNoCharacter : character;
    }
    case SetEncoding::kUtf8: {
      int32_t offset = 0;
      UChar32 character = 0;
      // U8_NEXT moves offset past what it read and gives a negative value for ill-formed bytes. E2
      // 82 AC gives 0x20AC with offset 3, which must equal count, so surplus bytes also read as no
      // character.
      U8_NEXT(bytes, offset, count, character);
      // A character beyond the first plane needs two units, which one answer cannot hold.
      if (character < 0 || character > 0xFFFF || offset != count) return kNoCharacter;
      return static_cast<char16_t>(character);
    }
    default: {
      // Sets built without rows end here with kNoCharacter for two bytes. A row has 256 entries,
      // so no trail byte can index past it.
      const Row* row = rows_[bytes[0]];
      if (count != 2 || row == nullptr) return kNoCharacter;
      return (*row)[bytes[1]];
    }
  }
}
