// Result codes of the retriever's search driver and result sets.
#pragma once

#include "platform/types.h"
#include "retrieval_results.h"

// An index stream that cannot be read for its information or its stored stream, or neither
// index stream given where one is needed.
inline constexpr HRESULT RETRIEVER_E_NO_INDEX = MakeResult(0x8004F035);
// A result set, the query text or an object of the index path cannot be allocated.
inline constexpr HRESULT RETRIEVER_E_OUT_OF_MEMORY = RETR_E_OUT_OF_MEMORY;
// Both the query text and the summary text are empty.
inline constexpr HRESULT RETRIEVER_E_EMPTY_QUERY = MakeResult(0x8081F01F);
// A search with no index stream and no item enumerator has nothing to search.
inline constexpr HRESULT RETRIEVER_E_NOTHING_TO_SEARCH = MakeResult(0x8081F036);
// Search called before Init gave the retriever a document source.
inline constexpr HRESULT RETRIEVER_E_NOT_INITIALISED = E_UNEXPECTED;

// What ScanResultSet::Reset answers: the set goes on where it stood.
inline constexpr HRESULT RESULTS_S_NOT_RESTARTED = MakeResult(0x00040000);

// A scanned item that the host's sink refused (event 14): the sink's answer in the low 16 bits.
inline constexpr HRESULT kScanRefusedBits = MakeResult(0x80860000);
// The low 16 bits of the sink answer that lets an item go on from its summary terms to its
// other terms.
inline constexpr ULONG kSummaryRefusalCode = 0xF032;

// The events the retriever sends its status sink.
enum RetrieverEvent : DWORD {
  EVENT_PROGRESS = 1,         // (0, 0): a negative answer stops the search
  EVENT_NO_WORD_STREAM = 14,  // (item, 0): a scanned item gave no word stream
  EVENT_NO_VERIFIER = 17,     // (0, 0): the index hits go unverified
  EVENT_FINDING = 21,         // (a, b): answered by the default sink with b | 0x80040000
  EVENT_SCAN_FAILURE = 23,    // (failure, 0): an item could not be scanned and is skipped
};
