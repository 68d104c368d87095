#include "search_service.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "api/language_id.h"
#include "bridges/outside_library_link.h"
#include "platform/com_ptr.h"

namespace {

// A hit string that does not fit even the buffer grown to the size the hit asked for.
constexpr HRESULT ZX_E_HIT_TEXT_TOO_LONG = MakeResult(0x8101000E);

// Hit buffers' first capacities, in characters.
constexpr std::uint16_t kLocationCapacity = 512;
constexpr std::uint16_t kTitleCapacity = 128;
constexpr std::uint16_t kAuthorCapacity = 64;
constexpr std::uint16_t kSummaryCapacity = 512;
constexpr std::uint16_t kTopicsCapacity = 256;

// Java dates count years from 1900, the library from 1980.
constexpr INT kJavaYearOf1980 = 80;
constexpr char kNoLanguageCode[] = "XX";
// Only a language code's first two characters count.
constexpr std::size_t kLanguageCodeLength = 2;

struct LanguageCode {
  const char* code;
  INT language;
};

constexpr std::array<LanguageCode, 16> kLanguageCodes{{
    {"EN", LANGUAGE_ENGLISH},
    {"FR", LANGUAGE_FRENCH},
    {"DE", LANGUAGE_GERMAN},
    {"ES", LANGUAGE_SPANISH},
    {"IT", LANGUAGE_ITALIAN},
    {"NL", LANGUAGE_DUTCH},
    {"SV", LANGUAGE_SWEDISH},
    {"DK", LANGUAGE_DANISH},
    {"NO", LANGUAGE_NORWEGIAN},
    {"PO", LANGUAGE_PORTUGUESE},
    {"SU", LANGUAGE_FINNISH},
    {"IN", LANGUAGE_INDONESIAN},
    {"TR", LANGUAGE_TURKISH},
    {"RU", LANGUAGE_RUSSIAN},
    {"GR", LANGUAGE_GREEK},
    {"JA", LANGUAGE_JAPANESE},
}};

// The language of a two-letter code (LANGUAGE_NONE for none), and the code of a language
// (empty for none).
INT LanguageOfCode(const std::string& code) {
  for (const LanguageCode& entry : kLanguageCodes) {
    if (code == entry.code) return entry.language;
  }
  return LANGUAGE_NONE;
}

const char* CodeOfLanguage(std::uint16_t language) {
  for (const LanguageCode& entry : kLanguageCodes) {
    if (entry.language == language) return entry.code;
  }
  return "";
}

using HitGetter = HRESULT (IHVHit::*)(char16_t*, std::uint16_t*);

// One hit string's buffer: it grows once, to exactly what a hit asks for, and keeps that size
// for the following hits.
class HitTextBuffer {
 public:
  explicit HitTextBuffer(std::uint16_t capacity) : characters_(capacity) {}

  HRESULT Fetch(IHVHit& hit, HitGetter getter, std::u16string* text) {
    HRESULT result = Call(hit, getter);
    if (result == HV_S_BUFFER_TOO_SMALL) {
      if (asked_ <= characters_.size()) return ZX_E_HIT_TEXT_TOO_LONG;
      characters_.assign(asked_, u'\0');
      result = Call(hit, getter);
      if (result == HV_S_BUFFER_TOO_SMALL) return ZX_E_HIT_TEXT_TOO_LONG;
    }
    if (FAILED(result)) return result;
    const auto end = std::find(characters_.begin(), characters_.end(), u'\0');
    text->assign(characters_.begin(), end);
    return S_OK;
  }

 private:
  HRESULT Call(IHVHit& hit, HitGetter getter) {
    characters_[0] = u'\0';
    asked_ = static_cast<std::uint16_t>(characters_.size());
    return (hit.*getter)(characters_.data(), &asked_);
  }

  std::vector<char16_t> characters_;
  std::uint16_t asked_ = 0;
};

struct HitBuffers {
  HitTextBuffer location{kLocationCapacity};
  HitTextBuffer title{kTitleCapacity};
  HitTextBuffer author{kAuthorCapacity};
  HitTextBuffer summary{kSummaryCapacity};
  HitTextBuffer topics{kTopicsCapacity};
};

// Lets the VM collect while it lives.
class CollectionWindow {
 public:
  explicit CollectionWindow(SearchObject& object) : object_(object) {
    object_.AllowCollection(true);
  }
  ~CollectionWindow() { object_.AllowCollection(false); }
  CollectionWindow(const CollectionWindow&) = delete;
  CollectionWindow& operator=(const CollectionWindow&) = delete;

 private:
  SearchObject& object_;
};

HVDateFilter DateFilterOf(const JavaDate& date) {
  HVDateFilter filter{};
  filter.seconds = date.seconds;
  filter.minutes = date.minutes;
  filter.hours = date.hours;
  filter.day = date.day;
  filter.month = date.month + 1;
  filter.yearsSince1980 = date.year < kJavaYearOf1980 ? 0 : date.year - kJavaYearOf1980;
  return filter;
}

// A query text or collection name must hold something, and must not start with a zero.
HRESULT CheckText(const std::u16string& text) {
  if (text.empty()) return E_INVALIDARG;
  if (text.front() == u'\0') return E_UNEXPECTED;
  return S_OK;
}

HRESULT AddTexts(SearchObject& object, IHVQuery& query) {
  HRESULT result = S_OK;
  const INT count = object.QueryCount();
  for (INT i = 0; i < count && SUCCEEDED(result); ++i) {
    const INT relevance = object.QueryRelevance(i);
    const std::u16string text = object.QueryString(i);
    result = CheckText(text);
    if (SUCCEEDED(result)) result = query.AddText(text.c_str(), relevance);
  }
  return result;
}

HRESULT AddCollections(SearchObject& object, IHVQuery& query) {
  HRESULT result = S_OK;
  const INT count = object.CollectionCount();
  for (INT i = 0; i < count && SUCCEEDED(result); ++i) {
    const std::u16string name = object.Collection(i);
    result = CheckText(name);
    if (SUCCEEDED(result)) result = query.AddCollection(name.c_str());
  }
  return result;
}

// "XX" stands for no language; a code the table does not know adds no language either.
HRESULT AddLanguages(SearchObject& object, IHVQuery& query) {
  HRESULT result = S_OK;
  const INT count = object.LanguageCount();
  for (INT i = 0; i < count && SUCCEEDED(result); ++i) {
    std::string code;
    result = object.LanguageCode(i, &code);
    if (FAILED(result)) break;
    code = code.substr(0, code.find('\0')).substr(0, kLanguageCodeLength);
    if (code.empty()) {
      result = E_UNEXPECTED;
      break;
    }
    if (code == kNoLanguageCode) continue;
    const INT language = LanguageOfCode(code);
    if (language != LANGUAGE_NONE) result = query.SetLanguage(language);
  }
  return result;
}

HRESULT BuildQuery(SearchObject& object, const QuerySettings& settings,
                   const std::optional<HVDateFilter>& date, IHVQuery& query) {
  const char16_t* dirFilter = settings.dirFilter.empty() ? nullptr : settings.dirFilter.c_str();
  const char16_t* fileFilter = settings.fileFilter.empty() ? nullptr : settings.fileFilter.c_str();
  HRESULT result =
      query.SetOptions(settings.maxHits, settings.startNumber, settings.searchSubDirs, dirFilter,
                       fileFilter, date ? &*date : nullptr, settings.sortResults);
  if (SUCCEEDED(result)) result = AddTexts(object, query);
  if (SUCCEEDED(result)) result = AddCollections(object, query);
  if (SUCCEEDED(result)) result = AddLanguages(object, query);
  return result;
}

HRESULT Execute(IHVQuery& query, ComPtr<IHVSearch>* search, ComPtr<IHVIndexSet>* indexSet,
                ComPtr<IHVHitEnum>* hits) {
  *search = ComPtr<IHVSearch>::Attach(Outside().createSearch());
  *indexSet = ComPtr<IHVIndexSet>::Attach(Outside().createIndexSet());
  if (!*search || !*indexSet) return E_OUTOFMEMORY;
  // The index set stays empty: the query's collections choose what is searched.
  HRESULT result = (*search)->SetIndexSet(indexSet->Get());
  if (SUCCEEDED(result)) result = (*search)->Execute(&query, hits->Out());
  if (SUCCEEDED(result) && !*hits) result = E_POINTER;
  return result;
}

// Takes the hits before the first one wanted and lets them go at once.
HRESULT SkipHits(IHVHitEnum& hits, INT count) {
  for (INT i = 0; i < count; ++i) {
    ComPtr<IHVHit> hit;
    ULONG fetched = 0;
    const HRESULT result = hits.Next(1, hit.Out(), &fetched);
    if (result != S_OK) return result;
  }
  return S_OK;
}

// A value getter's non-negative answers all count as success.
HRESULT Settled(HRESULT result) {
  return FAILED(result) ? result : S_OK;
}

struct HitValues {
  HitTexts texts;
  INT score = 0;
  std::uint16_t language = 0;
  HVDateTime when{};
  INT numbers[2] = {};
};

HRESULT ReadHit(IHVHit& hit, HitBuffers& buffers, HitValues* values) {
  HRESULT result = buffers.location.Fetch(hit, &IHVHit::GetLocation, &values->texts.location);
  if (result == S_OK) result = buffers.title.Fetch(hit, &IHVHit::GetTitle, &values->texts.title);
  if (result == S_OK) result = buffers.author.Fetch(hit, &IHVHit::GetAuthor, &values->texts.author);
  if (result == S_OK)
    result = buffers.summary.Fetch(hit, &IHVHit::GetSummary, &values->texts.summary);
  if (result == S_OK) result = buffers.topics.Fetch(hit, &IHVHit::GetTopics, &values->texts.topics);
  if (result == S_OK) result = Settled(hit.GetScore(&values->score));
  if (result == S_OK) result = Settled(hit.GetLanguage(&values->language));
  if (result == S_OK) result = Settled(hit.GetDateTime(&values->when));
  if (result == S_OK) result = Settled(hit.GetNumbers(&values->numbers[0], &values->numbers[1]));
  return result;
}

void Deliver(SearchObject& object, INT index, const HitValues& values) {
  DeliveredHit hit{};
  hit.index = index;
  hit.texts = &values.texts;
  hit.year = values.when.yearsSince1980 + kJavaYearOf1980;
  hit.month = values.when.month - 1;
  hit.day = values.when.day;
  hit.hour = values.when.hour;
  hit.minute = values.when.minute;
  hit.second = values.when.second;
  hit.languageCode = CodeOfLanguage(values.language);
  hit.score = values.score;
  hit.number = values.numbers[1];
  object.AddHit(hit);
}

// Delivers hits until maxHits were taken or the enumerator ends; a hit without a location uses
// up its number and is not delivered.
HRESULT TakeHits(SearchObject& object, IHVHitEnum& hits, INT maxHits, INT* taken) {
  HitBuffers buffers;
  HRESULT result = S_OK;
  while (*taken < maxHits) {
    ComPtr<IHVHit> hit;
    ULONG fetched = 0;
    result = hits.Next(1, hit.Out(), &fetched);
    if (result != S_OK) break;
    if (!hit) return E_POINTER;
    HitValues values;
    result = ReadHit(*hit, buffers, &values);
    if (result == S_OK && !values.texts.location.empty()) Deliver(object, *taken, values);
    ++*taken;
    if (FAILED(result)) break;
  }
  return result;
}

// When exactly maxHits were taken, one more look tells whether any hit is left.
bool HitsRemain(IHVHitEnum& hits) {
  ComPtr<IHVHit> hit;
  ULONG fetched = 0;
  return hits.Next(1, hit.Out(), &fetched) == S_OK && hit;
}

HRESULT Run(SearchObject& object) {
  const QuerySettings settings = object.Settings();
  std::optional<HVDateFilter> date;
  if (const std::optional<JavaDate> javaDate = object.DateFilter()) date = DateFilterOf(*javaDate);

  ComPtr<IHVQuery> query = ComPtr<IHVQuery>::Attach(Outside().createQuery());
  if (!query) return E_OUTOFMEMORY;
  HRESULT result = BuildQuery(object, settings, date, *query);

  ComPtr<IHVSearch> search;
  ComPtr<IHVIndexSet> indexSet;
  ComPtr<IHVHitEnum> hits;
  INT taken = 0;
  {
    CollectionWindow window(object);
    if (SUCCEEDED(result)) result = Execute(*query, &search, &indexSet, &hits);
    if (SUCCEEDED(result)) result = SkipHits(*hits, settings.startNumber);
  }
  if (result == S_OK && settings.maxHits > 0) {
    result = TakeHits(object, *hits, settings.maxHits, &taken);
  }
  // The extra look is made only when exactly maxHits were taken.
  const bool tookFewer = taken < settings.maxHits;
  const bool noneLeft =
      !tookFewer && hits && settings.maxHits > 0 && SUCCEEDED(result) && !HitsRemain(*hits);
  if (tookFewer || noneLeft) object.SetHitsExhausted();
  CollectionWindow window(object);
  hits.Reset();
  indexSet.Reset();
  search.Reset();
  query.Reset();
  return result;
}

}  // namespace

HRESULT RunQuery(SearchObject& object) {
  try {
    return Run(object);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}
