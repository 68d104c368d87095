// searchrni.dll: nativeQuery of Pellucor/JavaWrappers/ZX/ZX for the RNI flavour. It reads the
// ZXQuery fields at their positions, calls methods by name, and lets the VM collect while the
// library searches.
#include <cstdint>
#include <cstring>

#include "bridges/java_exception.h"
#include "bridges/java_text.h"
#include "bridges/outside_library_link.h"
#include "javavm/rni.h"
#include "platform/module.h"
#include "search_service.h"

namespace {

// Field positions in a ZXQuery object.
constexpr int kMaxHitsPosition = 4;
// Positions are byte distances from the object's start, and each field fills a four-byte word,
// booleans included. They must match the Java class's layout; a wrong position reads some other
// field without any error.
constexpr int kSearchSubDirsPosition = 8;
constexpr int kSortResultsPosition = 12;
constexpr int kStartNumberPosition = 16;
constexpr int kDirFilterPosition = 20;
constexpr int kFileFilterPosition = 24;

// Two characters of a language code and the terminator.
constexpr int kLanguageCodeBytes = 3;

constexpr char kIntResult[] = "()I";

// Copies four bytes instead of dereferencing a cast pointer, which keeps clear of alignment and
// aliasing rules. The object must not be null.
std::uint32_t Word(HObject* object, int position) {
  std::uint32_t value = 0;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(object) + position, sizeof value);
  return value;
}

// Dynamic calls hand back an integer whatever the method's type. This turns it into a reference,
// and 0 becomes the null that callers test for.
HObject* ObjectResult(std::intptr_t result) {
  return reinterpret_cast<HObject*>(result);
}

// The RNI counterpart of the JRI search object: methods are found by name and signature at each
// call, so a misspelling shows only when the call runs.
class RniSearchObject final : public SearchObject {
 public:
  RniSearchObject(HObject* self, HObject* query) : self_(self), query_(query) {}

  QuerySettings Settings() override {
    QuerySettings settings;
    settings.maxHits = static_cast<INT>(Word(query_, kMaxHitsPosition));
    // Any non-zero word counts as true, so the library sees exactly 0 or 1.
    settings.searchSubDirs = Word(query_, kSearchSubDirsPosition) != 0 ? 1 : 0;
    settings.sortResults = Word(query_, kSortResultsPosition) != 0 ? 1 : 0;
    settings.startNumber = static_cast<INT>(Word(query_, kStartNumberPosition));
    settings.dirFilter = JavaToWide(RNIObjectOf(Word(query_, kDirFilterPosition)));
    settings.fileFilter = JavaToWide(RNIObjectOf(Word(query_, kFileFilterPosition)));
    return settings;
  }

  std::optional<JavaDate> DateFilter() override {
    HObject* date = ObjectResult(
        execute_java_dynamic_method(nullptr, query_, "getDateFilter", "()Ljava/util/Date;"));
    if (date == nullptr) return std::nullopt;
    // These are java.util.Date's own getters: getDate gives the day of the month, whereas getDay
    // would give the weekday. 5 March 1998 reads as 98, 2 and 5, and DateFilterOf makes year 18
    // and month 3 of it.
    return JavaDate{Int(date, "getYear"),  Int(date, "getMonth"),   Int(date, "getDate"),
                    Int(date, "getHours"), Int(date, "getMinutes"), Int(date, "getSeconds")};
  }

  INT QueryCount() override { return Int(query_, "getNumQueryElements"); }
  INT QueryRelevance(INT index) override {
    return static_cast<INT>(
        execute_java_dynamic_method(nullptr, query_, "getQueryRelevance", "(I)I", index));
  }
  std::u16string QueryString(INT index) override {
    return JavaToWide(ObjectResult(execute_java_dynamic_method(nullptr, query_, "getQueryString",
                                                               "(I)Ljava/lang/String;", index)));
  }
  INT CollectionCount() override { return Int(query_, "getNumCollectionFilters"); }
  std::u16string Collection(INT index) override {
    return JavaToWide(ObjectResult(execute_java_dynamic_method(
        nullptr, query_, "getCollectionFilter", "(I)Ljava/lang/String;", index)));
  }
  INT LanguageCount() override { return Int(query_, "getNumLanguageFilters"); }

  HRESULT LanguageCode(INT index, std::string* code) override {
    HObject* language = ObjectResult(execute_java_dynamic_method(
        nullptr, query_, "getLanguageFilter", "(I)LPellucor/Common/Language;", index));
    if (language == nullptr) return E_OUTOFMEMORY;
    HString* text = ObjectResult(
        execute_java_dynamic_method(nullptr, language, "getLanguageCode", "()Ljava/lang/String;"));
    if (text == nullptr) return E_UNEXPECTED;
    // The buffer bounds the copy to two characters and the terminator, so "ENG" arrives as "EN".
    // An empty text stays empty and AddLanguages refuses it.
    char bytes[kLanguageCodeBytes];
    *code = javaString2CString(text, bytes, kLanguageCodeBytes);
    return S_OK;
  }

  void AddHit(const DeliveredHit& hit) override {
    const HitTexts& texts = *hit.texts;
    // The arguments are variadic and unchecked by the compiler, so their count, types and order
    // must agree with the signature text: fifteen values, from the index to the number.
    execute_java_dynamic_method(
        nullptr, self_, "addHitToResults",
        "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;IIIIIILjava/lang/String;"
        "Ljava/lang/String;Ljava/lang/String;II)V",
        hit.index, Text(texts.location), Text(texts.title), Text(texts.author), hit.year, hit.month,
        hit.day, hit.hour, hit.minute, hit.second,
        makeJavaString(hit.languageCode, static_cast<int>(std::strlen(hit.languageCode))),
        Text(texts.summary), Text(texts.topics), hit.score, hit.number);
  }

  void SetHitsExhausted() override {
    execute_java_dynamic_method(nullptr, self_, "setHitsExhausted", "()V");
  }

  // Run opens the collector only around executing, skipping and releasing. No Java object may be
  // touched between the two calls, which is why hits are delivered with collection off again.
  void AllowCollection(bool allowed) override {
    if (allowed) {
      GCEnable();
    } else {
      GCDisable();
    }
  }

 private:
  // Takes the object as a parameter because it serves both the query and the Date.
  static INT Int(HObject* object, const char* method) {
    return static_cast<INT>(execute_java_dynamic_method(nullptr, object, method, kIntResult));
  }
  static HString* Text(const std::u16string& text) {
    return makeJavaStringW(text.data(), static_cast<int>(text.size()));
  }

  HObject* self_;
  HObject* query_;
};

// The references held across calls into the VM.
struct HeldReferences {
  // GCFramePush is given the whole struct as a block of references, so nothing but object pointers
  // may be added to it.
  HObject* self;
  HObject* query;
};

}  // namespace

extern "C" BOOL DllMain(HMODULE, DWORD reason, void*) {
  return OutsideLibraryModuleEntry(reason);
}

TESSARY_EXPORT std::int32_t Pellucor_JavaWrappers_ZX_ZX_nativeQuery(HObject* self, HObject* query) {
  HeldReferences held{self, query};
  GCFrame frame{};
  // From here to the pop there must be no early return: the frame is a local, and the VM would
  // keep pointing at it after the function ended.
  GCFramePush(&frame, &held, sizeof held);
  HRESULT result = E_INVALIDARG;
  if (self != nullptr && query != nullptr) {
    RniSearchObject object(self, query);
    result = RunQuery(object);
  }
  // Null arguments arrive here too, with E_INVALIDARG. Raising does not leave the function, so the
  // frame is popped on this path as well.
  if (FAILED(result)) {
    const JavaFailure failure = SearchFailure(result);
    RniRaise(failure.classPath, failure.hasMessage ? failure.message.c_str() : nullptr);
  }
  GCFramePop(&frame);
  return result;
}
