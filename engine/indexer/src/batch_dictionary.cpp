// The batch dictionary: finding or adding a word, and counting its occurrence in the current
// unit.
#include <algorithm>

#include "batch_state.h"
#include "common/index_byte_order.h"
#include "common/varint.h"

namespace {

constexpr DWORD kNotifyProgress = 1;
constexpr ULONG kProgressInterval = 90;
constexpr ULONG kBudgetInterval = 1000;
constexpr ULONG kBudgetOccurrenceSlack = 1000;
constexpr ULONG kWideIdUnits = 65535;
constexpr ULONG kWideIdSlack = 1010;
constexpr ULONG kBytesPerWord = 60;
// Length classes: 1 to 3 characters, then one class per length, then 12 and more.
constexpr ULONG kShortestClassLength = 3;
constexpr ULONG kLongestClassLength = 12;

// The order of entries: collation, then field, then word flags. A tree holds the words of one
// bucket only, so collation needs no bucket of its own.
int CompareEntry(const char16_t* word, ULONG field, ULONG flags, const DictionaryEntry& entry) {
  const int order = CompareWordsOfBucket(word, entry.characters);
  if (order != 0) return order;
  if (field != entry.field) return field < entry.field ? -1 : 1;
  if (flags != entry.flags) return flags < entry.flags ? -1 : 1;
  return 0;
}

// The budget check estimates what the run will need before it is written.
void CheckBudget(Batch* batch) {
  if (batch->memoryBudget == 0) return;
  const ULONG units = batch->EveryWordAUnit() ? batch->unitCounter : batch->unitsWritten;
  if (batch->occurrences % kBudgetInterval != 0 && units % kBudgetInterval != 0) return;
  const std::uint64_t idBytes = units + kWideIdSlack > kWideIdUnits ? 4 : 2;
  const std::uint64_t needed =
      (std::uint64_t{batch->occurrences} + kBudgetOccurrenceSlack) * idBytes +
      std::uint64_t{kBytesPerWord} * batch->words;
  if (batch->budgetLeft < needed) batch->full = true;
}

HRESULT WriteBytes(BufferedStream* stream, const BYTE* bytes, ULONG count) {
  ULONG written = 0;
  const HRESULT hr = BufferedStreamWrite(stream, bytes, count, &written);
  if (FAILED(hr) || written != count) return BATCH_E_OCCURRENCE_WRITE;
  return S_OK;
}

HRESULT WriteId(Batch* batch, ULONG id) {
  std::array<BYTE, kMaxVarintBytes> bytes{};
  ULONG length = 0;
  WriteVarint(bytes.data(), &length, id);
  return WriteBytes(batch->occurrenceStream, bytes.data(), length);
}

DictionaryEntry* NewEntry(Batch* batch, const char16_t* word, const BatchWord& token) {
  const ULONG bytes = sizeof(DictionaryEntry) + (token.length + 1) * sizeof(char16_t);
  void* memory = BatchAlloc(batch, bytes);
  if (memory == nullptr) return nullptr;
  auto* entry = new (memory) DictionaryEntry;
  entry->characters = reinterpret_cast<char16_t*>(entry + 1);
  std::copy_n(word, token.length + 1, entry->characters);
  entry->id = ++batch->words;
  entry->flags = token.flags;
  entry->length = token.length;
  entry->field = token.field;
  return entry;
}

void BuildBalanced(const std::vector<DictionaryEntry*>& entries, std::size_t first,
                   std::size_t last, DictionaryEntry** root) {
  if (first >= last) {
    *root = nullptr;
    return;
  }
  const std::size_t middle = first + (last - first) / 2;
  DictionaryEntry* entry = entries[middle];
  BuildBalanced(entries, first, middle, &entry->left);
  BuildBalanced(entries, middle + 1, last, &entry->right);
  *root = entry;
}

// Entries of a tree, in order.
void ListSubtree(DictionaryEntry* node, std::vector<DictionaryEntry*>* out) {
  std::vector<DictionaryEntry*> stack;
  while (node != nullptr || !stack.empty()) {
    while (node != nullptr) {
      stack.push_back(node);
      node = node->left;
    }
    node = stack.back();
    stack.pop_back();
    out->push_back(node);
    node = node->right;
  }
}

std::size_t SubtreeSize(const DictionaryEntry* node) {
  if (node == nullptr) return 0;
  return 1 + SubtreeSize(node->left) + SubtreeSize(node->right);
}

void RebuildSubtree(DictionaryEntry** link, std::size_t size) {
  std::vector<DictionaryEntry*> entries;
  entries.reserve(size);
  ListSubtree(*link, &entries);
  BuildBalanced(entries, 0, entries.size(), link);
}

HRESULT RebuildClass(LengthClass* lengthClass) {
  std::vector<DictionaryEntry*> entries;
  const HRESULT hr = ListClassTree(*lengthClass, &entries);
  if (FAILED(hr)) return hr;
  BuildBalanced(entries, 0, entries.size(), &lengthClass->root);
  return S_OK;
}

// A leaf too deep: the smallest subtree on its path in which one side holds more than two
// thirds of the entries is rebuilt balanced, or the whole tree when none is that lopsided.
// Rebuilding only that much keeps words that arrive in collation order (numbered file names,
// say) from rebuilding the whole tree every few words. Only the tree's shape changes, never
// the order it lists its entries in.
HRESULT Rebalance(LengthClass* lengthClass, const std::vector<DictionaryEntry**>& path) {
  std::size_t below = 1;  // the entries under the path's next link
  for (std::size_t k = path.size() - 1; k-- > 0;) {
    const DictionaryEntry* node = *path[k];
    const DictionaryEntry* other = node->left == *path[k + 1] ? node->right : node->left;
    const std::size_t size = 1 + below + SubtreeSize(other);
    if (3 * below > 2 * size) {
      RebuildSubtree(path[k], size);
      return S_OK;
    }
    below = size;
  }
  return RebuildClass(lengthClass);
}

// The occurrence of a found entry counts for the entries derived from it as well.
HRESULT AddOccurrenceWithDerived(Batch* batch, DictionaryEntry* entry, const BatchWord& word) {
  HRESULT hr = BatchAddOccurrence(batch, entry, word);
  if (FAILED(hr)) return hr;
  if (entry->phonetic != nullptr) {
    hr = BatchAddOccurrence(batch, entry->phonetic, word);
    if (FAILED(hr)) return hr;
  }
  for (DictionaryEntry* root : entry->roots) {
    if (root == nullptr) continue;
    hr = BatchAddOccurrence(batch, root, word);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT AddDerivedForms(Batch* batch, DictionaryEntry* entry) {
  if (entry->Derived() || batch->settings.morphology == nullptr) return S_OK;
  if ((batch->settings.linguisticOptions & INDEX_OPT_ROOTS) != 0) {
    const HRESULT hr = AddRootForms(batch, entry);
    if (FAILED(hr)) return hr;
  }
  if ((batch->settings.linguisticOptions & INDEX_OPT_PHONETIC) != 0) {
    return AddPhoneticKey(batch, entry);
  }
  return S_OK;
}

// Walks down the class tree; the found entry, or the new leaf and its depth.
HRESULT Insert(Batch* batch, LengthClass* lengthClass, const char16_t* word, const BatchWord& token,
               DictionaryEntry** entry, bool* made) {
  std::vector<DictionaryEntry**>& path = batch->treePath;
  path.assign(1, &lengthClass->root);
  while (*path.back() != nullptr) {
    DictionaryEntry* node = *path.back();
    const int order = CompareEntry(word, token.field, token.flags, *node);
    if (order == 0) {
      *entry = node;
      *made = false;
      return S_OK;
    }
    path.push_back(order < 0 ? &node->left : &node->right);
  }
  DictionaryEntry** link = path.back();
  DictionaryEntry* created = NewEntry(batch, word, token);
  if (created == nullptr) return BATCH_E_FLUSH;
  *link = created;
  ++lengthClass->count;
  batch->wordIndex.Add(created);
  *entry = created;
  *made = true;
  if (path.size() - 1 > kMaxTreeDepth) return Rebalance(lengthClass, path);
  return S_OK;
}

}  // namespace

int LengthClassOf(ULONG length) {
  if (length <= kShortestClassLength) return 0;
  if (length >= kLongestClassLength) return kLengthClasses - 1;
  return static_cast<int>(length - kShortestClassLength);
}

HRESULT ListClassTree(const LengthClass& lengthClass, std::vector<DictionaryEntry*>* out) {
  out->clear();
  out->reserve(lengthClass.count);
  ListSubtree(lengthClass.root, out);
  if (out->size() != lengthClass.count) return BATCH_E_INCONSISTENT;
  return S_OK;
}

HRESULT BatchAddToken(Batch* batch, const BatchWord& token, DictionaryEntry** found) {
  if (token.length == 0 || token.text[0] == 0) return BATCH_E_EMPTY_WORD;
  ++batch->tokens;
  if (token.wordNumber % kProgressInterval == 0 && batch->settings.sink != nullptr) {
    const HRESULT answer = batch->settings.sink->Notify(kNotifyProgress, 0, 0);
    if (FAILED(answer)) return answer;
  }
  CheckBudget(batch);
  const ULONG length = std::min<ULONG>(token.length, kTokenMaxLength);
  BatchWord bounded = token;
  bounded.length = length;
  DictionaryEntry* known = batch->wordIndex.Find(token.text, length, token.field, token.flags);
  if (known != nullptr) {
    if (found != nullptr) *found = known;
    return AddOccurrenceWithDerived(batch, known, bounded);
  }
  // The trees compare zero-terminated words.
  std::array<char16_t, kTokenTextCapacity + 1> word;  // NOLINT: filled up to its terminator
  std::copy_n(token.text, length, word.begin());
  word[length] = 0;
  word[length + 1] = 0;  // the bucket reads a second character

  const int bucketNumber = WordBucket(word[0], word[1]);
  Bucket*& bucket = batch->buckets[bucketNumber];
  if (bucket == nullptr) {
    void* memory = BatchAlloc(batch, sizeof(Bucket));
    if (memory == nullptr) return BATCH_E_FLUSH;
    bucket = new (memory) Bucket;
  }
  LengthClass* lengthClass = &bucket->classes[LengthClassOf(length)];
  DictionaryEntry* entry = nullptr;
  bool made = false;
  HRESULT hr = Insert(batch, lengthClass, word.data(), bounded, &entry, &made);
  if (FAILED(hr)) return hr;
  if (found != nullptr) *found = entry;
  if (!made) return AddOccurrenceWithDerived(batch, entry, bounded);
  hr = BatchAddOccurrence(batch, entry, bounded);
  if (FAILED(hr)) return hr;
  return AddDerivedForms(batch, entry);
}

HRESULT BatchAddOccurrence(Batch* batch, DictionaryEntry* entry, const BatchWord& word) {
  const bool positions = batch->EveryWordAUnit();
  // A derived entry shares the position of its word, which the word has already taken.
  ULONG current = batch->unitsWritten;
  if (positions) current = entry->Derived() ? batch->unitCounter - 1 : batch->unitCounter;
  if (entry->lastUnit >= current) return S_OK;
  ++entry->units;
  entry->lastUnit = current;
  HRESULT hr = WriteId(batch, entry->id);
  if (FAILED(hr)) return hr;
  ++batch->occurrences;
  ++batch->unitOccurrences;
  batch->unitIdSum += entry->id;
  if (!positions || entry->Derived()) return S_OK;
  const ULONG position = batch->unitCounter;
  if (position % kPositionsPerRecord == 1) {
    hr = WriteDocumentRecord(batch, word.position);
    if (FAILED(hr)) return hr;
  }
  if (batch->unitsWritten != (position - 1) / kPositionsPerRecord + 1) {
    return BATCH_E_RECORDS_DISAGREE;
  }
  ++batch->unitCounter;
  return S_OK;
}

HRESULT WriteDocumentRecord(Batch* batch, ULONG position) {
  std::array<BYTE, kDocumentRecordBytes> record{};
  StoreLe32(record.data(), batch->document);
  StoreLe32(record.data() + 4, position);
  StoreLe32(record.data() + 8, batch->itemOffset);
  ULONG written = 0;
  const HRESULT hr =
      BufferedStreamWrite(batch->recordStream, record.data(), kDocumentRecordBytes, &written);
  if (FAILED(hr)) return hr;
  if (written != kDocumentRecordBytes) return BSTREAM_E_SHORT_WRITE;
  ++batch->unitsWritten;
  return S_OK;
}

HRESULT WriteUnitEnd(Batch* batch, ULONG level) {
  std::array<BYTE, 2 * kMaxVarintBytes + 8> bytes{};
  ULONG length = 0;
  WriteVarint(bytes.data(), &length, 0);
  WriteVarint(bytes.data(), &length, level);
  StoreLe32(bytes.data() + length, batch->unitIdSum);
  StoreLe32(bytes.data() + length + 4, batch->unitOccurrences);
  length += 8;
  batch->unitIdSum = 0;
  batch->unitOccurrences = 0;
  ++batch->unitEnds;
  return WriteBytes(batch->occurrenceStream, bytes.data(), length);
}

DocumentStart NextDocumentStart(ULONG position) {
  const ULONG used = position - 1;
  const ULONG blocks = (used + kPositionsPerRecord - 1) / kPositionsPerRecord;
  const ULONG next = blocks * kPositionsPerRecord + 1;
  if (next - position < kDocumentGap) return {next + kPositionsPerRecord, true};
  return {next, false};
}
