// A few short documents indexed at document level or at position level, and the queries
// evaluated against them as a search does: compiled for the index, evaluated into one hit
// list, and drained into the documents found.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "index_evaluation.h"
#include "index_reader_fixtures.h"
#include "memory_streams.h"
#include "query_fixture.h"

using Documents = std::vector<ULONG>;

// A word of a document with its field value, written "3:word"; plain words are body text.
struct CorpusWord {
  std::u16string text;
  ULONG field = 0;
};
std::vector<CorpusWord> CorpusWords(const std::string& document);

class CorpusIndex {
 public:
  // Positions of a position-level index: document d holds kStride positions from
  // (d - 1) * kStride + 1, its words from the first on.
  static constexpr ULONG kStride = 32;

  // `kind` is kDocumentLevel or kUnitLevelBit (positions).
  CorpusIndex(const std::vector<std::string>& documents, ULONG kind,
              ICharacterInfo* characters = nullptr);

  // The level code a search hands the compiler for this index.
  std::uint16_t LevelCode() const;
  // Compiles `query` for this index; the compilation must succeed.
  CompiledBlock CompileFor(const std::string& query) const;

  // Evaluates the compiled query; on success the documents found, in the order handed out.
  HRESULT Evaluate(CompiledQuery* query, Documents* found, ULONG ordering = 0);
  Documents Found(const std::string& query);

  CountingSink sink;
  MemoryStream& Stream() { return opened_->stream(); }

 private:
  ULONG kind_;
  ICharacterInfo* characters_;
  std::unique_ptr<OpenedIndex> opened_;
  OpenIndexInfo info_;
  std::unique_ptr<DocTable> table_;
  RankSettings rank_;
};
