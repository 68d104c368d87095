// searchjri.dll: nativeQuery of Pellucor/JavaWrappers/ZX/ZX for the JRI flavour. The native
// binds ZX and ZXQuery and reads the query through the cached identifiers.
#include "bridges/java_exception.h"
#include "bridges/java_text.h"
#include "bridges/jri_class_binder.h"
#include "bridges/outside_library_link.h"
#include "platform/module.h"
#include "search_service.h"

namespace {

constexpr char kString[] = "Ljava/lang/String;";
// FindClass takes this bare class path, whereas a class inside a signature is wrapped in L and a
// semicolon, as kString is.
constexpr char kLanguageClass[] = "Pellucor/Common/Language";

// The enumerators count up in the order of the rows of kZXMembers, and Id is asked with them:
// kAddHitToResults is 9 and its row is the tenth. Insert, move or remove a member in both places
// together, or every later enumerator stands for its neighbour's row.
enum ZXMember : std::size_t {
  kResultListField,
  kResultArrayField,
  kDebugField,
  kLibraryLoadedField,
  kRunningAsNetscapeAppletField,
  kZXConstructor,
  kIsAvailable,
  kQuery,
  kNativeQuery,
  kAddHitToResults,
  kSetHitsExhausted,
  kZXClassInitializer,
};

constexpr JriMember kZXMembers[] = {
    {JriMemberKind::kField, "m_ResultList", "LPellucor/JavaWrappers/ZX/ZXResultList;"},
    {JriMemberKind::kField, "m_ResultArray", "[LPellucor/JavaWrappers/ZX/ZXResult;"},
    {JriMemberKind::kStaticField, "m_Debug", "Z"},
    {JriMemberKind::kStaticField, "m_LibraryLoaded", "Z"},
    {JriMemberKind::kStaticField, "m_RunningAsNetscapeApplet", "Z"},
    {JriMemberKind::kMethod, "<init>", "()V"},
    {JriMemberKind::kStaticMethod, "isAvailable", "()Z"},
    {JriMemberKind::kMethod, "query",
     "(LPellucor/JavaWrappers/ZX/ZXQuery;)LPellucor/JavaWrappers/ZX/ZXResultList;"},
    {JriMemberKind::kMethod, "nativeQuery", "(LPellucor/JavaWrappers/ZX/ZXQuery;)I"},
    {JriMemberKind::kMethod, "addHitToResults",
     "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;IIIIIILjava/lang/String;"
     "Ljava/lang/String;Ljava/lang/String;II)V"},
    {JriMemberKind::kMethod, "setHitsExhausted", "()V"},
    {JriMemberKind::kStaticMethod, "<clinit>", "()V"},
};

// Runs parallel to kZXQueryMembers in the same way. Both enums are unscoped and share one
// namespace, so no name may occur in both; hence kQueryDebugField here beside kDebugField above.
enum ZXQueryMember : std::size_t {
  kDirFilterField,
  kFileFilterField,
  kMaxHitsField,
  kQueryElementVectorField,
  kCollectionFilterField,
  kLanguageFilterField,
  kDateFilterField,
  kSearchSubDirsField,
  kSortResultsField,
  kStartNumberField,
  kQueryDebugField,
  kLongConstructor,
  kConstructor,
  kEmptyConstructor,
  kAddQuery,
  kGetCollectionFilter,
  kGetDateFilter,
  kGetDateFilterYear,
  kGetDateFilterMonth,
  kGetDateFilterDay,
  kGetDateFilterHours,
  kGetDateFilterMinutes,
  kGetDateFilterSeconds,
  kGetDirectoryFilter,
  kGetFileFilter,
  kGetIncludeSubDirs,
  kGetLanguageFilter,
  kGetNumCollectionFilters,
  kGetNumLanguageFilters,
  kGetNumQueryElements,
  kGetQueryRelevance,
  kGetQueryString,
  kGetResultNumHits,
  kGetResultSortedFlag,
  kGetResultStartNumber,
  kSetCollectionFilter,
  kSetDateFilter,
  kSetDirectoryFilter,
  kSetFileFilter,
  kSetIncludeSubDirs,
  kSetLanguageFilter,
  kSetResultNumHits,
  kSetResultSortedFlag,
  kSetResultStartNumber,
  kShowObjectState,
  kQueryClassInitializer,
};

// Three rows are named "<init>", and only their signatures tell them apart. The first takes a
// further string and int after the sort flag, the second stops at that flag, and the third takes
// nothing.
constexpr JriMember kZXQueryMembers[] = {
    {JriMemberKind::kField, "m_DirFilter", kString},
    {JriMemberKind::kField, "m_FileFilter", kString},
    {JriMemberKind::kField, "m_MaxHits", "I"},
    {JriMemberKind::kField, "m_QueryElementVector", "Ljava/util/Vector;"},
    {JriMemberKind::kField, "m_CollectionFilter", "[Ljava/lang/String;"},
    {JriMemberKind::kField, "m_LanguageFilter", "[LPellucor/Common/Language;"},
    {JriMemberKind::kField, "m_DateFilter", "Ljava/util/Date;"},
    {JriMemberKind::kField, "m_SearchSubDirs", "Z"},
    {JriMemberKind::kField, "m_SortResults", "Z"},
    {JriMemberKind::kField, "m_StartNumber", "I"},
    {JriMemberKind::kStaticField, "m_Debug", "Z"},
    {JriMemberKind::kMethod, "<init>",
     "(IILjava/lang/String;ZLjava/lang/String;[Ljava/lang/String;[LPellucor/Common/Language;"
     "Ljava/util/Date;ZLjava/lang/String;I)V"},
    {JriMemberKind::kMethod, "<init>",
     "(IILjava/lang/String;ZLjava/lang/String;[Ljava/lang/String;[LPellucor/Common/Language;"
     "Ljava/util/Date;Z)V"},
    {JriMemberKind::kMethod, "<init>", "()V"},
    {JriMemberKind::kMethod, "addQuery", "(Ljava/lang/String;I)V"},
    {JriMemberKind::kMethod, "getCollectionFilter", "(I)Ljava/lang/String;"},
    {JriMemberKind::kMethod, "getDateFilter", "()Ljava/util/Date;"},
    {JriMemberKind::kMethod, "getDateFilterYear", "()I"},
    {JriMemberKind::kMethod, "getDateFilterMonth", "()I"},
    {JriMemberKind::kMethod, "getDateFilterDay", "()I"},
    {JriMemberKind::kMethod, "getDateFilterHours", "()I"},
    {JriMemberKind::kMethod, "getDateFilterMinutes", "()I"},
    {JriMemberKind::kMethod, "getDateFilterSeconds", "()I"},
    {JriMemberKind::kMethod, "getDirectoryFilter", "()Ljava/lang/String;"},
    {JriMemberKind::kMethod, "getFileFilter", "()Ljava/lang/String;"},
    {JriMemberKind::kMethod, "getIncludeSubDirs", "()Z"},
    {JriMemberKind::kMethod, "getLanguageFilter", "(I)LPellucor/Common/Language;"},
    {JriMemberKind::kMethod, "getNumCollectionFilters", "()I"},
    {JriMemberKind::kMethod, "getNumLanguageFilters", "()I"},
    {JriMemberKind::kMethod, "getNumQueryElements", "()I"},
    {JriMemberKind::kMethod, "getQueryRelevance", "(I)I"},
    {JriMemberKind::kMethod, "getQueryString", "(I)Ljava/lang/String;"},
    {JriMemberKind::kMethod, "getResultNumHits", "()I"},
    {JriMemberKind::kMethod, "getResultSortedFlag", "()Z"},
    {JriMemberKind::kMethod, "getResultStartNumber", "()I"},
    {JriMemberKind::kMethod, "setCollectionFilter", "([Ljava/lang/String;)V"},
    {JriMemberKind::kMethod, "setDateFilter", "(Ljava/util/Date;)V"},
    {JriMemberKind::kMethod, "setDirectoryFilter", "(Ljava/lang/String;)V"},
    {JriMemberKind::kMethod, "setFileFilter", "(Ljava/lang/String;)V"},
    {JriMemberKind::kMethod, "setIncludeSubDirs", "(Z)V"},
    {JriMemberKind::kMethod, "setLanguageFilter", "([LPellucor/Common/Language;)V"},
    {JriMemberKind::kMethod, "setResultNumHits", "(I)V"},
    {JriMemberKind::kMethod, "setResultSortedFlag", "(Z)V"},
    {JriMemberKind::kMethod, "setResultStartNumber", "(I)V"},
    {JriMemberKind::kMethod, "showObjectState", "()V"},
    {JriMemberKind::kStaticMethod, "<clinit>", "()V"},
};

// Both binders are shared by every call in the process, while a JriSearchObject lives for one call
// only.
JriClassBinder zxClass("Pellucor/JavaWrappers/ZX/ZX", kZXMembers);
JriClassBinder zxQueryClass("Pellucor/JavaWrappers/ZX/ZXQuery", kZXQueryMembers);

// Answers RunQuery's questions from the Java query and passes hits to the Java receiver. It owns
// none of its references, so it must not outlive the native call that created it.
class JriSearchObject final : public SearchObject {
 public:
  // The function table is reached through env at once, so env must not be null. The native checks
  // self and query before it comes here.
  JriSearchObject(JRIEnv* env, JRIRef self, JRIRef query)
      : env_(env), vm_(*env->functions), self_(self), query_(query) {}

  // Reads the fields directly and calls no Java getter. The two strings come back as wide copies;
  // BuildQuery turns an empty one into a null filter.
  QuerySettings Settings() override {
    QuerySettings settings;
    settings.maxHits = vm_.GetFieldInt(env_, query_, zxQueryClass.Id(kMaxHitsField));
    settings.startNumber = vm_.GetFieldInt(env_, query_, zxQueryClass.Id(kStartNumberField));
    settings.searchSubDirs =
        vm_.GetFieldBoolean(env_, query_, zxQueryClass.Id(kSearchSubDirsField));
    settings.sortResults = vm_.GetFieldBoolean(env_, query_, zxQueryClass.Id(kSortResultsField));
    settings.dirFilter = TextField(kDirFilterField);
    settings.fileFilter = TextField(kFileFilterField);
    return settings;
  }

  std::optional<JavaDate> DateFilter() override {
    const jint year = Int(kGetDateFilterYear);
    // A year of -1 is the query's sign for having no date, and the other five getters are then not
    // called.
    if (year == -1) return std::nullopt;
    // The values stay in Java's counting, years from 1900 and months from 0; DateFilterOf converts
    // them. December 1999 arrives as 99 and 11 and becomes year 19 since 1980 and month 12.
    return JavaDate{year,
                    Int(kGetDateFilterMonth),
                    Int(kGetDateFilterDay),
                    Int(kGetDateFilterHours),
                    Int(kGetDateFilterMinutes),
                    Int(kGetDateFilterSeconds)};
  }

  INT QueryCount() override { return Int(kGetNumQueryElements); }
  // The index runs from 0 to QueryCount() - 1. AddTexts asks for the relevance and then the string
  // of the same index, so both must describe one query element.
  INT QueryRelevance(INT index) override {
    return vm_.CallMethodInt(env_, query_, zxQueryClass.Id(kGetQueryRelevance), index);
  }
  // An empty result is not skipped: CheckText answers E_INVALIDARG for it, which ends the whole
  // query.
  std::u16string QueryString(INT index) override {
    return JavaToWide(env_, vm_.CallMethod(env_, query_, zxQueryClass.Id(kGetQueryString), index));
  }
  INT CollectionCount() override { return Int(kGetNumCollectionFilters); }
  std::u16string Collection(INT index) override {
    return JavaToWide(env_,
                      vm_.CallMethod(env_, query_, zxQueryClass.Id(kGetCollectionFilter), index));
  }
  INT LanguageCount() override { return Int(kGetNumLanguageFilters); }

  // The Language class's getLanguageCode is looked up for each filter.
  HRESULT LanguageCode(INT index, std::string* code) override {
    const JRIRef language =
        vm_.CallMethod(env_, query_, zxQueryClass.Id(kGetLanguageFilter), index);
    // A null filter and a missing code text give different results, and through SearchFailure the
    // result decides which Java exception is raised.
    if (language == 0) return E_OUTOFMEMORY;
    const JRIRef type = vm_.FindClass(env_, kLanguageClass);
    // A missing class leaves the method unbound, and an unbound method leaves the text 0, so all
    // three failures meet in the single E_UNEXPECTED below.
    const JRIMethodID getCode =
        type == 0 ? kJriUnboundId
                  : vm_.GetMethodID(env_, type, "getLanguageCode", "()Ljava/lang/String;");
    const JRIRef text = getCode == kJriUnboundId ? 0 : vm_.CallMethod(env_, language, getCode);
    if (text == 0) return E_UNEXPECTED;
    // Null bytes become an empty code with S_OK; AddLanguages then rejects the empty code with
    // E_UNEXPECTED. It also cuts longer codes to two characters, so "ENG" counts as "EN".
    const char* bytes = vm_.GetStringUTFChars(env_, text);
    *code = bytes == nullptr ? "" : bytes;
    return S_OK;
  }

  // The values must follow the signature in the addHitToResults row: the index, three strings, six
  // date and time numbers, three strings, then score and number. Deliver has already put the date
  // into Java's counting, so year 19 since 1980 arrives here as 99 and month 12 as 11. A language
  // the code table lacks arrives as an empty code.
  void AddHit(const DeliveredHit& hit) override {
    const HitTexts& texts = *hit.texts;
    vm_.CallMethod(env_, self_, zxClass.Id(kAddHitToResults), hit.index, Text(texts.location),
                   Text(texts.title), Text(texts.author), hit.year, hit.month, hit.day, hit.hour,
                   hit.minute, hit.second, vm_.NewStringUTF(env_, hit.languageCode, -1),
                   Text(texts.summary), Text(texts.topics), hit.score, hit.number);
  }

  // Run calls this when fewer than maxHits were taken, or when one more look after exactly maxHits
  // finds nothing. With maxHits 10 and 4 hits it is called; with 10 taken and an eleventh waiting
  // it is not. A search that fails early also counts as having taken fewer.
  void SetHitsExhausted() override { vm_.CallMethod(env_, self_, zxClass.Id(kSetHitsExhausted)); }

  // CollectionWindow calls this in pairs around the library's work in both flavours. Here neither
  // call changes anything; the RNI flavour switches the collector.
  void AllowCollection(bool) override {}

 private:
  // Serves only query methods that take no argument and return an int. Fields and methods share
  // one enum type, so the compiler would accept a field's enumerator here too.
  jint Int(ZXQueryMember method) {
    return vm_.CallMethodInt(env_, query_, zxQueryClass.Id(method));
  }
  std::u16string TextField(ZXQueryMember field) {
    return JavaToWide(env_, vm_.GetField(env_, query_, zxQueryClass.Id(field)));
  }
  // The length goes along as a count of UTF-16 units, so the terminator is not part of the Java
  // string: "abc" passes 3.
  JRIRef Text(const std::u16string& text) {
    return vm_.NewString(env_, text.data(), static_cast<jint>(text.size()));
  }

  JRIEnv* env_;
  const JRIEnvInterface& vm_;
  JRIRef self_;
  JRIRef query_;
};

// A failure without a message passes null rather than an empty text, which keeps the two cases
// apart. The message belongs to the local failure, which lives until JriRaise returns.
void Raise(JRIEnv* env, HRESULT result) {
  const JavaFailure failure = SearchFailure(result);
  JriRaise(env, failure.classPath, failure.hasMessage ? failure.message.c_str() : nullptr);
}

}  // namespace

// On process attach a FALSE from here makes the system refuse to load the library.
extern "C" BOOL DllMain(HMODULE, DWORD reason, void*) {
  return OutsideLibraryModuleEntry(reason);
}

// The first argument is the class path with underscores for slashes, the same spelling that the
// native's and the stub's exported names contain.
JRI_CLASS_EXPORTS(Pellucor_JavaWrappers_ZX_ZX, zxClass)

JRI_CLASS_EXPORTS(Pellucor_JavaWrappers_ZX_ZXQuery, zxQueryClass)

TESSARY_EXPORT jint native_Pellucor_JavaWrappers_ZX_ZX_nativeQuery(JRIEnv* env, JRIRef self,
                                                                   JRIRef query) {
  // A class the VM lacks has raised its exception already.
  if (zxClass.Use(env) == 0 || zxQueryClass.Use(env) == 0) return E_UNEXPECTED;
  // Stands when either reference is null: RunQuery is skipped and the failure branch below raises
  // the exception for it. Both binders come first because the search object takes its identifiers
  // from them.
  HRESULT result = E_INVALIDARG;
  if (self != 0 && query != 0) {
    JriSearchObject object(env, self, query);
    result = RunQuery(object);
  }
  // Only negative results raise. A success other than S_OK, with which Next can end the hits, goes
  // back to Java as a plain number.
  if (FAILED(result)) Raise(env, result);
  return result;
}

// The stub: the operand stack holds the receiver and the query; the int result replaces the
// receiver.
TESSARY_EXPORT JRIStackSlot* Java_Pellucor_JavaWrappers_ZX_ZX_nativeQuery_stub(JRIStackSlot* stack,
                                                                               JRIEnv* env) {
  stack[0] = static_cast<JRIStackSlot>(
      native_Pellucor_JavaWrappers_ZX_ZX_nativeQuery(env, stack[0], stack[1]));
  // Two slots were consumed and one is given back, so the new top lies one past the base: a call
  // whose receiver was in slot 6 returns slot 7.
  return stack + 1;
}
