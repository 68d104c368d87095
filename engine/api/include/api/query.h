// The query object's interfaces: the query the host fills and the retriever compiles, its
// result enumerators, parsed and rewritten texts, keyword languages and term alternatives.
#pragma once

#include <cstdint>

#include "platform/unknown.h"

class IDataItem;
class IQuerySource;
class IStorage;
class IQueryLanguage;
class ITermAlternatives;
struct CompiledQuery;
struct ParseOutput;

// {6F1D83C2-B47A-11CF-8E35-00A0C91E7D42}
inline constexpr IID IID_IQueryCompiler = {
    0x6F1D83C2, 0xB47A, 0x11CF, {0x8E, 0x35, 0x00, 0xA0, 0xC9, 0x1E, 0x7D, 0x42}};
// {5B7E2186-6C2B-11D0-A7E4-0040F1C2D3E5}
inline constexpr IID IID_IQuery = {
    0x5B7E2186, 0x6C2B, 0x11D0, {0xA7, 0xE4, 0x00, 0x40, 0xF1, 0xC2, 0xD3, 0xE5}};
// {5B7E218A-6C2B-11D0-A7E4-0040F1C2D3E5}
inline constexpr IID IID_IQueryResultEnum = {
    0x5B7E218A, 0x6C2B, 0x11D0, {0xA7, 0xE4, 0x00, 0x40, 0xF1, 0xC2, 0xD3, 0xE5}};
// {0000010A-0000-0000-C000-000000000046}
inline constexpr IID IID_IPersistStorage = {
    0x0000010A, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// A context keeps one keyword table for each keyword type: 0 options (switches and fields),
// 1 operators, 2 fields.
inline constexpr int kKeywordTypeCount = 3;

// What a language hands out with a keyword text, and takes back to lock, unlock or free it.
// Pointer-sized: a language may hand out the text itself.
using KeywordTextHandle = std::uintptr_t;

// Flags of a KeywordEntry.
inline constexpr DWORD KEYWORD_TEXT_FETCHED = 0x1;
inline constexpr DWORD KEYWORD_TEXT_UNLOCKED = 0x2;

// One keyword of a table; a table ends with an entry whose id is 0.
struct KeywordEntry {
  DWORD flags;
  DWORD keywordId;
  const char16_t* text;  // null when the language lacks the keyword
  DWORD token;
  KeywordTextHandle handle;
};

// Bit 0 of a KeywordTableSlot's flags: the table is built.
inline constexpr DWORD KEYWORD_TABLE_BUILT = 0x1;

struct KeywordTableSlot {
  KeywordEntry* table;
  DWORD flags;
};

// One IQueryLanguage bound to its keyword tables, each built on first use (a global-memory
// block).
struct LanguageContext {
  IQueryLanguage* language;  // AddRef-ed
  KeywordTableSlot slots[kKeywordTypeCount];
};

// The keyword texts of one language, by keyword id.
class IQueryLanguage : public IUnknown {
 public:
  // Non-zero when the language has the keyword.
  virtual BOOL GetKeywordText(DWORD keywordId, KeywordTextHandle* handle,
                              const char16_t** text) = 0;                                // slot 3
  virtual HRESULT FreeKeywordText(KeywordTextHandle handle) = 0;                         // slot 4
  virtual HRESULT UnlockKeywordText(KeywordTextHandle handle) = 0;                       // slot 5
  virtual HRESULT LockKeywordText(KeywordTextHandle handle, const char16_t** text) = 0;  // slot 6

 protected:
  ~IQueryLanguage() = default;
};

// A query text handed out by the query object. Only GetText and SetText are served.
class IParsedQuery : public IUnknown {
 public:
  virtual HRESULT ReservedSlot3() = 0;  // slot 3
  virtual HRESULT ReservedSlot4() = 0;  // slot 4
  virtual HRESULT ReservedSlot5() = 0;  // slot 5
  virtual HRESULT ReservedSlot6() = 0;  // slot 6
  // Sizes in characters, the terminator included.
  virtual HRESULT GetText(INT bufferSize, INT* needed, char16_t* buffer) = 0;  // slot 7
  virtual HRESULT ReservedSlot8() = 0;                                         // slot 8
  virtual HRESULT ReservedSlot9() = 0;                                         // slot 9
  virtual HRESULT ReservedSlot10() = 0;                                        // slot 10
  virtual HRESULT ReservedSlot11() = 0;                                        // slot 11
  virtual HRESULT ReservedSlot12() = 0;                                        // slot 12
  virtual HRESULT ReservedSlot13() = 0;                                        // slot 13
  virtual HRESULT ReservedSlot14() = 0;                                        // slot 14
  virtual HRESULT ReservedSlot15() = 0;                                        // slot 15
  virtual HRESULT ReservedSlot16() = 0;                                        // slot 16
  virtual HRESULT ReservedSlot17() = 0;                                        // slot 17
  virtual HRESULT ReservedSlot18() = 0;                                        // slot 18
  virtual HRESULT ReservedSlot19() = 0;                                        // slot 19
  virtual HRESULT SetText(const char16_t* text) = 0;                           // slot 20

 protected:
  ~IParsedQuery() = default;
};

// One term of a checked query, linked to the next, with the alternative forms a caller adds.
class ITermAlternatives : public IUnknown {
 public:
  // 1 when the alternatives buffer was made, 0 when it could not be, E_UNEXPECTED when the
  // node already has one.
  virtual HRESULT AllocAlternatives() = 0;  // slot 3
  virtual HRESULT SetTerm(const char16_t* term, INT length,
                          const char16_t* textStart) = 0;           // slot 4
  virtual HRESULT GetTerm(const char16_t** term, INT* length) = 0;  // slot 5
  // The alternatives lie one after the other, each zero-terminated. 0 without any buffer.
  virtual HRESULT GetAlternatives(const char16_t** first, INT* count) = 0;  // slot 6
  // No reference is added.
  virtual ITermAlternatives* GetNext() = 0;  // slot 7
  // The new last node of the chain; the chain holds its reference.
  virtual ITermAlternatives* Append(const char16_t* term, INT length) = 0;  // slot 8
  // The number of characters stored, 0 when nothing was.
  virtual INT AddAlternative(const char16_t* text) = 0;  // slot 9
  // The query text with every term that has alternatives written as an OR of them.
  virtual HRESULT BuildQuery(IParsedQuery** query) = 0;  // slot 10

 protected:
  ~ITermAlternatives() = default;
};

// Enumerates data items. The query object's own answers 1 when every source is drained.
class IQueryResultEnum : public IUnknown {
 public:
  virtual HRESULT Next(ULONG count, IDataItem** items, ULONG* fetched) = 0;  // slot 3
  virtual HRESULT Skip(ULONG count) = 0;                                     // slot 4
  virtual HRESULT Reset() = 0;                                               // slot 5
  virtual HRESULT Clone(IQueryResultEnum** clone) = 0;                       // slot 6

 protected:
  ~IQueryResultEnum() = default;
};

// Parses, checks and compiles query texts. The texts are preprocessed in place.
class IQueryCompiler : public IUnknown {
 public:
  // With a null language the standard keywords are used.
  virtual HRESULT CreateLanguageContext(IQueryLanguage* language,
                                        LanguageContext** context) = 0;  // slot 3
  virtual HRESULT FreeLanguageContext(LanguageContext* context) = 0;     // slot 4
  // Rewrites the text with the output language's keywords (the standard ones for null).
  virtual HRESULT Parse(char16_t* text, LanguageContext* context, IQueryLanguage* output,
                        IParsedQuery** parsed, INT* errorPosition) = 0;  // slot 5
  // The chain of the text's terms, null when it has none.
  virtual HRESULT Check(char16_t* text, LanguageContext* context, ITermAlternatives** alternatives,
                        INT* errorPosition) = 0;  // slot 6
  virtual HRESULT Compile(char16_t* text, CompiledQuery** compiled, INT* errorPosition,
                          WORD levelCode, DWORD flags, LanguageContext* context,
                          ParseOutput* output) = 0;  // slot 7

 protected:
  ~IQueryCompiler() = default;
};

// The query the host fills: text, summary text, option and the sources of its results.
class IQuery : public IUnknown {
 public:
  virtual HRESULT AddSource(IQuerySource* source) = 0;                // slot 3
  virtual HRESULT FreeLanguageContext(LanguageContext* context) = 0;  // slot 4
  virtual HRESULT RemoveSource() = 0;                                 // slot 5
  virtual HRESULT CreateResultEnum(IQueryResultEnum** results) = 0;   // slot 6
  // Sizes in bytes, the terminator included.
  virtual HRESULT GetText(INT bufferSize, INT* needed, char16_t* buffer) = 0;  // slot 7
  // first = 1 starts again at the first source; no reference is added.
  virtual HRESULT GetSource(ULONG first, IQuerySource** source) = 0;  // slot 8
  virtual HRESULT GetSummaryText(INT bufferSize, INT* needed,
                                 char16_t* buffer) = 0;         // slot 9
  virtual HRESULT GetTextFlags(ULONG* flags) = 0;               // slot 10
  virtual HRESULT GetOption(ULONG* option) = 0;                 // slot 11
  virtual HRESULT Init(IQuerySource* source, ULONG value) = 0;  // slot 12
  virtual HRESULT CreateLanguageContext(IQueryLanguage* language,
                                        LanguageContext** context) = 0;  // slot 13
  virtual HRESULT Parse(char16_t* text, LanguageContext* context, IQueryLanguage* output,
                        IParsedQuery** parsed, INT* errorPosition) = 0;  // slot 14
  virtual HRESULT Check(char16_t* text, LanguageContext* context, ITermAlternatives** alternatives,
                        INT* errorPosition) = 0;                                    // slot 15
  virtual HRESULT SetText(const char16_t* text) = 0;                                // slot 16
  virtual HRESULT SetTextNormalized(char16_t* text, IQueryLanguage* language) = 0;  // slot 17
  virtual HRESULT SetOption(ULONG option) = 0;                                      // slot 18
  virtual HRESULT SetSummaryText(const char16_t* text) = 0;                         // slot 19

 protected:
  ~IQuery() = default;
};

// The persistence interface the query object carries; it is not reachable by query.
class IPersistStorage : public IUnknown {
 public:
  virtual HRESULT GetClassID(CLSID* clsid) = 0;                  // slot 3
  virtual HRESULT IsDirty() = 0;                                 // slot 4: 0 when changed
  virtual HRESULT InitNew(IStorage* storage) = 0;                // slot 5
  virtual HRESULT Load(IStorage* storage) = 0;                   // slot 6
  virtual HRESULT Save(IStorage* storage, BOOL sameAsLoad) = 0;  // slot 7
  virtual HRESULT SaveCompleted(IStorage* storage) = 0;          // slot 8
  virtual HRESULT HandsOffStorage() = 0;                         // slot 9

 protected:
  ~IPersistStorage() = default;
};

// Option value 1: every compiled query asks for text-scan verification and scores by raw hit
// count.
inline constexpr ULONG QUERY_OPTION_SCAN_AND_COUNT = 1;

// Bits of IQuery::GetTextFlags.
inline constexpr ULONG QUERY_HAS_SUMMARY_TEXT = 0x1;
inline constexpr ULONG QUERY_HAS_TEXT = 0x2;
