// Evaluation of a compiled query against a document's words, without an index: the word
// stream is read word by word, each word marks the terms it matches, and the postfix node list
// is evaluated whenever a word matched or a unit of the text ended.
//
// The working state lives in the compiled block (each term's and operator node's match state
// and hit ranges, the term list's hit count), so one block is scanned by one document at a
// time: ResetScanState clears it before each document, and FreeScanState frees the ranges
// before the block itself is freed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/compiled_query.h"
#include "api/host.h"
#include "api/word_records.h"
#include "api/word_stream.h"
#include "platform/types.h"

// The document matches.
inline constexpr HRESULT SCAN_S_MATCH = MakeResult(0x00040000);
// The document does not match.
inline constexpr HRESULT SCAN_E_NO_MATCH = MakeResult(0x80040000);

// The unit-level bit with which a scan asks its word stream for the breaks a NOT beside an
// ordered-within operator needs. Our own streams ignore the request.
inline constexpr std::uint32_t kScanExtraBreaks = 0x800;

// The state of one scan result set.
struct ScanContext {
  ULONG score = 0;  // written by ComputeScore
  CompiledQuery* query = nullptr;
  // The parameters handed to the word streams; the scan adds kScanExtraBreaks to their unit
  // level when it needs them.
  WordStreamParams* params = nullptr;
  IStatusSink* sink = nullptr;  // may be null: no progress calls
  // Folds the words, and the terms given without case, as the indexer folds; null folds only
  // A-Z, as the compiler did.
  ICharacterInfo* characters = nullptr;

  // The terms' matching forms folded through `characters`, and the first characters they
  // can begin with, made on the first scan of `query`.
  std::vector<std::u16string> foldedTerms;
  std::vector<std::uint8_t> foldedFirstCharacters;
  const CompiledQuery* foldedFor = nullptr;
};

// Reads `stream` to its end, or until the document is known to match, into `token` (the
// record the stream was started with). A non-zero `forcedField` is given to every word as its
// field. SCAN_S_MATCH or SCAN_E_NO_MATCH; a failure of the stream's Next, or the status sink's
// negative answer, is returned as it comes. E_FAIL from the first Next is a compound document
// with nothing to read: an empty document.
HRESULT ScanWordStream(IWordStream* stream, TokenBuffer* token, ScanContext* context,
                       ULONG forcedField);

// Clears the match states and hit ranges of every term and operator node, and the hit count.
void ResetScanState(CompiledQuery* query);

// Frees the hit ranges of every term and operator node. Called before the block is freed.
void FreeScanState(CompiledQuery* query);

// The score of the document just scanned, into context->score: the raw hit count under
// NODES_SCORE_BY_HIT_COUNT, else hits per 10,000 words of the text read.
void ComputeScore(ScanContext* context, const TokenBuffer& token);
