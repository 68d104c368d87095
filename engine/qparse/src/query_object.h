// The query object: the text, summary text, option and sources the host gives, and the parse,
// check and compile operations over its text.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "api/host.h"
#include "api/query.h"
#include "framework/com_class.h"
#include "platform/com_ptr.h"
#include "query_text_buffer.h"

class Query;

// The object's persistence part. It is not reachable by query: only the object itself hands it
// out.
class QueryPersistence final : public IPersistStorage {
 public:
  // Takes only the owner's address, since the owner is still under construction at this point.
  explicit QueryPersistence(Query* owner) : owner_(owner) {}
  ~QueryPersistence();
  QueryPersistence(const QueryPersistence&) = delete;
  QueryPersistence& operator=(const QueryPersistence&) = delete;

  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetClassID(CLSID*) override { return E_NOTIMPL; }
  HRESULT IsDirty() override;
  HRESULT InitNew(IStorage* storage) override;
  HRESULT Load(IStorage*) override { return E_NOTIMPL; }
  HRESULT Save(IStorage*, BOOL) override { return E_NOTIMPL; }
  HRESULT SaveCompleted(IStorage*) override { return E_NOTIMPL; }
  HRESULT HandsOffStorage() override;

 private:
  // Not counted: a reference from a member to its own object would keep that object alive for
  // ever.
  Query* owner_;
  IUnknown* storage_ = nullptr;       // from InitNew, AddRef-ed
  IUnknown* otherStorage_ = nullptr;  // released by HandsOffStorage
};

// Holds the host's query state and serves two interfaces from one object. Methods that change the
// texts, option or sources set the dirty mark, which the persistence part reports through IsDirty.
class Query final : public ComClass<Query, Exposes<IQueryCompiler, IID_IQueryCompiler>,
                                    Exposes<IQuery, IID_IQuery>> {
 public:
  explicit Query(IUnknown* outer) : ComClass(outer), persistence_(this) {}

  // IQuery
  HRESULT AddSource(IQuerySource* source) override;
  HRESULT RemoveSource() override;
  HRESULT CreateResultEnum(IQueryResultEnum** results) override;
  HRESULT GetText(INT bufferSize, INT* needed, char16_t* buffer) override;
  HRESULT GetSource(ULONG first, IQuerySource** source) override;
  HRESULT GetSummaryText(INT bufferSize, INT* needed, char16_t* buffer) override;
  HRESULT GetTextFlags(ULONG* flags) override;
  HRESULT GetOption(ULONG* option) override;
  HRESULT Init(IQuerySource* source, ULONG value) override;
  HRESULT SetText(const char16_t* text) override;
  HRESULT SetTextNormalized(char16_t* text, IQueryLanguage* language) override;
  HRESULT SetOption(ULONG option) override;
  HRESULT SetSummaryText(const char16_t* text) override;

  // IQueryCompiler, and the IQuery slots of the same names
  HRESULT CreateLanguageContext(IQueryLanguage* language, LanguageContext** context) override;
  HRESULT FreeLanguageContext(LanguageContext* context) override;
  HRESULT Parse(char16_t* text, LanguageContext* context, IQueryLanguage* output,
                IParsedQuery** parsed, INT* errorPosition) override;
  HRESULT Check(char16_t* text, LanguageContext* context, ITermAlternatives** alternatives,
                INT* errorPosition) override;
  HRESULT Compile(char16_t* text, CompiledQuery** compiled, INT* errorPosition, WORD levelCode,
                  DWORD flags, LanguageContext* context, ParseOutput* output) override;

  // Gives the embedded part without adding a reference; a caller that keeps the pointer must
  // AddRef it, which counts on this object.
  IPersistStorage* Persistence() { return &persistence_; }
  // The span points into the vector, so AddSource, RemoveSource or Init can leave it dangling;
  // finish with it before calling them.
  std::span<const ComPtr<IQuerySource>> Sources() const { return sources_; }
  std::size_t TextCapacityBytes() const { return text_.CapacityBytes(); }

 private:
  // IsDirty of the persistence part reads `dirty_` directly.
  friend class QueryPersistence;

  // Only bit 0 is used as the mark, and it stays set until Init writes 0.
  void MarkDirty() { dirty_ |= 1; }

  QueryPersistence persistence_;
  DWORD dirty_ = 0;
  // Compile compares this with QUERY_OPTION_SCAN_AND_COUNT to choose its flags.
  DWORD option_ = 0;
  QueryTextBuffer text_;
  QueryTextBuffer summary_;
  ULONG initValue_ = 0;  // kept for the host; no operation reads it
  // Signed because it may be -1, the place before the first source, after that source is removed.
  // It ranges up to the number of sources, which means past the end.
  std::ptrdiff_t cursor_ = 0;
  // Each element holds its own reference, dropped when the source is removed or the list is
  // replaced.
  std::vector<ComPtr<IQuerySource>> sources_;
};
