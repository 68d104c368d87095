// The driver through which a word stream reads one document: one WordFilter per document,
// chosen by its format. CharSourceAdapter and CallbackFilterHost are the two kinds.
#pragma once

#include <cstdint>
#include <memory>

#include "api/word_records.h"
#include "platform/types.h"

// Delete's flag: free the object, not only destroy it.
inline constexpr std::uint32_t kDeleteFrees = 0x1;
class WordFilter {
 public:
  virtual void Delete(std::uint32_t flags) = 0;  // slot 0
  // Writes the next word into `token`: 0 when one was written, non-zero when the document is
  // exhausted (the token may still hold its last word) or reading failed.
  virtual int Fill(TokenBuffer* token) = 0;  // slot 1
  // Starts again from the beginning of the document.
  virtual HRESULT Reset() = 0;  // slot 2

 protected:
  ~WordFilter() = default;
};

struct WordFilterDelete {
  void operator()(WordFilter* filter) const { filter->Delete(kDeleteFrees); }
};
using WordFilterPtr = std::unique_ptr<WordFilter, WordFilterDelete>;

// The body of a final class's Delete: destroys it and, with kDeleteFrees, frees it.
template <typename T>
void DestroyFilterObject(T* object, std::uint32_t flags) {
  if ((flags & kDeleteFrees) != 0) {
    delete object;
  } else {
    object->~T();
  }
}
