// An instance opened on a file made by the test, with the lexicon readers at hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch.h"
#include "mor_file_builder.h"
#include "test_request.h"

// Owns the memory of one instance and drives it through the dispatcher, as a caller would. Open
// must succeed before the state or lexicon is used.
class OpenedFile {
 public:
  OpenedFile() : block_(kLxmInstanceSize, 0) {}
  ~OpenedFile() {
    LxmRequest close = Request(LXM_RQ_CLOSE);
    LxmDispatch(&close);
  }

  // The path and name are members, so the pointers in the request outlast this call. A country of
  // 0 leaves the country flag unset, and the capabilities are copied even when opening fails.
  std::uint16_t Open(const std::vector<std::uint8_t>& bytes, std::uint16_t language,
                     std::uint16_t country = 0) {
    path_ = WriteTestFile("fixture.mor", bytes);
    name_ = {0, path_.c_str()};
    LxmRequest open = Request(LXM_RQ_OPEN);
    open.open.file = &name_;
    open.open.language = language;
    open.open.country = country;
    open.open.flags = country != 0 ? LXM_OPEN_COUNTRY : 0;
    LxmDispatch(&open);
    capabilities_ = open.open.capabilities;
    return open.code;
  }

  InstanceState& state() { return *InstanceBlock(Instance()).State(); }
  // Holds plain pointers to files the instance owns, so it must not be used after closing. A test
  // may clear them in its copy without touching the instance.
  LexiconContext lexicon() {
    return {state().tables, state().file.get(), state().linkFile.get(), state().lexicon};
  }
  std::uint32_t capabilities() const { return capabilities_; }
  LxmInstance* instance() { return Instance(); }

 private:
  LxmInstance* Instance() { return reinterpret_cast<LxmInstance*>(block_.data()); }
  LxmRequest Request(std::uint16_t code) { return TestRequest(Instance(), code); }

  std::vector<std::uint8_t> block_;
  std::string path_;
  LxmFileName name_{};
  std::uint32_t capabilities_ = 0;
};
