/*
 * Carries a search through steps that the index path and the scan path share up to compilation. An
 * index is opened first, because its kind, flags and n-gram length decide how the query text is
 * cut and compiled; a scan uses fixed values instead. The compiled block then moves into the
 * result set of the chosen path. The first failure ends the search, and the local owners release
 * what was made by then.
 */
#include "search_driver.h"

#include <memory>
#include <string>

#include "api/compiled_query.h"
#include "index_result_set.h"
#include "level_code.h"
#include "retriever_results.h"
#include "scan_result_set.h"
#include "search_query_text.h"

namespace {

// A scan cuts unspaced scripts into n-grams of this length.
constexpr ULONG kScanNgramLength = 4;

// Holds the compiler because a context is freed through it; the compiler must therefore outlive
// the context.
struct FreeLanguageContext {
  IQueryCompiler* compiler;
  void operator()(LanguageContext* context) const { compiler->FreeLanguageContext(context); }
};

struct ReleaseIndexResults {
  void operator()(IndexResultSet* set) const { set->Release(); }
};
using IndexResultsPtr = std::unique_ptr<IndexResultSet, ReleaseIndexResults>;

// Success codes other than S_OK are flattened to S_OK, so only a failing answer stops the search.
HRESULT Progress(IStatusSink* sink) {
  const HRESULT answer = sink->Notify(EVENT_PROGRESS, 0, 0);
  return FAILED(answer) ? answer : S_OK;
}

// The text compiled: the query's texts, prepared for the index's n-gram length. A text that
// cannot be prepared, for want of memory or of a character's class, fails as a query text
// that could not be allocated.
HRESULT QueryTextFor(IQuery* query, ICharacterInfo* characters, ULONG ngramLength,
                     std::u16string* text) {
  const HRESULT result = BuildQueryText(query, text);
  if (FAILED(result)) return result;
  if (FAILED(PrepareQueryText(characters, ngramLength, text))) return RETRIEVER_E_OUT_OF_MEMORY;
  return S_OK;
}

// Compiles `text` for `levelCode` with the standard keywords. The compiler's failure is
// returned unchanged; a negative answer of the sink, asked before and after, stops it.
HRESULT Compile(IQueryCompiler* compiler, std::u16string* text, WORD levelCode, IStatusSink* sink,
                CompiledQueryPtr* compiled) {
  LanguageContext* made = nullptr;
  HRESULT result = compiler->CreateLanguageContext(nullptr, &made);
  if (FAILED(result)) return result;
  std::unique_ptr<LanguageContext, FreeLanguageContext> context(made, {compiler});
  result = Progress(sink);
  if (FAILED(result)) return result;
  ParseOutput output{};
  output.modeFlags = 0;
  CompiledQuery* block = nullptr;
  INT errorPosition = 0;
  result =
      compiler->Compile(text->data(), &block, &errorPosition, levelCode, 0, context.get(), &output);
  // The block gets its owner before the result is checked, so one handed out along with a failure
  // is not leaked.
  compiled->reset(block);
  if (FAILED(result)) return result;
  if (!*compiled) return E_UNEXPECTED;
  return S_OK;
}

}  // namespace

HRESULT RunSearch(const SearchRequest& request, IQueryResultEnum** out) {
  *out = nullptr;
  // One index of either sort is enough for the index path, and request.items is then not looked
  // at.
  const bool indexPath = request.mainIndex != nullptr || request.secondIndex != nullptr;
  ComPtr<ICharacterInfo> characters;
  HRESULT result = request.source->GetCharacterInfo(characters.Out());
  if (FAILED(result)) return result;
  if (!characters) return E_UNEXPECTED;
  ComPtr<IQueryCompiler> compiler;
  result = request.query->QueryInterface(IID_IQueryCompiler, compiler.OutVoid());
  if (FAILED(result)) return result;

  IndexResultsPtr indexResults;
  // These defaults serve the scan; an opened index replaces both.
  WORD levelCode = kNoIndexLevelCode;
  ULONG ngramLength = kScanNgramLength;
  if (indexPath) {
    indexResults.reset(IndexResultSet::Create());
    if (!indexResults) return RETRIEVER_E_OUT_OF_MEMORY;
    result = indexResults->OpenSearchIndexes(request.mainIndex, request.secondIndex,
                                             request.scoreOrder, request.sink);
    if (FAILED(result)) return result;
    levelCode = MakeLevelCode(indexResults->Index().kind, indexResults->Index().flags);
    ngramLength = indexResults->Index().ngramLength;
  }

  std::u16string text;
  result = QueryTextFor(request.query, characters.Get(), ngramLength, &text);
  if (FAILED(result)) return result;
  CompiledQueryPtr compiled;
  result = Compile(compiler.Get(), &text, levelCode, request.sink, &compiled);
  // Compile has already freed its language context, so nothing below needs the compiler, whether
  // compilation succeeded or not.
  compiler.Reset();
  if (FAILED(result)) return result;
  result = Progress(request.sink);
  if (FAILED(result)) return result;

  if (indexPath) {
    // Ownership of the block passes on here; on failure indexResults still holds the set and
    // releases it on return.
    result =
        indexResults->PrepareIndexResults(std::move(compiled), request.source, characters.Get());
    if (FAILED(result)) return result;
    *out = indexResults.release();
    return S_OK;
  }
  // Tested only now, so a scan without an enumerator still reports an empty or uncompilable query
  // first.
  if (request.items == nullptr) return RETRIEVER_E_NOTHING_TO_SEARCH;
  ScanResultSet* scan = nullptr;
  result = ScanResultSet::Create(std::move(compiled), request.source, characters.Get(),
                                 request.items, request.sink, &scan);
  if (FAILED(result)) return result;
  *out = scan;
  return S_OK;
}
