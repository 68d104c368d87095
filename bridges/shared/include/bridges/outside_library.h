// The outside search library, hv.dll, as the search, configuration and highlight bridges use it.
//
// Four exports, by ordinal, each a factory without arguments that hands out a new object with
// one reference, or null when memory runs out:
//
//   100 HVCreateCollectionList   101 HVCreateSearch   102 HVCreateIndexSet   103 HVCreateQuery
//
// Every object ends through Release (slot 2). Results are HRESULT-shaped: negative is a failure.
// Only the slots named here have a meaning; the others are placeholders that keep the slot order
// and answer E_NOTIMPL.
//
// Strings are copied into the caller's buffer under one protocol: the size goes in as the
// buffer's capacity; 0 means copied (with a terminator), 1 means too small, and the size needed
// is written back.
#pragma once

#include <cstdint>

#include "platform/unknown.h"

inline constexpr const char* kOutsideLibraryName = "hv.dll";

inline constexpr unsigned kHVCreateCollectionListOrdinal = 100;
inline constexpr unsigned kHVCreateSearchOrdinal = 101;
inline constexpr unsigned kHVCreateIndexSetOrdinal = 102;
inline constexpr unsigned kHVCreateQueryOrdinal = 103;

// What a string getter answers when the caller's buffer is too small.
inline constexpr HRESULT HV_S_BUFFER_TOO_SMALL = 1;
// What an enumerator answers at its end.
inline constexpr HRESULT HV_S_END = 1;
// What a search answers when a collection it is to search has no index.
inline constexpr HRESULT HV_E_INDEX_NOT_FOUND = MakeResult(0x81000001);

// The size of the buffer that Highlight writes the copy's file name into.
inline constexpr unsigned kHVFileNameSize = 260;

// A date from which on documents are wanted: nine 32-bit fields, the last three zero.
struct HVDateFilter {
  std::int32_t seconds;
  std::int32_t minutes;
  std::int32_t hours;
  std::int32_t day;
  std::int32_t month;           // 1-12
  std::int32_t yearsSince1980;  // 0 before 1980
  std::int32_t reserved[3];
};

// A hit's date and time, six bytes.
struct HVDateTime {
  std::uint8_t yearsSince1980;
  std::uint8_t month;  // 1-12
  std::uint8_t day;
  std::uint8_t hour;
  std::uint8_t minute;
  std::uint8_t second;
};

class IHVCollection;
class IHVHit;
class IHVHitEnum;
class IHVIndexSet;
class IHVQuery;

// The collections the library knows, walked once: Open, Prepare, then Next until it answers
// non-zero.
class IHVCollectionList : public IUnknown {
 public:
  virtual HRESULT Open(INT reserved) = 0;  // slot 3
  virtual HRESULT Reserved4() = 0;         // slot 4
  // 0 and a collection (one reference for the caller), or HV_S_END after the last one.
  virtual HRESULT Next(IHVCollection** out) = 0;  // slot 5
  virtual HRESULT Prepare() = 0;                  // slot 6

 protected:
  ~IHVCollectionList() = default;
};

// One collection: its name, description and settings. The string getters take 8-bit buffers
// with their capacity in bytes.
class IHVCollection : public IUnknown {
 public:
  virtual HRESULT Reserved3() = 0;                                       // slot 3
  virtual HRESULT GetName(char* buffer, unsigned* size) = 0;             // slot 4
  virtual HRESULT GetDescription(char* buffer, unsigned* size) = 0;      // slot 5
  virtual HRESULT Reserved6() = 0;                                       // slot 6
  virtual HRESULT Reserved7() = 0;                                       // slot 7
  virtual HRESULT Reserved8() = 0;                                       // slot 8
  virtual HRESULT Reserved9() = 0;                                       // slot 9
  virtual HRESULT Reserved10() = 0;                                      // slot 10
  virtual HRESULT Reserved11() = 0;                                      // slot 11
  virtual HRESULT Reserved12() = 0;                                      // slot 12
  virtual HRESULT Reserved13() = 0;                                      // slot 13
  virtual HRESULT Reserved14() = 0;                                      // slot 14
  virtual HRESULT Reserved15() = 0;                                      // slot 15
  virtual HRESULT Reserved16() = 0;                                      // slot 16
  virtual HRESULT Reserved17() = 0;                                      // slot 17
  virtual HRESULT Reserved18() = 0;                                      // slot 18
  virtual HRESULT Reserved19() = 0;                                      // slot 19
  virtual HRESULT Reserved20() = 0;                                      // slot 20
  virtual HRESULT Reserved21() = 0;                                      // slot 21
  virtual HRESULT Reserved22() = 0;                                      // slot 22
  virtual HRESULT Reserved23() = 0;                                      // slot 23
  virtual HRESULT Reserved24() = 0;                                      // slot 24
  virtual HRESULT Reserved25() = 0;                                      // slot 25
  virtual HRESULT Reserved26() = 0;                                      // slot 26
  virtual HRESULT Reserved27() = 0;                                      // slot 27
  virtual HRESULT Reserved28() = 0;                                      // slot 28
  virtual HRESULT Reserved29() = 0;                                      // slot 29
  virtual HRESULT Reserved30() = 0;                                      // slot 30
  virtual HRESULT Reserved31() = 0;                                      // slot 31
  virtual HRESULT Reserved32() = 0;                                      // slot 32
  virtual HRESULT Reserved33() = 0;                                      // slot 33
  virtual HRESULT Reserved34() = 0;                                      // slot 34
  virtual HRESULT Reserved35() = 0;                                      // slot 35
  virtual HRESULT Reserved36() = 0;                                      // slot 36
  virtual HRESULT Reserved37() = 0;                                      // slot 37
  virtual HRESULT Reserved38() = 0;                                      // slot 38
  virtual HRESULT Reserved39() = 0;                                      // slot 39
  virtual HRESULT Reserved40() = 0;                                      // slot 40
  virtual HRESULT Reserved41() = 0;                                      // slot 41
  virtual HRESULT Reserved42() = 0;                                      // slot 42
  virtual HRESULT Reserved43() = 0;                                      // slot 43
  virtual HRESULT Reserved44() = 0;                                      // slot 44
  virtual HRESULT GetIndexLevel(INT* value) = 0;                         // slot 45
  virtual HRESULT Reserved46() = 0;                                      // slot 46
  virtual HRESULT Reserved47() = 0;                                      // slot 47
  virtual HRESULT GetLinguisticsPath(char* buffer, unsigned* size) = 0;  // slot 48
  virtual HRESULT Reserved49() = 0;                                      // slot 49
  virtual HRESULT Reserved50() = 0;                                      // slot 50
  virtual HRESULT Reserved51() = 0;                                      // slot 51
  virtual HRESULT Reserved52() = 0;                                      // slot 52
  virtual HRESULT GetHasRoots(INT* flag) = 0;                            // slot 53
  virtual HRESULT Reserved54() = 0;                                      // slot 54
  virtual HRESULT Reserved55() = 0;                                      // slot 55
  // How many entries the client's lists of each service show.
  virtual HRESULT GetItemCountA(INT* value) = 0;                  // slot 56
  virtual HRESULT GetItemCountB(INT* value) = 0;                  // slot 57
  virtual HRESULT GetItemCountC(INT* value) = 0;                  // slot 58
  virtual HRESULT GetItemCountD(INT* value) = 0;                  // slot 59
  virtual HRESULT GetItemCountE(INT* value) = 0;                  // slot 60
  virtual HRESULT GetItemCountF(INT* value) = 0;                  // slot 61
  virtual HRESULT GetRootPath(char* buffer, unsigned* size) = 0;  // slot 62

 protected:
  ~IHVCollection() = default;
};

// The collections a search runs over.
class IHVIndexSet : public IUnknown {
 public:
  virtual HRESULT Reserved3() = 0;                               // slot 3
  virtual HRESULT Reserved4() = 0;                               // slot 4
  virtual HRESULT Reserved5() = 0;                               // slot 5
  virtual HRESULT SetCollection(IHVCollection* collection) = 0;  // slot 6

 protected:
  ~IHVIndexSet() = default;
};

// What is searched for, where, and how the hits come back. Texts are zero-terminated UTF-16.
class IHVQuery : public IUnknown {
 public:
  virtual HRESULT AddText(const char16_t* text, INT relevance) = 0;  // slot 3
  virtual HRESULT SetLanguage(INT language) = 0;                     // slot 4: a LanguageId
  virtual HRESULT AddCollection(const char16_t* name) = 0;           // slot 5
  virtual HRESULT Reserved6() = 0;                                   // slot 6
  virtual HRESULT Reserved7() = 0;                                   // slot 7
  virtual HRESULT Reserved8() = 0;                                   // slot 8
  virtual HRESULT Reserved9() = 0;                                   // slot 9
  virtual HRESULT Reserved10() = 0;                                  // slot 10
  virtual HRESULT Reserved11() = 0;                                  // slot 11
  virtual HRESULT Reserved12() = 0;                                  // slot 12
  virtual HRESULT Reserved13() = 0;                                  // slot 13
  virtual HRESULT Reserved14() = 0;                                  // slot 14
  virtual HRESULT Reserved15() = 0;                                  // slot 15
  virtual HRESULT Reserved16() = 0;                                  // slot 16
  virtual HRESULT Reserved17() = 0;                                  // slot 17
  // Null filters are not applied.
  virtual HRESULT SetOptions(INT maxHits, INT startNumber, INT searchSubDirs,
                             const char16_t* dirFilter, const char16_t* fileFilter,
                             const HVDateFilter* dateFilter, INT sortResults) = 0;  // slot 18

 protected:
  ~IHVQuery() = default;
};

class IHVSearch : public IUnknown {
 public:
  virtual HRESULT SetIndexSet(IHVIndexSet* indexSet) = 0;  // slot 3
  virtual HRESULT Reserved4() = 0;                         // slot 4
  virtual HRESULT Reserved5() = 0;                         // slot 5
  // The hits of the query, with one reference for the caller.
  virtual HRESULT Execute(IHVQuery* query, IHVHitEnum** out) = 0;  // slot 6
  // Writes a copy of the document with the terms marked, and its file name into `copyName`
  // (kHVFileNameSize bytes).
  virtual HRESULT Highlight(const char* document, char* const* terms, INT termCount,
                            char* copyName) = 0;  // slot 7

 protected:
  ~IHVSearch() = default;
};

class IHVHitEnum : public IUnknown {
 public:
  // One hit per call: 0 and the hit (one reference for the caller), HV_S_END after the last.
  virtual HRESULT Next(ULONG count, IHVHit** out, ULONG* fetched) = 0;  // slot 3

 protected:
  ~IHVHitEnum() = default;
};

// One hit. The string getters take UTF-16 buffers with their capacity in characters, the
// terminator included.
class IHVHit : public IUnknown {
 public:
  virtual HRESULT Reserved3() = 0;                                           // slot 3
  virtual HRESULT Reserved4() = 0;                                           // slot 4
  virtual HRESULT Reserved5() = 0;                                           // slot 5
  virtual HRESULT Reserved6() = 0;                                           // slot 6
  virtual HRESULT Reserved7() = 0;                                           // slot 7
  virtual HRESULT Reserved8() = 0;                                           // slot 8
  virtual HRESULT Reserved9() = 0;                                           // slot 9
  virtual HRESULT Reserved10() = 0;                                          // slot 10
  virtual HRESULT Reserved11() = 0;                                          // slot 11
  virtual HRESULT Reserved12() = 0;                                          // slot 12
  virtual HRESULT Reserved13() = 0;                                          // slot 13
  virtual HRESULT Reserved14() = 0;                                          // slot 14
  virtual HRESULT GetScore(INT* score) = 0;                                  // slot 15
  virtual HRESULT Reserved16() = 0;                                          // slot 16
  virtual HRESULT Reserved17() = 0;                                          // slot 17
  virtual HRESULT Reserved18() = 0;                                          // slot 18
  virtual HRESULT GetDateTime(HVDateTime* dateTime) = 0;                     // slot 19
  virtual HRESULT Reserved20() = 0;                                          // slot 20
  virtual HRESULT Reserved21() = 0;                                          // slot 21
  virtual HRESULT Reserved22() = 0;                                          // slot 22
  virtual HRESULT GetNumbers(INT* first, INT* second) = 0;                   // slot 23
  virtual HRESULT Reserved24() = 0;                                          // slot 24
  virtual HRESULT GetLanguage(std::uint16_t* language) = 0;                  // slot 25
  virtual HRESULT Reserved26() = 0;                                          // slot 26
  virtual HRESULT Reserved27() = 0;                                          // slot 27
  virtual HRESULT Reserved28() = 0;                                          // slot 28
  virtual HRESULT Reserved29() = 0;                                          // slot 29
  virtual HRESULT Reserved30() = 0;                                          // slot 30
  virtual HRESULT Reserved31() = 0;                                          // slot 31
  virtual HRESULT Reserved32() = 0;                                          // slot 32
  virtual HRESULT Reserved33() = 0;                                          // slot 33
  virtual HRESULT Reserved34() = 0;                                          // slot 34
  virtual HRESULT GetLocation(char16_t* buffer, std::uint16_t* length) = 0;  // slot 35
  virtual HRESULT Reserved36() = 0;                                          // slot 36
  virtual HRESULT GetTitle(char16_t* buffer, std::uint16_t* length) = 0;     // slot 37
  virtual HRESULT Reserved38() = 0;                                          // slot 38
  virtual HRESULT GetSummary(char16_t* buffer, std::uint16_t* length) = 0;   // slot 39
  virtual HRESULT Reserved40() = 0;                                          // slot 40
  virtual HRESULT GetAuthor(char16_t* buffer, std::uint16_t* length) = 0;    // slot 41
  virtual HRESULT Reserved42() = 0;                                          // slot 42
  virtual HRESULT GetTopics(char16_t* buffer, std::uint16_t* length) = 0;    // slot 43

 protected:
  ~IHVHit() = default;
};

// The four exports.
using HVCreateCollectionListFunction = IHVCollectionList* (*)();
using HVCreateSearchFunction = IHVSearch* (*)();
using HVCreateIndexSetFunction = IHVIndexSet* (*)();
using HVCreateQueryFunction = IHVQuery* (*)();
