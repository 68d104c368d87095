/*
 * Opens a written index for term lookups and gathers what they return. The constructor makes a
 * document table in memory to suit the plan's kind and opens the lookup state, Lookup passes one
 * term through, and Documents drains the list into document numbers. The destructor closes the
 * state while the members it was opened with still exist.
 */
#include "lookup_fixtures.h"

#include <gtest/gtest.h>

#include "position_fixtures.h"

namespace {

constexpr char16_t kLastLatinCapital = u'\u00DE';
constexpr char16_t kFirstLatinCapital = u'\u00C0';
constexpr char16_t kLatinTimesSign = u'\u00D7';
constexpr char16_t kCaseDistance = 0x20;

}  // namespace

HRESULT LatinCharacterInfo::ToLower(WORD character, WORD* out) {
  ++foldings;
  const auto c = static_cast<char16_t>(character);
  const bool ascii = c >= u'A' && c <= u'Z';
  // U+00D7 sits among the capitals but is no letter: adding 0x20 would turn it into U+00F7, the
  // division sign. U+00C0 rightly becomes U+00E0.
  const bool latin = c >= kFirstLatinCapital && c <= kLastLatinCapital && c != kLatinTimesSign;
  *out = ascii || latin ? static_cast<WORD>(c + kCaseDistance) : character;
  return S_OK;
}

LookupIndex::LookupIndex(const WordIndexPlan& plan, ICharacterInfo* characters)
    : LookupIndex(WriteWordIndex(plan).bytes, plan, characters) {}

LookupIndex::LookupIndex(const Bytes& bytes, const WordIndexPlan& plan, ICharacterInfo* characters)
    : opened_(bytes) {
  info_ = InfoOf(opened_);
  info_.sink = &sink_;
  if (plan.kind == kDocumentLevel) {
    table_ = std::make_unique<FakeDocTable>(plan.documents);
  } else {
    // Ten positions a document.
    std::vector<ULONG> starts;
    // Three documents give the starts 1, 11 and 21 and a last position of 30.
    for (ULONG d = 0; d < plan.documents; ++d) starts.push_back(10 * d + 1);
    table_ = std::make_unique<PositionDocTable>(starts, 10 * plan.documents);
  }
  // The result is kept and not checked here, so that a test can open damaged bytes and look at it.
  openResult_ = OpenTermLookup(&info_, table_.get(), &rank_, characters, &state_);
}

LookupIndex::~LookupIndex() {
  CloseTermLookup(&state_);
}

HRESULT LookupIndex::Lookup(const std::u16string& term, ULONG termFlags, LONG fieldValue,
                            HitListPtr* list) {
  HitList* out = nullptr;
  const HRESULT hr = LookupTerm(&state_, term.c_str(), fieldValue, termFlags, &out, 0);
  list->reset(out);
  return hr;
}

Values LookupIndex::Documents(const std::u16string& term, ULONG termFlags, LONG fieldValue) {
  HitListPtr list;
  EXPECT_EQ(Lookup(term, termFlags, fieldValue, &list), S_OK);
  // A lookup may succeed without a list, which counts as no documents.
  if (!list) return {};
  std::vector<Hit> hits;
  EXPECT_EQ(DrainResults(list.get(), &hits), RETR_S_END);
  Values documents;
  for (const Hit& hit : hits) documents.push_back(hit.document);
  return documents;
}
