// The chain of a checked query's terms and the alternative forms a caller gives them.
//
// A node's alternatives lie in one buffer, each zero-terminated, one after the other:
//
//   alternative 1 | 0 | alternative 2 | 0 | ...
//
// The buffer starts at 500 bytes and grows by 500 whenever an alternative would not fit.
#include <string>

#include "ascii_folding.h"
#include "common/global_memory.h"
#include "common/string_helpers.h"
#include "framework/com_class.h"
#include "framework/guarded.h"
#include "framework/unlisted_object.h"
#include "qparse/term_chain.h"

namespace {

constexpr std::size_t kAlternativesGrowth = 500;

// The alternatives of one node.
struct AlternativesHolder {
  GlobalBytes buffer;
  std::size_t capacityBytes = 0;
  std::size_t writeUnits = 0;  // UTF-16 units written so far

  char16_t* Units() const { return reinterpret_cast<char16_t*>(buffer.get()); }

  // Makes room for `units` more UTF-16 units; false when memory runs out.
  bool Reserve(std::size_t units) {
    std::size_t capacity = capacityBytes;
    while ((writeUnits + units) * 2 > capacity) capacity += kAlternativesGrowth;
    if (capacity == capacityBytes) return true;
    GlobalBytes grown = AllocateGlobalBytes(capacity);
    if (!grown) return false;
    std::memcpy(grown.get(), buffer.get(), writeUnits * 2);
    buffer = std::move(grown);
    capacityBytes = capacity;
    return true;
  }
};

class TermAlternatives final : public UnlistedObject<TermAlternatives, ITermAlternatives> {
 public:
  TermAlternatives(const char16_t* term, INT length, const char16_t* textStart)
      : length_(length), term_(term), textStart_(textStart) {}
  ~TermAlternatives() { ReleaseFollowingNodes(); }

  HRESULT AllocAlternatives() override {
    if (holder_ != nullptr) return E_UNEXPECTED;
    return EntryGuard{S_OK}([&]() -> HRESULT {
      auto holder = std::make_unique<AlternativesHolder>();
      holder->buffer = AllocateGlobalBytes(kAlternativesGrowth);
      if (!holder->buffer) return S_OK;
      holder->capacityBytes = kAlternativesGrowth;
      holder_ = std::move(holder);
      return S_FALSE;
    });
  }

  HRESULT SetTerm(const char16_t* term, INT length, const char16_t* textStart) override {
    term_ = term;
    length_ = length;
    textStart_ = textStart;
    return S_OK;
  }

  HRESULT GetTerm(const char16_t** term, INT* length) override {
    if (term != nullptr) *term = term_;
    if (length != nullptr) *length = length_;
    return S_OK;
  }

  HRESULT GetAlternatives(const char16_t** first, INT* count) override {
    if (holder_ == nullptr) return S_OK;
    if (first != nullptr) *first = holder_->Units();
    if (count != nullptr) *count = count_;
    return S_FALSE;
  }

  ITermAlternatives* GetNext() override { return next_; }

  ITermAlternatives* Append(const char16_t* term, INT length) override {
    TermAlternatives* added = NewComObject<TermAlternatives>(term, length, nullptr);
    if (added == nullptr) return nullptr;
    added->AddRef();
    TermAlternatives* last = this;
    while (last->next_ != nullptr) last = last->next_;
    last->next_ = added;
    return added;
  }

  INT AddAlternative(const char16_t* text) override {
    if (text == nullptr) return 0;
    if (holder_ == nullptr && AllocAlternatives() != S_FALSE) return 0;
    const int length = WideStrLen(text);
    if (EqualsTerm(text, length) || IsStored(text, length)) return 0;
    if (!holder_->Reserve(static_cast<std::size_t>(length) + 1)) return 0;
    char16_t* stored = holder_->Units() + holder_->writeUnits;
    std::memcpy(stored, text, static_cast<std::size_t>(length) * 2);
    int storedLength = length;
    if (storedLength > 0 && stored[storedLength - 1] == u'.') --storedLength;
    stored[storedLength] = 0;
    holder_->writeUnits += static_cast<std::size_t>(storedLength) + 1;
    ++count_;
    return length;
  }

  HRESULT BuildQuery(IParsedQuery** query) override {
    if (query != nullptr) *query = nullptr;
    if (textStart_ == nullptr) return E_UNEXPECTED;
    if (query == nullptr) return E_POINTER;
    return Guarded([&]() -> HRESULT {
      const std::u16string rebuilt = RebuiltText();
      const std::size_t bytes = (rebuilt.size() + 1) * 2;
      HGLOBAL handle = nullptr;
      auto* text = static_cast<char16_t*>(GlobalAllocBlock(&handle, bytes));
      if (text == nullptr) return E_OUTOFMEMORY;
      std::memcpy(text, rebuilt.c_str(), bytes);
      *query = AdoptParsedQueryText(text, handle);
      return *query != nullptr ? S_OK : E_OUTOFMEMORY;
    });
  }

  void KeepAsWritten() { asWritten_ = true; }

 private:
  bool HasAlternatives() const { return holder_ != nullptr && count_ > 0; }

  bool EqualsTerm(const char16_t* text, int length) const {
    return length == length_ && WideStrNCmp(text, term_, length) == 0;
  }

  bool IsStored(const char16_t* text, int length) const {
    const char16_t* stored = holder_->Units();
    for (INT i = 0; i < count_; ++i) {
      if (CompareFoldingAsciiLetters(text, stored, length + 1) == 0) return true;
      stored += WideStrLen(stored) + 1;
    }
    return false;
  }

  // The text from the start, with each term that has alternatives written as
  // "(term | alternative | ...)", except the words of phrases.
  std::u16string RebuiltText() const {
    std::u16string out;
    const char16_t* copied = textStart_;
    for (const TermAlternatives* node = this; node != nullptr; node = node->next_) {
      if (!node->HasAlternatives() || node->asWritten_ || node->term_ < copied) continue;
      out.append(copied, node->term_);
      out += u'(';
      out.append(node->term_, static_cast<std::size_t>(node->length_));
      copied = node->term_ + node->length_;
      const char16_t* alternative = node->holder_->Units();
      for (INT i = 0; i < node->count_; ++i) {
        out += u" | ";
        out += alternative;
        alternative += WideStrLen(alternative) + 1;
      }
      out += u')';
    }
    out += copied;
    return out;
  }

  // Releases the rest of the chain one node at a time, so that a long chain does not nest one
  // destructor inside the other.
  void ReleaseFollowingNodes() {
    TermAlternatives* node = std::exchange(next_, nullptr);
    while (node != nullptr) {
      TermAlternatives* after = std::exchange(node->next_, nullptr);
      if (node->Release() != 0) {
        node->next_ = after;  // still held elsewhere: it keeps the rest
        break;
      }
      node = after;
    }
  }

  INT length_;
  const char16_t* term_;
  const char16_t* textStart_;
  std::unique_ptr<AlternativesHolder> holder_;
  INT count_ = 0;
  bool asWritten_ = false;            // a word of a phrase
  TermAlternatives* next_ = nullptr;  // one reference, held for the chain
};

}  // namespace

ITermAlternatives* NewTermAlternatives(const char16_t* term, INT length,
                                       const char16_t* textStart) {
  TermAlternatives* node = NewComObject<TermAlternatives>(term, length, textStart);
  if (node == nullptr) return nullptr;
  node->AddRef();
  return node;
}

void KeepTermAsWritten(ITermAlternatives* node) {
  // Every node of a chain is made by this module.
  static_cast<TermAlternatives*>(node)->KeepAsWritten();
}
