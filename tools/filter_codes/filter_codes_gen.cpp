// Builds the filters' code-page tables and the host's table of the same codes from the data
// source, with the code pages' characters as the Unicode converters give them.
//
//   filter_codes_gen SOURCE ENGINE_TABLES HOST_TABLE
//
// ENGINE_TABLES maps each code-page byte to its FilterCharCode (a byte whose character the
// source lacks becomes a position without a character). HOST_TABLE maps every FilterCharCode
// that the tables, the double-byte numbering or the source can produce back to UTF-16.
#include <unicode/uchar.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "char_codes_dbcs.h"
#include "code_page_reader.h"
#include "code_source.h"

namespace {

// Marks a position that nothing has filled yet; it also goes into the written host table wherever
// a set has gaps.
constexpr char16_t kNoCharacter = u'\uFFFD';
constexpr int kCodeCount = 0x10000;
// Bounds of the low byte inside the shared area; the set bounds below limit the high byte.
constexpr int kFirstShared = 188;
constexpr int kLastShared = 251;
// The extension area that the double-byte pages share: its numbering reaches set 121 at most.
constexpr int kFirstSharedSet = 43;
constexpr int kLastSharedSet = 121;

using Inverse = std::array<char16_t, kCodeCount>;

// A fault in the data or the output that ends the run. main catches this type alone and turns it
// into a message and exit status 2.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The digit count is a minimum: Hex(0xA, 4) gives "0x000A", while a larger value simply grows
// wider.
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// Bytes below 0x80 are their own code. A higher byte is decoded and looked up by character; when
// either step finds nothing, it keeps its value inside the byte set. With byte set 10, an
// unmatched 0x9F becomes 0x0A9F. A lead byte of a double-byte page takes this path too, since
// alone it decodes to no character.
std::uint16_t CodeOfByte(const CodeSource& source, const CodePageReader& reader,
                         std::uint8_t byte) {
  if (byte < 0x80) return byte;
  const auto point = reader.Decode(&byte, 1);
  if (point) {
    const auto found = source.codes.find(*point);
    if (found != source.codes.end()) return found->second;
  }
  return static_cast<std::uint16_t>(source.byteSet << 8 | byte);
}

std::vector<std::uint16_t> BuildTable(const CodeSource& source, const TablePlan& plan) {
  const CodePageReader reader(plan.converter);
  if (!reader.IsOpen()) throw Fault("no converter named " + plan.converter);
  std::vector<std::uint16_t> entries;
  // Both ends are included, and entry i belongs to byte first + i. The counter is wider than a
  // byte so that the loop can end when the last byte is 0xFF.
  for (unsigned byte = plan.first; byte <= plan.last; ++byte) {
    entries.push_back(CodeOfByte(source, reader, static_cast<std::uint8_t>(byte)));
  }
  return entries;
}

// Fills the positions that need no double-byte page. It must run on an inverse that is already
// filled with kNoCharacter, and before the double-byte pages, which test each slot for that
// marker.
void AddSingleByteSets(const CodeSource& source, Inverse* inverse) {
  for (unsigned character = 0; character < 0x80; ++character) (*inverse)[character] = character;
  for (unsigned character = 0; character < 0x100; ++character) {
    (*inverse)[source.byteSet << 8 | character] = static_cast<char16_t>(character);
  }
  for (const auto& [code, point] : source.characters) {
    if (point > 0xFFFF) throw Fault("U+" + Hex(point, 4) + " needs more than one UTF-16 unit");
    // Set 0 and the byte set take their characters from the loops above, so a source line may not
    // redefine a code in either.
    if (code >> 8 == 0 || code >> 8 == source.byteSet) throw Fault(Hex(code, 4) + " is ruled");
    (*inverse)[code] = static_cast<char16_t>(point);
  }
}

// Both halves of the code must lie in range: 0x2BBC is set 43, character 188 and belongs to the
// area, while 0x2BBB has character 187 and does not.
bool InSharedArea(std::uint16_t code) {
  const int character = code & 0xFF;
  const int set = code >> 8;
  return set >= kFirstSharedSet && set <= kLastSharedSet && character >= kFirstShared &&
         character <= kLastShared;
}

struct SharedAreaCount {
  int positions = 0;    // positions that more than one page fills
  int lostLetters = 0;  // letters that gave way to another page's letter
};

// Fills the sets of one double-byte page. A position already filled stays as it is, unless it
// holds no letter and the new character is one.
void AddDoubleBytePage(const DoubleBytePlan& plan, Inverse* inverse, SharedAreaCount* count) {
  const CodePageReader reader(plan.converter);
  if (!reader.IsOpen()) throw Fault("no converter named " + plan.converter);
  for (unsigned code = 0x8100; code <= 0xFEFF; ++code) {
    const std::uint16_t filterCode = DbcsCodeToFilterCode(plan.codePage, code);
    // The numbering's zero result is taken as no position, which also keeps the pages away from
    // slot 0.
    if (filterCode == 0) continue;
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(code >> 8),
                                   static_cast<std::uint8_t>(code)};
    const auto point = reader.Decode(bytes, 2);
    // A slot holds one UTF-16 unit, so a character beyond U+FFFF is passed over and its position
    // stays as it was.
    if (!point || *point > 0xFFFF) continue;
    char16_t& slot = (*inverse)[filterCode];
    if (slot == kNoCharacter) {
      slot = static_cast<char16_t>(*point);
      continue;
    }
    // Outside the shared area each position may be filled once only. A second arrival stops the
    // run, even with the same character, because it means that the numbering or the source
    // overlaps.
    if (!InSharedArea(filterCode)) {
      throw Fault(std::to_string(plan.codePage) + " " + Hex(code, 4) + " gives " +
                  Hex(filterCode, 4) + " a second character");
    }
    ++count->positions;
    const bool letter = u_isalpha(static_cast<UChar32>(*point));
    // A letter replaces a symbol, but a letter that meets a letter is only counted, so the earlier
    // page wins. A symbol that arrives second is dropped without being counted as a lost letter.
    // Ideographs are letters to u_isalpha.
    if (letter && !u_isalpha(slot)) {
      slot = static_cast<char16_t>(*point);
    } else if (letter) {
      ++count->lostLetters;
    }
  }
}

// The order of the steps decides the result: the marker first, then the single-byte sets, then the
// double-byte pages in the source's order, where an earlier page keeps a contested letter.
Inverse BuildInverse(const CodeSource& source, SharedAreaCount* count) {
  Inverse inverse;
  inverse.fill(kNoCharacter);
  AddSingleByteSets(source, &inverse);
  for (const DoubleBytePlan& plan : source.doubleBytePages) {
    AddDoubleBytePage(plan, &inverse, count);
  }
  return inverse;
}

template <typename Value>
void WriteValues(std::ostream& out, const Value* values, std::size_t count, int digits) {
  // Twelve values make a row, and the last value closes a shorter one: 256 values give 21 full
  // rows and one of four.
  for (std::size_t i = 0; i < count; ++i) {
    out << (i % 12 == 0 ? "    " : " ") << Hex(values[i], digits) << ",";
    if (i % 12 == 11 || i + 1 == count) out << "\n";
  }
}

const char* kGeneratedNotice =
    "// Generated by tools/filter_codes from data/filter_codes/filter_codes.txt: edit the data\n"
    "// and build the target regenerate_filter_codes.\n"
    "// clang-format off\n";

std::string TableName(const TablePlan& plan) {
  return "kCodePage" + std::to_string(plan.codePage);
}

void WriteEngineTables(std::ostream& out, const CodeSource& source) {
  out << kGeneratedNotice << "#include \"char_codes.h\"\n\nnamespace {\n\n";
  // The arrays come before kTables because its rows refer to them by name; TableName supplies the
  // same name in both places.
  for (const TablePlan& plan : source.tables) {
    const auto entries = BuildTable(source, plan);
    out << "constexpr FilterCharCode " << TableName(plan) << "[] = {\n";
    WriteValues(out, entries.data(), entries.size(), 4);
    out << "};\n\n";
  }
  out << "constexpr FilterCharCode kNoCodePage[] = {0x0000};\n\n";
  out << "constexpr CodePageTable kTables[] = {\n";
  for (const TablePlan& plan : source.tables) {
    out << "    {CodePageKind::" << (plan.doubleByte ? "kDoubleByte" : "kSingleByte") << ", "
        << plan.codePage << ", " << Hex(plan.first, 2) << ", " << Hex(plan.last, 2) << ", "
        << TableName(plan) << "},\n";
  }
  out << "};\n\n";
  out << "constexpr CodePageTable kEmptyTable = {CodePageKind::kSingleByte, 0, 0x00, 0x00, "
         "kNoCodePage};\n\n";
  out << "}  // namespace\n\n";
  out << "const CodePageTable& CodePageTableFor(std::uint16_t codePage) {\n"
         "  for (const CodePageTable& table : kTables) {\n"
         "    if (table.codePage == codePage) return table;\n"
         "  }\n"
         "  return kEmptyTable;\n"
         "}\n";
}

// Both loops of the host table ask this, so a set whose array is left out is exactly a set that
// gets a null pointer.
bool SetIsEmpty(const Inverse& inverse, unsigned set) {
  for (unsigned character = 0; character < 0x100; ++character) {
    if (inverse[set << 8 | character] != kNoCharacter) return false;
  }
  return true;
}

void WriteHostTable(std::ostream& out, const Inverse& inverse) {
  out << kGeneratedNotice << "#include \"filter_code_table.h\"\n\nnamespace {\n\n";
  for (unsigned set = 0; set < 0x100; ++set) {
    if (SetIsEmpty(inverse, set)) continue;
    out << "constexpr char16_t kSet" << set << "[256] = {\n";
    WriteValues(out, &inverse[set << 8], 0x100, 4);
    out << "};\n\n";
  }
  out << "// The characters of each set; a set without any has none.\n";
  out << "constexpr const char16_t* kSets[256] = {\n";
  for (unsigned set = 0; set < 0x100; ++set) {
    out << "    " << (SetIsEmpty(inverse, set) ? "nullptr" : "kSet" + std::to_string(set)) << ",\n";
  }
  out << "};\n\n}  // namespace\n\n";
  out << "char16_t FilterCodeToUtf16(std::uint16_t code) {\n"
         "  const char16_t* set = kSets[code >> 8];\n"
         "  return set == nullptr ? kNoFilterCharacter : set[code & 0xFF];\n"
         "}\n";
}

void WriteFile(const std::string& path, const std::string& text) {
  // Binary mode keeps the line ends as "\n" on every platform.
  std::ofstream out(path, std::ios::binary);
  out << text;
  // A failed open leaves the stream in a failed state, so this one test covers opening, writing
  // and flushing.
  if (!out.flush()) throw Fault(path + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: filter_codes_gen SOURCE ENGINE_TABLES HOST_TABLE\n";
    return 2;
  }
  CodeSource source;
  std::string error;
  if (!ReadCodeSource(argv[1], &source, &error)) {
    std::cerr << "filter_codes_gen: " << error << "\n";
    return 2;
  }
  try {
    // Both texts are built in memory before either file is opened, so a fault in the data or a
    // missing converter leaves the existing outputs untouched.
    std::ostringstream engine, host;
    WriteEngineTables(engine, source);
    SharedAreaCount count;
    // BuildInverse fills the count that the closing report reads.
    WriteHostTable(host, BuildInverse(source, &count));
    WriteFile(argv[2], engine.str());
    WriteFile(argv[3], host.str());
    std::cerr << "filter_codes_gen: extension area: " << count.positions
              << " positions filled by more than one code page, " << count.lostLetters
              << " letters gave way to an earlier page's letter\n";
  } catch (const Fault& fault) {
    std::cerr << "filter_codes_gen: " << fault.what() << "\n";
    return 2;
  }
  return 0;
}
