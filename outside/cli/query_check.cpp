/*
 * Asks the query object about a query at two stages and turns its answers into plain results.
 * CheckQuery parses the text alone and gives either an error position or the offsets of the terms.
 * CompileForIndex is for a query that passed that check but failed against an index: it derives a
 * level code from the index's settings and compiles again to learn the position. Both hold a
 * StandardContext during the call and work on a copy of the text.
 */
#include "query_check.h"

#include "api/compiled_query.h"
#include "platform/com_ptr.h"
#include "platform/memory.h"

namespace {

// The query language's errors: 0x8004F001 to 0x8004F030.
constexpr std::uint32_t kFirstQueryError = 0x8004F001;
constexpr std::uint32_t kLastQueryError = 0x8004F030;

// The level code bits of the index's words (the parser's "what the index holds").
constexpr WORD kLevelHoldsFirstKind = 0x100;   // body or sub-document text
constexpr WORD kLevelHoldsSecondKind = 0x200;  // summary fields
constexpr WORD kLevelSecondKindUnits = 0x400;  // summary fields in units
constexpr WORD kLevelDocumentUnit = 8;
constexpr std::uint16_t kLargestUnitKind = 128;

// The unit code of an index's unit level: 1, 2, 4 … 128 give 0 to 7, any other 8.
WORD UnitCode(std::uint16_t unitLevel) {
  // The code counts the doublings: for 4, kind goes 1, 2, 4 and the code is 2. A level of 3
  // matches no power of two and gives 8.
  WORD code = 0;
  for (std::uint16_t kind = 1; kind <= kLargestUnitKind; kind <<= 1, ++code) {
    if (unitLevel == kind) return code;
  }
  return kLevelDocumentUnit;
}

WORD LevelCodeOf(const IndexInfo& info) {
  // The unit code stays within 0 to 8, so the flag bits from 0x100 up never overlap it. Level 4
  // with body and summary flags gives 2 | 0x100 | 0x200 = 0x302.
  WORD code = UnitCode(info.unitLevel == 0 ? kUnitLevelDocument : info.unitLevel);
  if (info.unitFlags & (INDEX_UNIT_BODY | INDEX_UNIT_SUBDOCUMENTS)) code |= kLevelHoldsFirstKind;
  if (info.unitFlags & INDEX_UNIT_SUMMARY) code |= kLevelHoldsSecondKind;
  if (info.unitFlags & INDEX_UNIT_SUMMARY_UNITS) code |= kLevelSecondKindUnits;
  return code;
}

// A language context of the standard keywords for as long as it is in scope.
class StandardContext {
 public:
  explicit StandardContext(IQuery* query) : query_(query) {
    if (FAILED(query_->CreateLanguageContext(nullptr, &context_))) context_ = nullptr;
  }
  // A copy would free the same context twice.
  StandardContext(const StandardContext&) = delete;
  StandardContext& operator=(const StandardContext&) = delete;
  ~StandardContext() {
    if (context_ != nullptr) query_->FreeLanguageContext(context_);
  }
  LanguageContext* Get() const { return context_; }

 private:
  IQuery* query_;
  LanguageContext* context_ = nullptr;
};

std::vector<std::size_t> TermStarts(ITermAlternatives* head, const char16_t* text) {
  std::vector<std::size_t> starts;
  for (ITermAlternatives* node = head; node != nullptr; node = node->GetNext()) {
    const char16_t* term = nullptr;
    INT length = 0;
    if (FAILED(node->GetTerm(&term, &length)) || term == nullptr) continue;
    // The subtraction is only valid when the terms point into text, so the caller must pass the
    // very buffer that was checked.
    starts.push_back(static_cast<std::size_t>(term - text));
  }
  return starts;
}

}  // namespace

bool IsQueryLanguageError(HRESULT code) {
  const auto value = static_cast<std::uint32_t>(code);
  return value >= kFirstQueryError && value <= kLastQueryError;
}

QueryCheck CheckQuery(IQuery* query, const std::u16string& text) {
  QueryCheck check{E_FAIL, 0, {}};
  StandardContext context(query);
  if (context.Get() == nullptr) return check;
  // The check rewrites separators in place: it gets a copy.
  std::u16string copy = text;
  ITermAlternatives* head = nullptr;
  INT position = 0;
  check.result = query->Check(copy.data(), context.Get(), &head, &position);
  ComPtr<ITermAlternatives> chain(head);
  if (FAILED(check.result)) {
    check.errorPosition = static_cast<std::size_t>(position < 0 ? 0 : position);
    return check;
  }
  check.termStarts = TermStarts(head, copy.data());
  return check;
}

std::optional<CompileFailure> CompileForIndex(IQuery* query, const std::u16string& text,
                                              const IndexInfo& info) {
  ComPtr<IQueryCompiler> compiler;
  // Nullopt also covers a missing compiler or context, so it does not prove that the query
  // compiles.
  if (FAILED(query->QueryInterface(IID_IQueryCompiler, compiler.OutVoid()))) return std::nullopt;
  StandardContext context(query);
  if (context.Get() == nullptr) return std::nullopt;
  std::u16string copy = text;
  CompiledQuery* compiled = nullptr;
  INT position = 0;
  ParseOutput output{};
  const HRESULT result = compiler->Compile(copy.data(), &compiled, &position, LevelCodeOf(info), 0,
                                           context.Get(), &output);
  if (SUCCEEDED(result)) {
    // Only the outcome matters here, so the compiled block is released at once through the handle
    // it carries.
    if (compiled != nullptr) GlobalFree(compiled->handle);
    return std::nullopt;
  }
  return CompileFailure{result, static_cast<std::size_t>(position < 0 ? 0 : position)};
}
