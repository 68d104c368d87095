// A query text handed out by Parse and by BuildQuery. Only GetText and SetText are served: every
// other slot, and the query itself, answer E_NOTIMPL.
#include "common/global_memory.h"
#include "common/string_helpers.h"
#include "common/wide_string.h"
#include "framework/com_class.h"
#include "framework/guarded.h"
#include "framework/unlisted_object.h"
#include "qparse/term_chain.h"

namespace {

// Owns one global-memory text block, or none when `text_` is null. The pointer and its handle are
// set and cleared together, because freeing the block takes both.
class ParsedQuery final : public UnlistedObject<ParsedQuery, IParsedQuery> {
 public:
  ParsedQuery(char16_t* text, HGLOBAL handle) : text_(text), handle_(handle) {}
  ~ParsedQuery() { FreeText(); }

  HRESULT QueryInterface(REFIID, void** out) override {
    if (out != nullptr) *out = nullptr;
    return E_NOTIMPL;
  }

  // The interface fixes the place of each slot, so the order of these overrides has no effect on
  // it.
  HRESULT ReservedSlot3() override { return E_NOTIMPL; }
  HRESULT ReservedSlot4() override { return E_NOTIMPL; }
  HRESULT ReservedSlot5() override { return E_NOTIMPL; }
  HRESULT ReservedSlot6() override { return E_NOTIMPL; }
  HRESULT ReservedSlot8() override { return E_NOTIMPL; }
  HRESULT ReservedSlot9() override { return E_NOTIMPL; }
  HRESULT ReservedSlot10() override { return E_NOTIMPL; }
  HRESULT ReservedSlot11() override { return E_NOTIMPL; }
  HRESULT ReservedSlot12() override { return E_NOTIMPL; }
  HRESULT ReservedSlot13() override { return E_NOTIMPL; }
  HRESULT ReservedSlot14() override { return E_NOTIMPL; }
  HRESULT ReservedSlot15() override { return E_NOTIMPL; }
  HRESULT ReservedSlot16() override { return E_NOTIMPL; }
  HRESULT ReservedSlot17() override { return E_NOTIMPL; }
  HRESULT ReservedSlot18() override { return E_NOTIMPL; }
  HRESULT ReservedSlot19() override { return E_NOTIMPL; }

  // Sizes count UTF-16 units with the closing zero: for "cat" `needed` is 4, and a buffer of 3
  // gets E_FAIL with nothing copied. Without a text, `needed` is 0 and the call succeeds.
  HRESULT GetText(INT bufferSize, INT* needed, char16_t* buffer) override {
    if (needed == nullptr) return E_INVALIDARG;
    if (text_ == nullptr) {
      *needed = 0;
      if (buffer != nullptr && bufferSize > 0) buffer[0] = 0;
      return S_OK;
    }
    *needed = WideStrLen(text_) + 1;
    // The size is tested before the buffer, so a caller can pass size 0 and a null buffer to learn
    // the size, and must expect E_FAIL then.
    if (bufferSize < *needed) return E_FAIL;
    if (buffer == nullptr) return E_INVALIDARG;
    CopyWideString(buffer, text_);
    return S_OK;
  }

  HRESULT SetText(const char16_t* text) override {
    return Guarded([&]() -> HRESULT {
      // The block size is in bytes: "cat" takes (3 + 1) * 2 = 8.
      const std::size_t bytes = (static_cast<std::size_t>(WideStrLen(text)) + 1) * 2;
      HGLOBAL handle = nullptr;
      auto* copy = static_cast<char16_t*>(GlobalAllocBlock(&handle, bytes));
      if (copy == nullptr) return E_OUTOFMEMORY;
      CopyWideString(copy, text);
      // The old text is freed only after the copy is complete, so a failed allocation keeps it and
      // `text` may even point into it.
      FreeText();
      text_ = copy;
      handle_ = handle;
      return S_OK;
    });
  }

 private:
  void FreeText() {
    if (text_ != nullptr) GlobalFreeBlock(text_, handle_);
    text_ = nullptr;
    handle_ = nullptr;
  }

  char16_t* text_;
  HGLOBAL handle_;
};

}  // namespace

IParsedQuery* AdoptParsedQueryText(char16_t* text, HGLOBAL handle) {
  ParsedQuery* parsed = NewComObject<ParsedQuery>(text, handle);
  if (parsed == nullptr) {
    // No object took the text over, so no destructor will free it.
    if (text != nullptr) GlobalFreeBlock(text, handle);
    return nullptr;
  }
  parsed->AddRef();
  return parsed;
}
