// A character source: a format filter that delivers a document one UTF-16 character at a time,
// for a CharSourceAdapter to build words from.
#pragma once

#include <cstdint>
#include <memory>

#include "char_class.h"
#include "platform/types.h"
#include "word_filter.h"

// One character as a source delivers it.
struct CharRecord {
  char16_t character;
  CharClass classFlags;      // Classify's bits, as the filter adjusted them
  std::uint32_t attributes;  // TextAttributes
  std::uint32_t fieldId;     // DocumentFieldId
  std::uint32_t position;    // offset of the character's first byte, or the filter's own notion
};
class CharSource {
 public:
  virtual void Delete(std::uint32_t flags) = 0;  // slot 0
  // Prepares reading: 0 when ready.
  virtual HRESULT Open() = 0;  // slot 1
  // 0 when a character was delivered; non-zero (1, or a failure code) at the end of the text.
  virtual int NextChar(CharRecord* record) = 0;  // slot 2
  // Back to the first character.
  virtual HRESULT Reset() = 0;  // slot 3
                                // Subclasses add their own slots after these.

 protected:
  ~CharSource() = default;
};

struct CharSourceDelete {
  void operator()(CharSource* source) const { source->Delete(kDeleteFrees); }
};
using CharSourcePtr = std::unique_ptr<CharSource, CharSourceDelete>;
