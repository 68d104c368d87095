// hv_double.dll: the outside library's four factories over a script (hv_script.h), so that a
// test can make any call answer what it wants and see every call that was made.
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "bridges/outside_library.h"
#include "host_object.h"
#include "hv_script.h"
#include "placeholder_slots.h"
#include "platform/module.h"
#include "platform/text.h"
#include "string_out.h"

namespace {

// Turns a null text into the word (null) for the log, so that a test can tell it from an empty
// string, which leaves an empty field.
std::string Wide(const char16_t* text) {
  return text == nullptr ? "(null)" : Utf16ToUtf8(text);
}

// Serves one scripted hit from its own copy, so a hit already handed out keeps its values when the
// script file changes. Each getter asks Called first; a scripted answer returns at once and leaves
// the output parameters as the caller had them.
class Hit final : public HostObject<Hit, HVHitSlots> {
 public:
  explicit Hit(ScriptedHit hit) : hit_(std::move(hit)) {}

  HRESULT GetScore(INT* score) override {
    if (auto answer = Called("Hit.GetScore")) return answer->code;
    *score = hit_.score;
    return S_OK;
  }
  // The six parts go out in the script's order, the first being years since 1980: 44, 3, 7, 9, 5,
  // 0 is 7 March 2024, 09:05:00.
  HRESULT GetDateTime(HVDateTime* dateTime) override {
    if (auto answer = Called("Hit.GetDateTime")) return answer->code;
    *dateTime = {hit_.dateTime[0], hit_.dateTime[1], hit_.dateTime[2],
                 hit_.dateTime[3], hit_.dateTime[4], hit_.dateTime[5]};
    return S_OK;
  }
  HRESULT GetNumbers(INT* first, INT* second) override {
    if (auto answer = Called("Hit.GetNumbers")) return answer->code;
    *first = hit_.numbers[0];
    *second = hit_.numbers[1];
    return S_OK;
  }
  HRESULT GetLanguage(std::uint16_t* language) override {
    if (auto answer = Called("Hit.GetLanguage")) return answer->code;
    *language = hit_.language;
    return S_OK;
  }
  HRESULT GetLocation(char16_t* b, std::uint16_t* l) override {
    return Text("GetLocation", kLocation, b, l);
  }
  HRESULT GetTitle(char16_t* b, std::uint16_t* l) override {
    return Text("GetTitle", kTitle, b, l);
  }
  HRESULT GetAuthor(char16_t* b, std::uint16_t* l) override {
    return Text("GetAuthor", kAuthor, b, l);
  }
  HRESULT GetSummary(char16_t* b, std::uint16_t* l) override {
    return Text("GetSummary", kSummary, b, l);
  }
  HRESULT GetTopics(char16_t* b, std::uint16_t* l) override {
    return Text("GetTopics", kTopics, b, l);
  }

 private:
  // Common path of the five text getters. `length` must not be null: it is read for the log before
  // the script is asked, so the log shows what the caller passed in, not what CopyOut may leave
  // there.
  HRESULT Text(const char* method, HitText index, char16_t* buffer, std::uint16_t* length) {
    const std::string call = std::string("Hit.") + method;
    if (auto answer = Called(call, {std::to_string(*length)})) return answer->code;
    return CopyOut(hit_.texts[index], buffer, length);
  }
  ScriptedHit hit_;
};

// Walks the script's hits. It holds just a position, not a copy of the list, so when the script
// changes midway the walk goes on at the same index in the new list.
class HitEnum final : public HostObject<HitEnum, IHVHitEnum> {
 public:
  // Gives at most one hit a call, however large `count` is: with three hits and no scripted
  // answers, the fourth call returns HV_S_END. Both outputs are cleared before the script is
  // asked, so a scripted failure leaves null and 0.
  HRESULT Next(ULONG count, IHVHit** out, ULONG* fetched) override {
    *out = nullptr;
    if (fetched != nullptr) *fetched = 0;
    if (auto answer = Called("HitEnum.Next", {std::to_string(count)})) return answer->code;
    const std::vector<ScriptedHit>& hits = CurrentScript().hits;
    // A scripted answer returned above does not move next_, so the hit it held back comes with the
    // following call.
    if (next_ >= hits.size()) return HV_S_END;
    *out = new (std::nothrow) Hit(hits[next_++]);
    if (*out == nullptr) return E_OUTOFMEMORY;
    if (fetched != nullptr) *fetched = 1;
    return S_OK;
  }

 private:
  std::size_t next_ = 0;
};

// Keeps its own copy of a scripted collection. The text getters run through Text and the number
// getters through Value, so logging and scripted answers are handled in those two places.
class Collection final : public HostObject<Collection, HVCollectionSlots> {
 public:
  explicit Collection(ScriptedCollection collection) : collection_(std::move(collection)) {}

  HRESULT GetName(char* b, unsigned* s) override { return Text("GetName", collection_.name, b, s); }
  HRESULT GetDescription(char* b, unsigned* s) override {
    return Text("GetDescription", collection_.description, b, s);
  }
  HRESULT GetLinguisticsPath(char* b, unsigned* s) override {
    return Text("GetLinguisticsPath", collection_.linguistics, b, s);
  }
  HRESULT GetRootPath(char* b, unsigned* s) override {
    return Text("GetRootPath", collection_.root, b, s);
  }
  HRESULT GetHasRoots(INT* flag) override { return Value("GetHasRoots", collection_.flag, flag); }
  HRESULT GetIndexLevel(INT* v) override {
    return Value("GetIndexLevel", collection_.values[kIndexLevel], v);
  }
  HRESULT GetItemCountA(INT* v) override {
    return Value("GetItemCountA", collection_.values[kItemCountA], v);
  }
  HRESULT GetItemCountB(INT* v) override {
    return Value("GetItemCountB", collection_.values[kItemCountB], v);
  }
  HRESULT GetItemCountC(INT* v) override {
    return Value("GetItemCountC", collection_.values[kItemCountC], v);
  }
  HRESULT GetItemCountD(INT* v) override {
    return Value("GetItemCountD", collection_.values[kItemCountD], v);
  }
  HRESULT GetItemCountE(INT* v) override {
    return Value("GetItemCountE", collection_.values[kItemCountE], v);
  }
  HRESULT GetItemCountF(INT* v) override {
    return Value("GetItemCountF", collection_.values[kItemCountF], v);
  }

 private:
  HRESULT Text(const char* method, const std::string& text, char* buffer, unsigned* size) {
    const std::string call = std::string("Collection.") + method;
    if (auto answer = Called(call, {std::to_string(*size)})) return answer->code;
    return CopyOut(text, buffer, size);
  }
  HRESULT Value(const char* method, INT value, INT* out) {
    if (auto answer = Called(std::string("Collection.") + method)) return answer->code;
    *out = value;
    return S_OK;
  }
  ScriptedCollection collection_;
};

// Hands out the scripted collections in file order. Next depends on neither Open nor Prepare: the
// order in which a client calls them shows in the log but is not enforced.
class CollectionList final : public HostObject<CollectionList, IHVCollectionList> {
 public:
  HRESULT Open(INT reserved) override {
    if (auto answer = Called("CollectionList.Open", {std::to_string(reserved)})) {
      return answer->code;
    }
    return S_OK;
  }
  // The reserved methods do not go through Called, so they leave no log line and cannot be
  // scripted.
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Prepare() override {
    if (auto answer = Called("CollectionList.Prepare")) return answer->code;
    return S_OK;
  }
  HRESULT Next(IHVCollection** out) override {
    *out = nullptr;
    if (auto answer = Called("CollectionList.Next")) return answer->code;
    const std::vector<ScriptedCollection>& collections = CurrentScript().collections;
    if (next_ >= collections.size()) return HV_S_END;
    *out = new (std::nothrow) Collection(collections[next_++]);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::size_t next_ = 0;
};

class IndexSet final : public HostObject<IndexSet, IHVIndexSet> {
 public:
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  // The collection is not kept. A scripted answer comes before the null check, so a script can
  // make even a null collection succeed.
  HRESULT SetCollection(IHVCollection* collection) override {
    if (auto answer = Called("IndexSet.SetCollection", {collection ? "collection" : "(null)"})) {
      return answer->code;
    }
    return collection != nullptr ? S_OK : E_POINTER;
  }
};

// Records what a client asks for and keeps none of it: texts, filters and limits reach the log but
// do not change which hits a search gives.
class Query final : public HostObject<Query, HVQuerySlots> {
 public:
  HRESULT AddText(const char16_t* text, INT relevance) override {
    if (auto answer = Called("Query.AddText", {Wide(text), std::to_string(relevance)})) {
      return answer->code;
    }
    return S_OK;
  }
  HRESULT SetLanguage(INT language) override {
    if (auto answer = Called("Query.SetLanguage", {std::to_string(language)})) return answer->code;
    return S_OK;
  }
  HRESULT AddCollection(const char16_t* name) override {
    if (auto answer = Called("Query.AddCollection", {Wide(name)})) return answer->code;
    return S_OK;
  }
  HRESULT SetOptions(INT maxHits, INT startNumber, INT searchSubDirs, const char16_t* dirFilter,
                     const char16_t* fileFilter, const HVDateFilter* date,
                     INT sortResults) override {
    std::string dateText = "(null)";
    if (date != nullptr) {
      // The date becomes one log field, its parts written without padding: 44, 3, 7, 9, 5, 0 gives
      // 44-3-7 9:5:0, and a test has to compare against that form.
      dateText = std::to_string(date->yearsSince1980) + "-" + std::to_string(date->month) + "-" +
                 std::to_string(date->day) + " " + std::to_string(date->hours) + ":" +
                 std::to_string(date->minutes) + ":" + std::to_string(date->seconds);
    }
    if (auto answer =
            Called("Query.SetOptions", {std::to_string(maxHits), std::to_string(startNumber),
                                        std::to_string(searchSubDirs), Wide(dirFilter),
                                        Wide(fileFilter), dateText, std::to_string(sortResults)})) {
      return answer->code;
    }
    return S_OK;
  }
};

class Search final : public HostObject<Search, IHVSearch> {
 public:
  HRESULT SetIndexSet(IHVIndexSet* indexSet) override {
    if (auto answer = Called("Search.SetIndexSet", {indexSet ? "index set" : "(null)"})) {
      return answer->code;
    }
    return S_OK;
  }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  // The query is neither read nor logged; each success makes a new HitEnum that begins at the
  // first scripted hit.
  HRESULT Execute(IHVQuery* query, IHVHitEnum** out) override {
    *out = nullptr;
    if (auto answer = Called("Search.Execute")) return answer->code;
    *out = new (std::nothrow) HitEnum;
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  // Does not open the document. `terms` has to hold `termCount` strings, since each becomes a log
  // field after the document and the count.
  HRESULT Highlight(const char* document, char* const* terms, INT termCount,
                    char* copyName) override {
    std::vector<std::string> arguments{document != nullptr ? document : "(null)",
                                       std::to_string(termCount)};
    for (INT i = 0; i < termCount; ++i) arguments.emplace_back(terms[i]);
    if (auto answer = Called("Search.Highlight", arguments)) return answer->code;
    const std::string& name = CurrentScript().copyName;
    // `copyName` must have room for kHVFileNameSize characters. A longer scripted name is cut to
    // one less, leaving space for the terminator.
    const std::size_t kept = std::min<std::size_t>(name.size(), kHVFileNameSize - 1);
    std::memcpy(copyName, name.data(), kept);
    copyName[kept] = '\0';
    return S_OK;
  }
};

// A factory gives null when the script says so, or when memory runs out.
template <typename Object, typename Interface>
Interface* Make(const char* factory) {
  // Logging and parsing can throw, and an exception must not cross the exported function into the
  // client, so it becomes null.
  try {
    // Only an answer of null stops a factory: with a scripted code such as 0x80004005 the call is
    // counted and logged, but the object is still made.
    if (auto answer = Called(factory); answer && answer->null) return nullptr;
    return new (std::nothrow) Object;
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

TESSARY_EXPORT IHVCollectionList* HVCreateCollectionList() {
  return Make<CollectionList, IHVCollectionList>("HVCreateCollectionList");
}

TESSARY_EXPORT IHVSearch* HVCreateSearch() {
  return Make<Search, IHVSearch>("HVCreateSearch");
}

TESSARY_EXPORT IHVIndexSet* HVCreateIndexSet() {
  return Make<IndexSet, IHVIndexSet>("HVCreateIndexSet");
}

TESSARY_EXPORT IHVQuery* HVCreateQuery() {
  return Make<Query, IHVQuery>("HVCreateQuery");
}
