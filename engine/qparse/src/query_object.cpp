/*
 * Implements the query object and the persistence part inside it. The setters store the host's
 * texts, option and sources and mark the object dirty, and one cursor over the sources is shared
 * by GetSource and RemoveSource. Parse, Check and Compile work on the text passed to them, not on
 * the stored one; SetTextNormalized joins the two sides by rewriting a text and then storing the
 * result. Init resets the option, the dirty mark, the sources and the cursor.
 */
#include "query_object.h"

#include "common/global_memory.h"
#include "framework/guarded.h"
#include "qparse/keyword_tables.h"
#include "query_parsing.h"
#include "query_result_enum.h"

namespace {

// The standard storage interface is only held: its first three slots are those of IUnknown.
IUnknown* AsUnknown(IStorage* storage) {
  return reinterpret_cast<IUnknown*>(storage);
}

void ReleaseHeld(IUnknown*& held) {
  // The member is cleared before Release runs, so code reached from that call already finds it
  // null.
  if (held != nullptr) std::exchange(held, nullptr)->Release();
}

// Parse answers a parser failure with its code under the error bit alone.
HRESULT WithoutFacility(HRESULT code) {
  // For example, 0x8004F00E becomes 0x8000F00E: the low 16 bits stay and the facility bits are
  // dropped.
  return MakeResult(0x80000000u | (static_cast<std::uint32_t>(code) & 0xFFFFu));
}

}  // namespace

QueryPersistence::~QueryPersistence() {
  ReleaseHeld(storage_);
  ReleaseHeld(otherStorage_);
}

// Identity and reference count are the owner's, because this part is a member of the owner and
// lives exactly as long.
HRESULT QueryPersistence::QueryInterface(REFIID iid, void** out) {
  return owner_->QueryInterface(iid, out);
}

ULONG QueryPersistence::AddRef() {
  return owner_->AddRef();
}

ULONG QueryPersistence::Release() {
  return owner_->Release();
}

HRESULT QueryPersistence::IsDirty() {
  return (owner_->dirty_ & 1) != 0 ? S_OK : S_FALSE;
}

HRESULT QueryPersistence::InitNew(IStorage* storage) {
  // Only one storage can be held; another is accepted after HandsOffStorage has released this one.
  if (storage_ != nullptr) return E_UNEXPECTED;
  if (storage == nullptr) return STG_E_INVALIDPOINTER;
  storage_ = AsUnknown(storage);
  storage_->AddRef();
  return S_OK;
}

HRESULT QueryPersistence::HandsOffStorage() {
  ReleaseHeld(storage_);
  ReleaseHeld(otherStorage_);
  return S_OK;
}

HRESULT Query::Init(IQuerySource* source, ULONG value) {
  return Guarded([&]() -> HRESULT {
    initValue_ = value;
    option_ = 0;
    dirty_ = 0;
    if (!text_.Allocate() || !summary_.Allocate()) return E_OUTOFMEMORY;
    // The new list is built apart and moved in at the end, so a failure on the way leaves the old
    // sources and cursor in place, although option and dirty mark are already reset.
    std::vector<ComPtr<IQuerySource>> sources;
    if (source != nullptr) sources.push_back(ComPtr<IQuerySource>::Share(source));
    sources_ = std::move(sources);
    cursor_ = 0;
    return S_OK;
  });
}

HRESULT Query::AddSource(IQuerySource* source) {
  if (source == nullptr) return E_INVALIDARG;
  return Guarded([&] {
    sources_.push_back(ComPtr<IQuerySource>::Share(source));
    MarkDirty();
  });
}

// The cursor moves back one place, so that the next GetSource (0) gives the source that took
// the removed one's place. With the cursor on no source nothing is removed.
HRESULT Query::RemoveSource() {
  if (cursor_ < 0 || cursor_ >= static_cast<std::ptrdiff_t>(sources_.size())) return S_FALSE;
  sources_.erase(sources_.begin() + cursor_);
  // With sources A, B, C and the cursor at 1, B goes and the cursor becomes 0, so GetSource(0)
  // steps to 1 and gives C. Removing at 0 leaves -1, where a second RemoveSource answers S_FALSE.
  --cursor_;
  MarkDirty();
  return S_OK;
}

// A `first` of 1 rewinds to the first source and any other value steps forward, so a walk starts
// with 1 and goes on with 0 until S_FALSE. The source comes without an added reference and is kept
// alive by the list.
HRESULT Query::GetSource(ULONG first, IQuerySource** source) {
  if (source == nullptr) return E_INVALIDARG;
  *source = nullptr;
  const auto count = static_cast<std::ptrdiff_t>(sources_.size());
  if (first == 1) {
    cursor_ = 0;
  } else if (cursor_ < count) {
    // The cursor stops at the count, so repeated calls past the end do not run it further.
    ++cursor_;
  }
  if (cursor_ < 0 || cursor_ >= count) return S_FALSE;
  *source = sources_[static_cast<std::size_t>(cursor_)].Get();
  return S_OK;
}

HRESULT Query::CreateResultEnum(IQueryResultEnum** results) {
  if (results == nullptr) return E_INVALIDARG;
  *results = nullptr;
  return Guarded([&]() -> HRESULT {
    ComPtr<IQueryResultEnum> made = NewQueryResultEnum(this);
    if (!made) return E_OUTOFMEMORY;
    // The enumerator is reset before it is handed out; if that fails, `made` releases it and the
    // caller keeps a null pointer.
    const HRESULT reset = made->Reset();
    if (FAILED(reset)) return reset;
    *results = made.Detach();
    return reset;
  });
}

HRESULT Query::GetText(INT bufferSize, INT* needed, char16_t* buffer) {
  return CopyQueryText(text_, bufferSize, needed, buffer);
}

HRESULT Query::GetSummaryText(INT bufferSize, INT* needed, char16_t* buffer) {
  return CopyQueryText(summary_, bufferSize, needed, buffer);
}

HRESULT Query::GetTextFlags(ULONG* flags) {
  if (flags == nullptr) return E_INVALIDARG;
  *flags =
      (summary_.IsEmpty() ? 0 : QUERY_HAS_SUMMARY_TEXT) | (text_.IsEmpty() ? 0 : QUERY_HAS_TEXT);
  return S_OK;
}

HRESULT Query::GetOption(ULONG* option) {
  if (option == nullptr) return E_INVALIDARG;
  *option = option_;
  return S_OK;
}

HRESULT Query::SetOption(ULONG option) {
  option_ = option;
  MarkDirty();
  return S_OK;
}

// The object turns dirty only after the buffer has taken the text, so a failed call does not mark
// it.
HRESULT Query::SetText(const char16_t* text) {
  if (text == nullptr) return E_UNEXPECTED;
  if (!text_.Set(text)) return E_OUTOFMEMORY;
  MarkDirty();
  return S_OK;
}

HRESULT Query::SetSummaryText(const char16_t* text) {
  if (!summary_.Set(text)) return E_OUTOFMEMORY;
  MarkDirty();
  return S_OK;
}

HRESULT Query::SetTextNormalized(char16_t* text, IQueryLanguage* language) {
  if (text == nullptr) return E_INVALIDARG;
  return Guarded([&]() -> HRESULT {
    LanguageContext* context = nullptr;
    // The `::` is needed: the member function of the same name would hide the free one.
    if (FAILED(::CreateLanguageContext(language, &context))) return E_OUTOFMEMORY;
    RewrittenText rewritten;
    const HRESULT parsed = RewriteQueryText(text, context, nullptr, &rewritten, nullptr);
    ::FreeLanguageContext(context);
    // The temporary context is already freed on both paths here, and every rewrite failure reaches
    // the caller as the same code.
    if (FAILED(parsed)) return E_INVALIDARG;
    return SetText(rewritten.Text());
  });
}

HRESULT Query::CreateLanguageContext(IQueryLanguage* language, LanguageContext** context) {
  if (context == nullptr) return E_INVALIDARG;
  // Every failure becomes E_FAIL, running out of memory included.
  return FAILED(::CreateLanguageContext(language, context)) ? E_FAIL : S_OK;
}

HRESULT Query::FreeLanguageContext(LanguageContext* context) {
  ::FreeLanguageContext(context);
  return S_OK;
}

HRESULT Query::Parse(char16_t* text, LanguageContext* context, IQueryLanguage* output,
                     IParsedQuery** parsed, INT* errorPosition) {
  // The result is cleared before the arguments are checked, so it is null after any failure.
  if (parsed != nullptr) *parsed = nullptr;
  if (context == nullptr || text == nullptr || parsed == nullptr) return E_INVALIDARG;
  return Guarded([&]() -> HRESULT {
    RewrittenText rewritten;
    const HRESULT result = RewriteQueryText(text, context, output, &rewritten, errorPosition);
    if (FAILED(result)) return WithoutFacility(result);
    *parsed = rewritten.ToParsedQuery();
    return *parsed != nullptr ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT Query::Check(char16_t* text, LanguageContext* context, ITermAlternatives** alternatives,
                     INT* errorPosition) {
  if (alternatives != nullptr) *alternatives = nullptr;
  if (context == nullptr || text == nullptr) return E_INVALIDARG;
  return EntryGuard{QUERY_E_OUT_OF_MEMORY}([&]() -> HRESULT {
    // The chain goes to a local first, so that it can be released when the caller wants only the
    // verdict.
    ITermAlternatives* head = nullptr;
    const HRESULT result = CheckQueryText(text, context, &head, errorPosition);
    if (alternatives != nullptr) {
      *alternatives = head;
    } else if (head != nullptr) {
      head->Release();
    }
    // The code goes back unchanged, unlike in Parse, and a chain may accompany a failure; the
    // caller must release it in either case.
    return result;
  });
}

HRESULT Query::Compile(char16_t* text, CompiledQuery** compiled, INT* errorPosition, WORD levelCode,
                       DWORD flags, LanguageContext* context, ParseOutput* output) {
  // The stored option can only add this flag; the caller's own flags are kept.
  if (option_ == QUERY_OPTION_SCAN_AND_COUNT) flags |= kCompileScanAndCount;
  return EntryGuard{QUERY_E_OUT_OF_MEMORY}([&] {
    return CompileQueryText(text, compiled, errorPosition, levelCode, flags, context, output);
  });
}
