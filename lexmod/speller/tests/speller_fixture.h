// An instance opened on a data file compiled from a small source, with the speller's
// requests at hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch.h"
#include "lexmod_fixture.h"
#include "mor_source.h"
#include "mor_writer.h"
#include "test_request.h"

class SpellerFile {
 public:
  SpellerFile() : file_(owned_) {}
  // The requests on a file that the caller opened.
  explicit SpellerFile(OpenedFile& opened) : file_(opened) {}
  SpellerFile(const SpellerFile&) = delete;
  SpellerFile& operator=(const SpellerFile&) = delete;

  std::uint16_t Open(const std::string& source, char l1, char l2, const char* country = nullptr) {
    const std::uint16_t countryCode =
        country != nullptr ? LxmLetterPair(country[0], country[1]) : 0;
    return file_.Open(morphc::WriteMorFile(morphc::ParseSource(source, "test")),
                      LxmLetterPair(l1, l2), countryCode);
  }

  std::uint16_t Verify(const std::u16string& word, std::uint16_t options,
                       std::uint16_t code = LXM_RQ_VERIFY_ONLY) {
    text_ = word;
    LxmRequest request = Request(code);
    request.verify.span = {text_.c_str(), 0, 0, options};
    request.verify.end = static_cast<std::uint16_t>(2 * text_.size());
    LxmDispatch(&request);
    EXPECT_EQ(request.reply.first, request.verify.end);
    return request.code;
  }

  // The first request of a lookup; the span ends at the text's first terminator, behind which
  // a second text may follow.
  // Other first requests of the same layout (the forms requests) go the same way.
  std::uint16_t Lookup(const std::u16string& text, std::uint16_t mode, std::size_t size = 128,
                       std::uint16_t code = LXM_RQ_LOOKUP) {
    text_ = text;
    text_.push_back(0);
    output_.assign(size / 2 + 1, u'#');
    LxmRequest request = Request(code);
    request.spanOutput.span = {text_.c_str(), 0, 0, mode};
    request.spanOutput.output = output_.data();
    request.spanOutput.size = static_cast<std::uint16_t>(size);
    request.spanOutput.end = static_cast<std::uint16_t>(2 * text_.find(u'\0'));
    LxmDispatch(&request);
    length_ = request.reply.first;
    return request.code;
  }

  std::uint16_t Next(std::size_t size = 128, std::uint16_t code = LXM_RQ_LOOKUP_NEXT) {
    output_.assign(size / 2 + 1, u'#');
    LxmRequest request = Request(code);
    request.next.output = output_.data();
    request.next.size = static_cast<std::uint16_t>(size);
    LxmDispatch(&request);
    length_ = request.reply.first;
    return request.code;
  }

  // Every result of a lookup until its first status that is not LXM_ST_OK.
  std::vector<std::u16string> All(const std::u16string& text, std::uint16_t mode,
                                  std::size_t limit = 100, std::uint16_t code = LXM_RQ_LOOKUP,
                                  std::uint16_t nextCode = LXM_RQ_LOOKUP_NEXT) {
    std::vector<std::u16string> results;
    for (std::uint16_t status = Lookup(text, mode, 128, code);
         status == LXM_ST_OK && results.size() < limit; status = Next(128, nextCode)) {
      results.push_back(Output());
    }
    return results;
  }

  std::u16string Output() const { return std::u16string(output_.data()); }
  std::uint16_t length() const { return length_; }
  InstanceState& state() { return file_.state(); }

 private:
  LxmRequest Request(std::uint16_t code) { return TestRequest(file_.instance(), code); }

  OpenedFile owned_;
  OpenedFile& file_;
  std::u16string text_;
  std::vector<char16_t> output_;
  std::uint16_t length_ = 0;
};

// The alphabet of the test sources: a to z and the letters the rules name.
inline std::string LatinAlphabet(const std::string& extra = "") {
  std::string text = "[alphabet]\n";
  for (char c = 'a'; c <= 'z'; ++c) {
    char line[32];
    std::snprintf(line, sizeof line, "%c 0x%04X\n", c, static_cast<unsigned>(c));
    text += line;
  }
  return text + "' 0x0027\n. 0x002E\n+ 0x002B\n_ 0x005F\n" + extra;
}
