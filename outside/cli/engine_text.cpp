#include "engine_text.h"

#include <cstdio>
#include <unordered_map>

#include "character_sets.h"
#include "code_page_table.h"
#include "platform/text.h"
#include "text_encoding.h"

namespace {

constexpr char kBlank = ' ';
constexpr char16_t kByteOrderMark = u'\uFEFF';
constexpr unsigned char kLastControl = 0x1F;
constexpr unsigned char kDelete = 0x7F;
constexpr char16_t kFirstC1Control = u'\u0080';
constexpr char16_t kLastC1Control = u'\u009F';

// The bytes a generated query puts in front of its terms and alternative forms: the category
// bytes and the two marks of a generated form. They read as letters in Windows-1252, so they
// are shown as what they are.
constexpr unsigned char kFirstCategoryByte = 0x80;
constexpr unsigned char kLastCategoryByte = 0x8A;
constexpr unsigned char kGeneratedFormMark = 0x90;
constexpr unsigned char kTermFormMark = 0x91;

const CodePageTable& EngineCharacters() {
  static const CodePageTable* const table = CodePageTable::For(kSetWindows1252);
  return *table;
}

// The Windows-1252 byte of each character that has one.
const std::unordered_map<char16_t, char>& EngineBytes() {
  static const std::unordered_map<char16_t, char> bytes = [] {
    std::unordered_map<char16_t, char> made;
    for (int byte = 1; byte < 256; ++byte) {
      const char16_t character = EngineCharacters().Single(static_cast<std::uint8_t>(byte));
      if (character != kNoCharacter) made.emplace(character, static_cast<char>(byte));
    }
    return made;
  }();
  return bytes;
}

// A file that opens with a UTF-16 byte-order mark is UTF-16 text whatever set it would be read
// in otherwise, as the document filters take it.
bool HasUtf16ByteOrderMark(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

std::u16string Decode(std::string_view bytes, CharacterSetCode characterSet) {
  if (HasUtf16ByteOrderMark(bytes)) return DecodeUtf16(bytes);
  if (characterSet == kSetUtf8) return Utf8ToUtf16(bytes);
  const CodePageTable* table = CodePageTable::For(characterSet);
  if (table == nullptr) table = &EngineCharacters();
  std::u16string text;
  text.reserve(bytes.size());
  const auto* at = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto* end = at + bytes.size();
  while (at < end) {
    const int count = table->IsSingleByte() ? 1 : 1 + table->TrailCount(*at);
    if (count == 1 || end - at < count) {
      text.push_back(table->Single(*at++));
      continue;
    }
    text.push_back(table->Decode(at, count));
    at += count;
  }
  return text;
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsLineSpace(unsigned char byte) {
  return byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

bool IsQueryMarker(unsigned char byte) {
  return (byte >= kFirstCategoryByte && byte <= kLastCategoryByte) || byte == kGeneratedFormMark ||
         byte == kTermFormMark;
}

// The character a byte shows as, or nothing when it is shown by its number.
bool ShownCharacter(unsigned char byte, ShownText kind, char16_t* character) {
  if (byte <= kLastControl || byte == kDelete) return false;
  if (kind == ShownText::kQuery && IsQueryMarker(byte)) return false;
  *character = EngineCharacters().Single(byte);
  return *character != kNoCharacter &&
         (*character < kFirstC1Control || *character > kLastC1Control);
}

void AppendByteNumber(unsigned char byte, std::string* shown) {
  char number[8];
  std::snprintf(number, sizeof number, "\\x%02X", byte);
  shown->append(number);
}

}  // namespace

std::string EngineTextOf(std::string_view bytes, CharacterSetCode characterSet) {
  const std::u16string text = Decode(bytes, characterSet);
  const auto& engineBytes = EngineBytes();
  std::string engineText;
  engineText.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t character = text[i];
    if (i == 0 && character == kByteOrderMark) continue;
    // A character beyond the basic plane is one blank, not two.
    if (IsLowSurrogate(character) && i > 0 && IsHighSurrogate(text[i - 1])) continue;
    const auto found = engineBytes.find(character);
    engineText.push_back(found == engineBytes.end() ? kBlank : found->second);
  }
  return engineText;
}

std::string ShownUtf8(std::string_view engineText, ShownText kind) {
  std::u16string run;  // characters not yet converted
  std::string shown;
  bool blankPending = false;
  const auto flush = [&] {
    shown.append(Utf16ToUtf8(run));
    run.clear();
  };
  for (const char c : engineText) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == kBlank || IsLineSpace(byte)) {
      blankPending = true;
      continue;
    }
    if (blankPending && (!run.empty() || !shown.empty())) run.push_back(u' ');
    blankPending = false;
    char16_t character = 0;
    if (ShownCharacter(byte, kind, &character)) {
      run.push_back(character);
      continue;
    }
    flush();
    AppendByteNumber(byte, &shown);
  }
  flush();
  return shown;
}
