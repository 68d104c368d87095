// What merging and compaction share: their temporary streams, progress ticks that a sink may
// answer with a refusal, exact reads and writes of buffered streams, word-list states over an
// index's sections, and sums that must stay within the 32 bits of an index offset.
#pragma once

#include <initializer_list>
#include <memory>

#include "api/host.h"
#include "common/buffered_stream.h"
#include "common/index_file_descriptor.h"
#include "common/index_parameters.h"
#include "common/storage_provider.h"
#include "common/word_list.h"

// Temporaries: empty base name, create flag 0, this mode and buffer. A merge streams every
// posting of both inputs through these, so the buffers are large enough that writing out and
// reading back cost few calls of the operating system.
inline constexpr WORD kTemporaryMode = 0x1142;
inline constexpr ULONG kTemporaryBufferSize = 65536;
// The output index: created with this mode and buffer.
inline constexpr WORD kOutputMode = 0x1042;
inline constexpr ULONG kOutputBufferSize = 65536;
// A clone that reads posting lists beside the word list.
inline constexpr ULONG kPostingCloneBufferSize = 65536;

inline constexpr char kGroupsTemporary[] = "xgr";
inline constexpr char kItemsTemporary[] = "xit";
inline constexpr char kDocumentsTemporary[] = "xgx";
inline constexpr char kWordsTemporary[] = "xca";
inline constexpr char kBlocksTemporary[] = "xwi";
inline constexpr char kBitmapsTemporary[] = "xde";

// The progress event; a negative answer stops the work with that answer.
inline constexpr DWORD kProgressEvent = 1;

HRESULT NotifyProgress(IStatusSink* sink);

// Notifies when `count` (1-based) is the first of each `period` counts past `offset`:
// offset 1 and period 32 tick at 1, 33, 65 ...
HRESULT NotifyEvery(IStatusSink* sink, ULONG count, ULONG period, ULONG offset);

HRESULT CreateTemporary(const char* extension, IStorageProvider* provider, BufferedStreamPtr* out);

// `count` bytes or a failure: a short read is `shortRead`.
HRESULT ReadExactly(BufferedStream* stream, void* bytes, ULONG count, HRESULT shortRead);
HRESULT WriteExactly(BufferedStream* stream, const void* bytes, ULONG count);
// Copies `count` bytes from the stream's position; fewer is `shortRead`.
HRESULT CopyExactly(BufferedStream* source, BufferedStream* destination, ULONG count,
                    HRESULT shortRead);

// A reading state over the word list of the index whose header is `descriptor`, its stream
// placed at the list's start.
HRESULT OpenWordListReader(BufferedStream* stream, const IndexDescriptor& descriptor,
                           WordListState* state);
// A writing state over `words` and `blocks` with the standard block budget.
void OpenWordListWriter(BufferedStream* words, BufferedStream* blocks, ULONG version, bool scramble,
                        WordListState* state);

// `*total` += `amount`; false, with nothing changed, when the sum would pass 32 bits.
bool AddWithin32Bits(ULONG* total, ULONG amount);

// Whether the descriptor's text is to be scrambled.
bool IsScrambled(const IndexDescriptor& descriptor);

// Word, field value and field mask, then the remaining flags but the frequency class: entries
// of one word that differ in weight class or root flags stay apart.
int CompareWordEntries(const WordEntry& a, const WordEntry& b);

// The first unit number that the postings of an index merged after `first` must follow: the
// records of `first`, or their units. False when that passes 32 bits.
bool FirstUnitAfter(const IndexDescriptor& first, ULONG* base);

// The frequency classes of a merge of `first` with `second`, from both inputs' postings and
// documents.
FrequencyThresholds MergeThresholds(const IndexDescriptor& first, const IndexDescriptor& second);

// Copies `values` and the index text from an input's header into a new index's descriptor.
void CarryFigures(const IndexDescriptor& from, std::initializer_list<IndexParameter> values,
                  IndexWriteDescriptor* to);
