// An instance opened on a data file compiled from a source, with the requests of derivation
// at hand.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dispatch.h"
#include "mor_file_builder.h"
#include "mor_source.h"
#include "mor_writer.h"
#include "test_request.h"

// One result: its text and its reading.
struct Derived {
  std::u16string text;
  LxmTagRecord record;
};

inline std::vector<std::uint8_t> CompileSource(const std::string& source) {
  return morphc::WriteMorFile(morphc::ParseSource(source, "test"));
}

inline std::string ExampleSource(const std::string& name) {
  std::ifstream in(std::string(MORPH_EXAMPLES_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class MorphologyFile {
 public:
  MorphologyFile() : block_(kLxmInstanceSize, 0) {}
  ~MorphologyFile() { Close(); }
  MorphologyFile(const MorphologyFile&) = delete;
  MorphologyFile& operator=(const MorphologyFile&) = delete;

  std::uint16_t OpenBytes(const std::vector<std::uint8_t>& bytes, char l1, char l2) {
    path_ = WriteTestFile("derivation.mor", bytes);
    name_ = {0, path_.c_str()};
    LxmRequest open = Request(LXM_RQ_OPEN);
    open.open.file = &name_;
    open.open.language = LxmLetterPair(l1, l2);
    Dispatch(open);
    return open.code;
  }
  std::uint16_t Open(const std::string& source, char l1, char l2) {
    return OpenBytes(CompileSource(source), l1, l2);
  }
  void Close() {
    LxmRequest close = Request(LXM_RQ_CLOSE);
    Dispatch(close);
  }

  LxmRequest Request(std::uint16_t code) { return TestRequest(Instance(), code); }
  void Dispatch(LxmRequest& request) { LxmDispatch(&request); }

  // The readings of a word as the root requests hand them out (status 0 only).
  std::vector<Derived> Roots(const std::u16string& word) {
    std::vector<Derived> roots;
    char16_t output[64] = {};
    LxmTagRecord record{};
    LxmRequest first = Request(LXM_RQ_ROOTS);
    first.spanRecord.span = {word.c_str(), 0, 0, 0};
    first.spanRecord.output = output;
    first.spanRecord.size = sizeof output;
    first.spanRecord.record = &record;
    first.spanRecord.end = static_cast<std::uint16_t>(word.size() * 2);
    for (Dispatch(first); first.code == LXM_ST_OK;) {
      roots.push_back({output, record});
      first = Request(LXM_RQ_ROOTS_NEXT);
      first.next = {output, sizeof output, &record};
      Dispatch(first);
    }
    return roots;
  }

  struct Selectors {
    std::uint16_t base = 0xFFFF;
    std::uint16_t derived = 0xFFFF;
    std::uint16_t relations = 0x1F;
  };

  // Every result of a derivation (41 or 43) until the first status other than 0; the status
  // that ended it is kept.
  std::vector<Derived> Derive(std::uint16_t code, const std::u16string& word,
                              const LxmTagRecord& reading, Selectors selectors,
                              std::size_t size = 128) {
    std::vector<Derived> results;
    std::vector<char16_t> output(size / 2 + 1, u'#');
    LxmTagRecord record = reading;
    LxmRequest request = Request(code);
    request.spanRecord.span = {word.c_str(), 0, 0, 0};
    request.spanRecord.output = output.data();
    request.spanRecord.size = static_cast<std::uint16_t>(size);
    request.spanRecord.record = &record;
    request.spanRecord.end = static_cast<std::uint16_t>(word.size() * 2);
    request.spanRecord.selector = selectors.base;
    request.spanRecord.derivedSelector = selectors.derived;
    request.spanRecord.relationSelector = selectors.relations;
    Dispatch(request);
    const std::uint16_t next = code == LXM_RQ_DERIVE ? LXM_RQ_DERIVE_NEXT : LXM_RQ_DERIVE2_NEXT;
    while (request.code == LXM_ST_OK && results.size() < 100) {
      results.push_back({output.data(), record});
      request = Request(next);
      request.next = {output.data(), static_cast<std::uint16_t>(size), &record};
      Dispatch(request);
    }
    status_ = request.code;
    reply_ = request.reply.first;
    return results;
  }
  std::uint16_t status() const { return status_; }
  std::uint16_t reply() const { return reply_; }
  InstanceState& state() { return *InstanceBlock(Instance()).State(); }

 private:
  LxmInstance* Instance() { return reinterpret_cast<LxmInstance*>(block_.data()); }

  std::vector<std::uint8_t> block_;
  std::string path_;
  LxmFileName name_{};
  std::uint16_t status_ = 0;
  std::uint16_t reply_ = 0;
};

// The texts of results.
inline std::vector<std::u16string> Texts(const std::vector<Derived>& results) {
  std::vector<std::u16string> texts;
  texts.reserve(results.size());
  for (const Derived& result : results) texts.push_back(result.text);
  return texts;
}
