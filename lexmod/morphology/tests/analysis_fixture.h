// An instance opened on a data file compiled from a small source, and the root, analysis and
// tag requests as tests send them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "dispatch.h"
#include "mor_file_builder.h"
#include "mor_source.h"
#include "mor_writer.h"
#include "test_request.h"

// Test text in UTF-8 as the module's 16-bit characters: ASCII in character set 0, the
// accented vowels and sharp s in set 1, two Cyrillic letters standing for the Russian letter
// pair of set 10, and Greek letters for the two letter series of set 8: the plain vowels
// α ε η ι ο υ ω ϊ ϋ for the first series and their marked forms ά έ ή ί ό ύ ώ ΐ ΰ for the
// partners.
inline const std::pair<char16_t, char16_t> kCharacterCodes[] = {
    {u'\u00E1', 0x011B}, {u'\u00E9', 0x0129}, {u'\u00ED', 0x0131}, {u'\u00F3', 0x013B},
    {u'\u00FA', 0x0143}, {u'\u00E0', 0x0121}, {u'\u00E8', 0x012F}, {u'\u00EC', 0x0137},
    {u'\u00F2', 0x0141}, {u'\u00F9', 0x0149}, {u'\u00E2', 0x011D}, {u'\u00EA', 0x012B},
    {u'\u00EE', 0x0133}, {u'\u00F4', 0x013D}, {u'\u00FB', 0x0145}, {u'\u00E4', 0x011F},
    {u'\u00EB', 0x012D}, {u'\u00EF', 0x0135}, {u'\u00F6', 0x013F}, {u'\u00FC', 0x0147},
    {u'\u00DF', 0x0117}, {u'\u0435', 0x0A0B}, {u'\u0451', 0x0A0D}, {u'\u03B1', 0x0801},
    {u'\u03AC', 0x0835}, {u'\u03B5', 0x080B}, {u'\u03B7', 0x080F}, {u'\u03B9', 0x0813},
    {u'\u03BF', 0x081F}, {u'\u03C5', 0x082B}, {u'\u03C9', 0x0833}, {u'\u03CA', 0x083D},
    {u'\u03CB', 0x0843}, {u'\u03AD', 0x0837}, {u'\u03AE', 0x0839}, {u'\u03AF', 0x083B},
    {u'\u03CC', 0x083F}, {u'\u03CD', 0x0841}, {u'\u03CE', 0x0845}, {u'\u0390', 0x08A2},
    {u'\u03B0', 0x08B7}};

// Takes ASCII and two-byte UTF-8 sequences; a character without a table entry keeps its Unicode
// value.
inline std::u16string Wide(const std::string& utf8) {
  std::u16string wide;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    char16_t c = byte;
    if (byte >= 0x80) {
      const auto next = static_cast<unsigned char>(utf8[++i]);
      // For á the bytes C3 A1 give 3 << 6 | 0x21 = 0xE1, which the table turns into 0x011B.
      c = static_cast<char16_t>(((byte & 0x1F) << 6) | (next & 0x3F));
      for (const auto& [unicode, code] : kCharacterCodes) {
        // The loop may run on after a match, because no code in the table is also one of its
        // Unicode values.
        if (unicode == c) c = code;
      }
    }
    wide.push_back(c);
  }
  return wide;
}
// The way back from Wide, up to the terminating zero, which the text must have. The two-byte form
// holds values below 0x800, and the table's Unicode values all lie below that: 0xE1 becomes C3 A1.
inline std::string Narrow(const char16_t* text) {
  std::string narrow;
  for (; *text != 0; ++text) {
    char16_t c = *text;
    for (const auto& [unicode, code] : kCharacterCodes) {
      if (code == c) c = unicode;
    }
    if (c < 0x80) {
      narrow.push_back(static_cast<char>(c));
    } else {
      narrow.push_back(static_cast<char>(0xC0 | (c >> 6)));
      narrow.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return narrow;
}

// The text stays empty when the request failed or was not asked to write one, so an empty text
// alone does not tell the two apart.
struct Reading {
  std::string text;
  LxmTagRecord record{};
};

// Owns the memory block that the module uses as its instance, and sends requests on it through
// LxmDispatch. Open or OpenBytes comes first, then First and Next in turn; the position in a
// sequence is kept by the module, not here. File name, word and output buffer are members, so the
// pointers placed in a request outlive the call that sent it.
class Instance {
 public:
  Instance() : block_(kLxmInstanceSize, 0) {}
  // The close request runs while the members still exist, as they are destroyed after this body.
  // Its status is dropped, so a test that checks closing has to send its own request.
  ~Instance() {
    LxmRequest close = Request(LXM_RQ_CLOSE);
    LxmDispatch(&close);
  }

  std::uint16_t OpenBytes(const std::vector<std::uint8_t>& bytes, const char* language,
                          const char* country = nullptr) {
    // The path must be stored before its pointer is taken for the file name.
    path_ = WriteTestFile("analysis.mor", bytes);
    name_ = {0, path_.c_str()};
    LxmRequest open = Request(LXM_RQ_OPEN);
    open.open.file = &name_;
    open.open.language = LxmLetterPair(language[0], language[1]);
    // The country letters are passed together with their flag; without a country neither field is
    // touched.
    if (country != nullptr) {
      open.open.country = LxmLetterPair(country[0], country[1]);
      open.open.flags = LXM_OPEN_COUNTRY;
    }
    LxmDispatch(&open);
    return open.code;
  }
  std::uint16_t Open(const std::string& source, const char* language,
                     const char* country = nullptr) {
    // The source is compiled in memory and then takes the same way through a file as ready-made
    // bytes.
    return OpenBytes(morphc::WriteMorFile(morphc::ParseSource(source, "test.morsrc")), language,
                     country);
  }

  // The first request of roots (15) or analysis (30) on the word; the status.
  std::uint16_t First(std::uint16_t code, const std::string& word, std::uint16_t options,
                      Reading& reading, std::uint16_t size = sizeof(output_)) {
    // The word is kept in a member because the span holds a pointer to its characters.
    text_ = Wide(word);
    LxmRequest request = Request(code);
    // The fill makes untouched characters read as 0xEEEE, so a test can see through output() how
    // far a result was written.
    std::memset(output_, 0xEE, sizeof output_);
    // Ends and sizes count bytes, not characters: a three-letter word ends at 6, and the default
    // output size is 128 for 64 characters.
    const auto end = static_cast<std::uint16_t>(2 * text_.size());
    if (code == LXM_RQ_ROOTS) {
      request.spanRecord.span = {text_.c_str(), 0, 0, options};
      request.spanRecord.end = end;
      request.spanRecord.output = output_;
      request.spanRecord.size = size;
      request.spanRecord.record = &reading.record;
    } else {
      request.analyze.span = {text_.c_str(), 0, 0, options};
      request.analyze.end = end;
      request.analyze.output = output_;
      request.analyze.size = size;
      request.analyze.record = &reading.record;
    }
    LxmDispatch(&request);
    // The bytes needed come back in the first reply field for roots and in the second for
    // analysis, whereas both continuation requests use the first.
    needed = code == LXM_RQ_ROOTS ? request.reply.first : request.reply.second;
    // The buffer is read only when a text was written. After the fill it holds no terminator, and
    // Narrow would run past its end.
    reading.text = request.code == LXM_ST_OK && written(code, options) ? Narrow(output_) : "";
    return request.code;
  }
  // The options are not sent; they only tell whether the sequence writes texts, so they must equal
  // those given to First.
  std::uint16_t Next(std::uint16_t code, std::uint16_t options, Reading& reading,
                     std::uint16_t size = sizeof(output_)) {
    LxmRequest request = Request(code);
    std::memset(output_, 0xEE, sizeof output_);
    request.next.output = output_;
    request.next.size = size;
    request.next.record = &reading.record;
    LxmDispatch(&request);
    needed = request.reply.first;
    // The continuation code is mapped back to its first request, since written() compares with
    // that one.
    const std::uint16_t first = code == LXM_RQ_ROOTS_NEXT ? LXM_RQ_ROOTS : LXM_RQ_ANALYZE;
    reading.text = request.code == LXM_ST_OK && written(first, options) ? Narrow(output_) : "";
    return request.code;
  }

  // Every result of the word, and the status that ended the sequence.
  std::vector<Reading> All(std::uint16_t code, const std::string& word, std::uint16_t options,
                           std::uint16_t* ended = nullptr) {
    std::vector<Reading> readings;
    Reading reading;
    std::uint16_t status = First(code, word, options, reading);
    const std::uint16_t next = code == LXM_RQ_ROOTS ? LXM_RQ_ROOTS_NEXT : LXM_RQ_ANALYZE_NEXT;
    // The limit ends a sequence that would not stop by itself. The status reported is then
    // LXM_ST_OK instead of the one that closes a complete sequence.
    while (status == LXM_ST_OK && readings.size() < 100) {
      readings.push_back(reading);
      status = Next(next, options, reading);
    }
    if (ended != nullptr) *ended = status;
    return readings;
  }
  std::vector<std::string> Texts(std::uint16_t code, const std::string& word,
                                 std::uint16_t options = ROOTS_OPT_TEXT,
                                 std::uint16_t* ended = nullptr) {
    // For analysis without ROOTS_OPT_TEXT the list still has one entry per reading, each of them
    // empty.
    std::vector<std::string> texts;
    for (const Reading& r : All(code, word, options, ended)) texts.push_back(r.text);
    return texts;
  }

  // A null record asks for the next tag set of the reading given before. That request has no field
  // for a record and takes the output pointer in aux.first.
  std::uint16_t EntryTags(const LxmTagRecord* record, LxmTagSet& tags) {
    LxmRequest request = Request(record != nullptr ? LXM_RQ_ENTRY_TAGS : LXM_RQ_ENTRY_TAGS_NEXT);
    if (record != nullptr) {
      request.entryTags.record = record;
      request.entryTags.tags = &tags;
    } else {
      request.aux.first = &tags;
    }
    LxmDispatch(&request);
    return request.code;
  }
  std::uint16_t ResultTags(const LxmTagRecord& record, std::uint16_t& categories) {
    LxmRequest request = Request(LXM_RQ_RESULT_TAGS);
    request.resultTags.record = &record;
    request.resultTags.categories = &categories;
    LxmDispatch(&request);
    return request.code;
  }
  std::uint16_t CaseMasks(std::uint16_t code, std::uint32_t* masks) {
    LxmRequest request = Request(LXM_RQ_CASE_MASKS);
    request.caseMasks.caseCode = code;
    request.caseMasks.masks = masks;
    LxmDispatch(&request);
    return request.code;
  }

  // Gives tests the internal state behind the block, past the request interface.
  InstanceState& state() { return *InstanceBlock(instance()).State(); }
  const char16_t* output() const { return output_; }
  // The bytes that the last First or Next reported as needed; other requests leave it alone.
  std::uint16_t needed = 0;

 private:
  // Roots requests write their text whatever the options say; analysis writes one only with
  // ROOTS_OPT_TEXT.
  static bool written(std::uint16_t code, std::uint16_t options) {
    return code == LXM_RQ_ROOTS || (options & ROOTS_OPT_TEXT) != 0;
  }
  // The block is not resized after construction, so each request carries the same instance
  // address.
  LxmInstance* instance() { return reinterpret_cast<LxmInstance*>(block_.data()); }
  LxmRequest Request(std::uint16_t code) { return TestRequest(instance(), code); }

  std::vector<std::uint8_t> block_;
  std::string path_;
  LxmFileName name_{};
  std::u16string text_;
  char16_t output_[64] = {};
};

using Texts = std::vector<std::string>;
