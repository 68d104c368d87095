/*
 * Builds a context's keyword tables on first use, searches them and releases their texts.
 * GetKeywordTable fills a slot through BuildKeywordTable, which sorts the entries unless the
 * parser needs them by position; later calls find the slot already built. FindKeyword reads texts
 * through KeywordEntryText, which locks a text again if ReleaseKeywordTable has unlocked it since.
 * The flags of an entry must therefore match what was last asked of the language for its handle.
 */
#include "qparse/keyword_tables.h"

#include <algorithm>
#include <span>

#include "common/global_memory.h"
#include "common/quick_sort.h"
#include "common/wide_string.h"
#include "platform/com_ptr.h"
#include "qparse/std_query_language.h"

namespace {

bool IsBuilt(const KeywordTableSlot& slot) {
  return (slot.flags & KEYWORD_TABLE_BUILT) != 0;
}

bool IsFetched(const KeywordEntry& entry) {
  return (entry.flags & KEYWORD_TEXT_FETCHED) != 0;
}

bool IsUnlocked(const KeywordEntry& entry) {
  return (entry.flags & KEYWORD_TEXT_UNLOCKED) != 0;
}

// Ordinal order of the texts; an entry without text sorts after every text, so that the
// binary search never meets one between two texts.
int CompareEntryTexts(const void* a, const void* b, void*) {
  const char16_t* left = static_cast<const KeywordEntry*>(a)->text;
  const char16_t* right = static_cast<const KeywordEntry*>(b)->text;
  // Two missing texts compare equal; a single missing one gives 1 on the left and -1 on the right.
  if (left == nullptr || right == nullptr) return (left == nullptr) - (right == nullptr);
  const std::int32_t difference = CompareWideStrings(left, right);
  return (difference > 0) - (difference < 0);
}

bool IsSortedType(DWORD type) {
  return static_cast<KeywordType>(type) != KeywordType::kOperator;
}

// Fills a table of `pairs.size()` + 1 entries, fetching every text at once.
void FillEntries(KeywordEntry* table, std::span<const KeywordPair> pairs,
                 IQueryLanguage* language) {
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    KeywordEntry& entry = table[i];
    entry = KeywordEntry{0, pairs[i].keywordId, nullptr, pairs[i].token, 0};
    // An entry whose fetch fails keeps flags 0, so a later KeywordEntryText asks the language for
    // it again.
    if (language->GetKeywordText(entry.keywordId, &entry.handle, &entry.text)) {
      entry.flags = KEYWORD_TEXT_FETCHED;
    } else {
      entry.text = nullptr;
    }
  }
  // The id 0 of this closing entry is what ends the walk in ReleaseKeywordTable.
  table[pairs.size()] = KeywordEntry{};
}

HRESULT BuildKeywordTable(DWORD type, LanguageContext* context) {
  if (context == nullptr) return QUERY_E_NO_CONTEXT;
  KeywordTableSlot& slot = context->slots[type];
  if (IsBuilt(slot)) return S_OK;
  if (type >= kKeywordTypeCount) return QUERY_E_NO_KEYWORD_TABLE;
  const std::span<const KeywordPair> pairs = BuiltInKeywordPairs(static_cast<KeywordType>(type));
  if (pairs.empty()) return QUERY_E_NO_KEYWORD_TABLE;
  HGLOBAL handle = nullptr;
  auto* table = static_cast<KeywordEntry*>(
      GlobalAllocBlock(&handle, (pairs.size() + 1) * sizeof(KeywordEntry)));
  if (table == nullptr) return QUERY_E_OUT_OF_MEMORY;
  FillEntries(table, pairs, context->language);
  if (IsSortedType(type)) {
    // The closing entry stays outside the sorted range: CompareEntryTexts would rank its null text
    // equal to a missing keyword and could let it move forward.
    QuickSort(table, pairs.size(), sizeof(KeywordEntry), CompareEntryTexts, nullptr);
  }
  // The slot is filled only after the steps that can fail, so a failed build leaves it unbuilt and
  // the next call tries again.
  slot.table = table;
  slot.flags |= KEYWORD_TABLE_BUILT;
  return S_OK;
}

}  // namespace

HRESULT CreateLanguageContext(IQueryLanguage* language, LanguageContext** context) {
  if (context == nullptr) return E_INVALIDARG;
  *context = nullptr;
  // Share adds a reference to the caller's language, while Attach takes over the one a new
  // standard language is born with. Either way `bound` owns exactly one.
  ComPtr<IQueryLanguage> bound = language != nullptr
                                     ? ComPtr<IQueryLanguage>::Share(language)
                                     : ComPtr<IQueryLanguage>::Attach(NewStdQueryLanguage());
  if (!bound) return QUERY_E_OUT_OF_MEMORY;
  HGLOBAL handle = nullptr;
  auto* made = static_cast<LanguageContext*>(GlobalAllocBlock(&handle, sizeof(LanguageContext)));
  if (made == nullptr) return QUERY_E_OUT_OF_MEMORY;
  *made = LanguageContext{};
  // The context takes over that reference here. On the failed allocation above, `bound` gives it
  // back by itself.
  made->language = bound.Detach();
  *context = made;
  return S_OK;
}

void FreeLanguageContext(LanguageContext* context) {
  if (context == nullptr) return;
  for (DWORD type = 0; type < kKeywordTypeCount; ++type) {
    ReleaseKeywordTable(type, true, true, context);
  }
  // The language goes after the tables, because releasing them still calls it for their fetched
  // texts.
  if (context->language != nullptr) context->language->Release();
  GlobalFreeBlock(context, context);
}

HRESULT GetKeywordTable(DWORD type, KeywordEntry** table, LanguageContext* context,
                        IQueryLanguage** language) {
  if (table != nullptr) *table = nullptr;
  if (type >= kKeywordTypeCount) return QUERY_E_NO_KEYWORD_TABLE;
  const HRESULT built = BuildKeywordTable(type, context);
  if (FAILED(built)) return built;
  if (table != nullptr) *table = context->slots[type].table;
  if (language != nullptr) *language = context->language;
  return S_OK;
}

void ReleaseKeywordTable(DWORD type, bool unlock, bool free, LanguageContext* context) {
  if (!(unlock || free) || context == nullptr || type >= kKeywordTypeCount) return;
  KeywordTableSlot& slot = context->slots[type];
  if (!IsBuilt(slot) || slot.table == nullptr) return;
  IQueryLanguage* language = context->language;
  for (KeywordEntry* entry = slot.table; entry->keywordId != 0; ++entry) {
    // The unlocked flag pairs each lock with one unlock: a second release with no lookup in
    // between does not unlock a text again.
    if (IsFetched(*entry) && !IsUnlocked(*entry)) {
      language->UnlockKeywordText(entry->handle);
      entry->flags |= KEYWORD_TEXT_UNLOCKED;
    }
    // The text is unlocked by now, in the step above or by an earlier release, so a text is never
    // freed while locked.
    if (free && IsFetched(*entry)) {
      language->FreeKeywordText(entry->handle);
      entry->flags = 0;
      entry->text = nullptr;
    }
  }
  if (!free) return;
  GlobalFreeBlock(slot.table, slot.table);
  // An empty slot no longer counts as built, so the next GetKeywordTable builds the table anew.
  slot = KeywordTableSlot{};
}

const char16_t* KeywordEntryText(KeywordEntry* entry, IQueryLanguage* language) {
  if (entry == nullptr || language == nullptr) return nullptr;
  if (!IsFetched(*entry)) {
    const char16_t* text = nullptr;
    if (!language->GetKeywordText(entry->keywordId, &entry->handle, &text)) return nullptr;
    entry->text = text;
    entry->flags = KEYWORD_TEXT_FETCHED;
    return entry->text;
  }
  if (IsUnlocked(*entry)) {
    const char16_t* text = entry->text;
    // The language receives the old pointer and may replace it, so the entry stores whatever comes
    // back.
    language->LockKeywordText(entry->handle, &text);
    entry->text = text;
    entry->flags &= ~KEYWORD_TEXT_UNLOCKED;
  }
  return entry->text;
}

// A binary search that narrows [low, high) at every step, so that it ends on every table. The
// step starts at half the count and halves after each comparison, never below 1.
int FindKeyword(std::u16string_view word, KeywordEntry* table, DWORD* token, std::size_t count,
                IQueryLanguage* language) {
  if (table == nullptr || count == 0) return KEYWORD_NOT_FOUND;
  std::size_t low = 0;
  std::size_t high = count;
  // With 5 entries and a word after all of them, position goes 2, 3, 4; then low is 5, position
  // stays at 4 and the search ends.
  std::size_t position = count / 2;
  std::size_t step = count / 2;
  while (low < high) {
    const char16_t* text = KeywordEntryText(&table[position], language);
    // A missing text counts as greater than the word, which fits its place at the end of the
    // sorted table.
    const int order = text == nullptr ? -1 : word.compare(text);
    if (order == 0) {
      if (token != nullptr) *token = table[position].token;
      return KEYWORD_FOUND;
    }
    step = std::max<std::size_t>(step / 2, 1);
    if (order > 0) {
      low = position + 1;
      position = std::min(position + step, high - 1);
    } else {
      high = position;
      position = position >= low + step ? position - step : low;
    }
    // Once the range is empty, position lies outside it; stopping here keeps that entry from being
    // read.
    if (position < low || position >= high) break;
  }
  return KEYWORD_NOT_FOUND;
}

HRESULT TokenToKeywordId(DWORD type, DWORD token, DWORD* keywordId) {
  if (type >= kKeywordTypeCount) return QUERY_E_NO_KEYWORD_TABLE;
  for (const KeywordPair& pair : BuiltInKeywordPairs(static_cast<KeywordType>(type))) {
    if (pair.token != token) continue;
    if (keywordId != nullptr) *keywordId = pair.keywordId;
    return S_OK;
  }
  return QUERY_E_NO_SUCH_TOKEN;
}
