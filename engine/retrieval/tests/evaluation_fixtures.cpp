/*
 * Turns a few short texts into a word index in memory and runs queries against it. PlanOf collects
 * the postings of each word and field, the constructor writes and opens the index with a matching
 * document table, and Found compiles a query, evaluates it and drains the hit list into document
 * numbers. The index kind decides both what a posting means and which table translates it, so the
 * two must be chosen together.
 */
#include "evaluation_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <utility>

#include "lookup_index_writer.h"
#include "position_fixtures.h"
#include "retrieval_fixtures.h"

namespace {

// What the search's level code says of an index that holds body and field words.
constexpr std::uint16_t kBodyAndFieldWords = 0x100 | 0x200 | 0x400;
constexpr std::uint16_t kDocumentUnit = 8;

WordIndexPlan PlanOf(const std::vector<std::string>& documents, ULONG kind) {
  // Keyed by text and then field, so the same word in two fields gets two lists, and the plan
  // receives its words in sorted order.
  std::map<std::pair<std::u16string, ULONG>, std::vector<ULONG>> postings;
  for (ULONG d = 1; d <= documents.size(); ++d) {
    const std::vector<CorpusWord> words = CorpusWords(documents[d - 1]);
    for (ULONG i = 0; i < words.size(); ++i) {
      std::vector<ULONG>& list = postings[{words[i].text, words[i].field}];
      // At position level the second word of document 3 gets (3 - 1) * 32 + 1 + 1 = 66. A text of
      // more than kStride words would run into the next document's positions.
      const ULONG posting = kind == kDocumentLevel ? d : (d - 1) * CorpusIndex::kStride + i + 1;
      // Postings arrive in ascending order, so comparing with the last one is enough to keep a
      // word that occurs twice in a document from listing it twice.
      if (list.empty() || list.back() != posting) list.push_back(posting);
    }
  }
  WordIndexPlan plan;
  plan.kind = kind;
  plan.documents = static_cast<ULONG>(documents.size());
  for (auto& [word, list] : postings) {
    plan.words.push_back(TestWord{word.first, list, 0, word.second});
  }
  return plan;
}

}  // namespace

std::vector<CorpusWord> CorpusWords(const std::string& document) {
  std::istringstream in(document);
  std::vector<CorpusWord> words;
  std::string word;
  while (in >> word) {
    CorpusWord entry;
    const std::size_t colon = word.find(':');
    // "3:smith" becomes field 3 and the text "smith". The part before the colon must start with a
    // number, or stoul throws; a word that begins with a colon is kept whole.
    if (colon != std::string::npos && colon > 0) {
      entry.field = static_cast<ULONG>(std::stoul(word.substr(0, colon)));
      word = word.substr(colon + 1);
    }
    entry.text = Wide(word);
    words.push_back(entry);
  }
  return words;
}

CorpusIndex::CorpusIndex(const std::vector<std::string>& documents, ULONG kind,
                         ICharacterInfo* characters)
    : kind_(kind), characters_(characters) {
  opened_ = std::make_unique<OpenedIndex>(WriteWordIndex(PlanOf(documents, kind)).bytes);
  info_ = InfoOf(*opened_);
  // Points into this object, so a CorpusIndex has to stay where it was constructed.
  info_.sink = &sink;
  const auto count = static_cast<ULONG>(documents.size());
  if (kind == kDocumentLevel) {
    table_ = std::make_unique<FakeDocTable>(count);
    return;
  }
  // Every proximity test keeps its two words in one document.
  info_.proximityThreshold = 1;
  std::vector<ULONG> starts;
  // The same layout as in PlanOf, here with d from 0: documents start at positions 1, 33, 65 and
  // so on.
  for (ULONG d = 0; d < count; ++d) starts.push_back(d * kStride + 1);
  table_ = std::make_unique<PositionDocTable>(starts, count * kStride);
}

std::uint16_t CorpusIndex::LevelCode() const {
  return kind_ == kDocumentLevel ? kDocumentUnit | kBodyAndFieldWords : kBodyAndFieldWords;
}

CompiledBlock CorpusIndex::CompileFor(const std::string& query) const {
  CompiledBlock compiled = Compile(query, LevelCode());
  EXPECT_EQ(compiled.status, QUERY_S_OK) << query;
  return compiled;
}

HRESULT CorpusIndex::Evaluate(CompiledQuery* query, Documents* found, ULONG ordering) {
  rank_ = RankSettings{};
  const EvaluationContext context{&info_, query, characters_};
  HitList* result = nullptr;
  const HRESULT hr = EvaluateIndexQuery(context, &result, ordering, table_.get(), &rank_);
  // A failed evaluation must hand out no list, and `found` stays as the caller passed it.
  if (hr != S_OK) {
    EXPECT_EQ(result, nullptr);
    return hr;
  }
  HitListPtr list(result);
  std::vector<Hit> hits;
  EXPECT_EQ(DrainResults(list.get(), &hits), RETR_S_END);
  for (const Hit& hit : hits) found->push_back(hit.document);
  return S_OK;
}

Documents CorpusIndex::Found(const std::string& query) {
  CompiledBlock compiled = CompileFor(query);
  Documents found;
  if (compiled.block == nullptr) return found;
  EXPECT_EQ(Evaluate(compiled.block, &found), S_OK) << query;
  return found;
}
