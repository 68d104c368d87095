// The lookup of a word token: the word cache first, then the morphology module, whose
// readings are stored in the cache with their lemma texts and given to the token.
#include <cstring>
#include <string>
#include <vector>

#include "analysis/lexmod_requests.h"
#include "analysis/sentence_analyzer.h"
#include "analysis/word_text.h"

namespace {

constexpr std::uint16_t kAnalyzeOptionsWithLemma = 0x0C05;
constexpr std::uint16_t kUnreadWord = 0x100;
// The request takes the lemma buffer's size in bytes while the array counts char16_t units: 160
// bytes make 80 units, the last of them kept for the terminator.
constexpr std::size_t kLemmaBufferBytes = 160;
constexpr std::size_t kLemmaBufferChars = kLemmaBufferBytes / 2;
constexpr std::size_t kWordBuffer = SentenceAnalyzer::kTokenTextLimit + 2;

std::size_t BoundedLength(const char* text, std::size_t cap) {
  return strnlen(text, cap);
}

// Copies at most size - 1 bytes of `text` and ends the copy.
void CopyBounded(char* destination, std::size_t size, const char* text) {
  // The size must be at least 1, since size - 1 would wrap at zero, and the text must not overlap
  // the destination because memcpy copies it.
  const std::size_t n = BoundedLength(text, size - 1);
  std::memcpy(destination, text, n);
  destination[n] = '\0';
}

bool EndsIn(const char* text, char c) {
  const std::size_t n = std::strlen(text);
  return n > 0 && text[n - 1] == c;
}

// The text without a final 's', into the lemma.
void WithoutFinalS(char* lemma, std::size_t size, const char* text) {
  CopyBounded(lemma, size, text);
  const std::size_t n = std::strlen(lemma);
  if (n > 0 && lemma[n - 1] == 's') lemma[n - 1] = '\0';
}

// The text with a final "ies"-like ending of three characters turned into 'y'.
void WithFinalY(char* lemma, std::size_t size, const char* text) {
  CopyBounded(lemma, size, text);
  const std::size_t n = std::strlen(lemma);
  // Only the final 's' is tested, not the two characters before it: "parties" has n = 7, gets 'y'
  // at index 4 and ends at 5, giving "party". A text without the final 's' stays copied whole.
  if (n >= 3 && lemma[n - 1] == 's') {
    lemma[n - 3] = 'y';
    lemma[n - 2] = '\0';
  }
}

}  // namespace

// Rebuilds the lemma from the token's own text when the reading's prefix value and the length
// difference d call for it; otherwise the lemma stays as the morphology module gave it. With value
// 14, "buildings" and the lemma "build" give d = 4, so the lemma becomes "building"; for
// "building" itself d is 3 and "build" stays.
void SentenceAnalyzer::AdjustLemma(char* lemma, std::size_t lemmaSize, std::uint16_t token,
                                   const LxmTagRecord& reading) const {
  const char* word = (*tokens.records)[token].text;
  if (std::strcmp(lemma, word) == 0) return;
  constexpr std::uint16_t kPrefixValueMask = 0x0FFF;
  const int v = reading.prefixWord & kPrefixValueMask;
  // The difference is held in 16 unsigned bits, so a lemma longer than the word gives a large d
  // that passes the greater-than tests: lengths 4 and 5 give 65535.
  const auto d = static_cast<std::uint16_t>(std::strlen(word) - std::strlen(lemma));
  const bool endsG = EndsIn(word, 'g');
  switch (v) {
    case 14:
    case 15:
    case 17:
    case 18:
    case 20:
    case 22:
      if (d > 3) WithoutFinalS(lemma, lemmaSize, word);
      break;
    case 16:
      if (d > 3 && !endsG) WithoutFinalS(lemma, lemmaSize, word);
      break;
    case 19:
      if (d > 2 && !endsG) WithoutFinalS(lemma, lemmaSize, word);
      break;
    case 21:
      if (d > 1 && !endsG) WithoutFinalS(lemma, lemmaSize, word);
      break;
    case 24:
    case 30:
    case 31:
    case 37:
    case 55:
    case 57:
      if (d > 2) CopyBounded(lemma, lemmaSize, word);
      break;
    case 25:
    case 33:
    case 34:
      if (d > 2) WithFinalY(lemma, lemmaSize, word);
      break;
    case 35:
      if (d == 3 || d == 5) WithFinalY(lemma, lemmaSize, word);
      break;
    case 26:
    case 36:
    case 39:
      if (EndsIn(word, 'e')) CopyBounded(lemma, lemmaSize, word);
      break;
    case 32:
    case 58:
      if (d > 1 && !EndsIn(word, 'y')) CopyBounded(lemma, lemmaSize, word);
      break;
    case 41: {
      const std::size_t n = std::strlen(word);
      if (EndsIn(word, 't')) {
        CopyBounded(lemma, lemmaSize, word);
      } else if (n >= 2 && word[n - 2] == 't' && word[n - 1] == 's') {
        WithoutFinalS(lemma, lemmaSize, word);
      }
      break;
    }
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
      if (d > 1) WithoutFinalS(lemma, lemmaSize, word);
      break;
    case 59:
      if (d > 3) CopyBounded(lemma, lemmaSize, word);
      break;
    default:
      break;
  }
}

// Returns what ApplyAnalyses makes of the readings, 2 when the word cannot be widened and -4 when
// the record store is full. The position that CacheFind reports for a missing word is where
// CacheInsert puts it, so the index must not change between the two calls.
std::int16_t SentenceAnalyzer::LookupToken(const char* text, std::uint16_t token,
                                           std::uint16_t length, int endingType) {
  TokenRecord& t = Record(token);
  std::uint16_t position = 0;
  const std::uint16_t slot = CacheFind(text, position);
  if (slot != 0) {
    WordCacheEntry& entry = cacheEntries[cacheIndex[slot]];
    // The count stops at its limit instead of wrapping, which would make a frequent word look
    // little used to the eviction.
    if (entry.useCount < kCacheUseLimit) ++entry.useCount;
    t.cacheIndex = cacheIndex[slot];
    return ApplyAnalyses(token, entry.firstRecord, endingType);
  }
  // Zero means that the token has no cache entry, and it stays so if the insertion finds no free
  // one.
  t.cacheIndex = 0;
  const bool english = English();
  const std::string request =
      english ? WithoutEnding(text, endingType) : std::string(text, strnlen(text, kWordBuffer - 1));
  const auto requestLength = static_cast<std::uint16_t>(request.size());

  // One record beyond the current one must be free, because LookupFurtherReadings asks for the
  // next reading straight into it.
  if (storeCount + 1 >= kCacheLimit) {
    if (english) ApplyAnalyses(token, -1, endingType);
    return -4;
  }
  auto wide = WidenWord(request.c_str(), requestLength);
  if (wide == nullptr) return 2;
  // The record is filled before it is counted. If the request fails, storeCount has not moved and
  // LookupUnknown builds its own record in the same place.
  const std::uint16_t first = storeCount;
  AnalysisRecord& record = cacheStore[first];
  record.lemmaKind = LEMMA_POOL_TEXT;
  char16_t lemmaBuffer[kLemmaBufferChars] = {};
  LxmRequest& rq = mainRequest;
  PrepareAnalyze(rq, wide.get(), requestLength, kAnalyzeOptionsWithLemma, &record.tag, lemmaBuffer,
                 kLemmaBufferBytes, kUnreadWord);
  const bool found = LexmodSucceeded(SendRequest(rq, LXM_RQ_ANALYZE));
  wide.reset();
  lemmaBuffer[kLemmaBufferChars - 1] = 0;
  char* lemma = reinterpret_cast<char*>(lemmaBuffer);
  NarrowWord(lemma, lemmaBuffer);

  if (!found) return LookupUnknown(token, request.c_str(), requestLength, endingType);

  // CacheInsert takes the entry at the head of the free list, so the first record is set before
  // the call; afterwards freeHead names another entry. With the list empty nothing is written
  // here.
  if (freeHead <= kCacheLastEntry) cacheEntries[freeHead].firstRecord = first;
  // The key keeps the ending; it is the token's text except for the stem of a contraction, and
  // a French or Portuguese word whose clitic was cut ends before the token's length.
  CacheInsert(text, token, static_cast<std::uint16_t>(strnlen(text, length)), position);
  if (english && endingType != ENDING_NONE) {
    AdjustLemma(lemma, kLemmaBufferBytes, token, record.tag);
  }
  record.lemmaRef = AddLemmaText(lemma, token);
  return LookupFurtherReadings(token, first, endingType, lemma);
}

// Each pass first counts the reading already stored, then requests the next into the record behind
// it. With first = 10 and two readings, records 10 and 11 are used, the failed third request
// leaves record 12 uncounted and storeCount ends at 12.
std::int16_t SentenceAnalyzer::LookupFurtherReadings(std::uint16_t token, std::uint16_t first,
                                                     int endingType, const char* firstLemma) {
  const bool english = English();
  std::vector<std::string> lemmas{firstLemma};
  char16_t lemmaBuffer[kLemmaBufferChars] = {};
  while (storeCount + 1 < kCacheLimit) {
    ++storeCount;
    AnalysisRecord& record = cacheStore[storeCount];
    record.lemmaKind = LEMMA_POOL_TEXT;
    record.lemmaRef = 0;
    lemmaBuffer[0] = 0;
    LxmRequest& rq = mainRequest;
    PrepareNext(rq, &record.tag, lemmaBuffer, kLemmaBufferBytes);
    if (!LexmodSucceeded(SendRequest(rq, LXM_RQ_ANALYZE_NEXT))) {
      return ApplyAnalyses(token, first, endingType);
    }
    lemmaBuffer[kLemmaBufferChars - 1] = 0;
    char* lemma = reinterpret_cast<char*>(lemmaBuffer);
    NarrowWord(lemma, lemmaBuffer);
    if (english) AdjustLemma(lemma, kLemmaBufferBytes, token, record.tag);
    bool shared = false;
    // Entry k of the list belongs to record first + k, so a shared lemma is appended too. The
    // texts are compared after adjustment, and an equal one reuses the earlier reference instead
    // of taking pool space again.
    for (std::size_t k = 0; k < lemmas.size(); ++k) {
      if (lemmas[k] != lemma) continue;
      const AnalysisRecord& earlier = cacheStore[first + k];
      record.lemmaKind = earlier.lemmaKind;
      record.lemmaRef = earlier.lemmaRef;
      shared = true;
      break;
    }
    if (!shared) record.lemmaRef = AddLemmaText(lemma, token);
    lemmas.emplace_back(lemma);
    // The previous reading is marked as continued only once this one has arrived, so the last
    // reading of a word stays without the mark.
    cacheStore[storeCount - 1].tag.caseWord |= kRecordContinues;
  }
  // The reading just stored took the last record: the count passes it, so that the record
  // stays the word's and the next maintenance empties the full store.
  storeCount = kCacheLimit;
  if (english) ApplyAnalyses(token, -1, endingType);
  return -4;
}

// The key here is the request, which for an English word has lost its ending, while LookupToken
// searched with the ending. The word may therefore already be cached, and both branches search
// again before inserting.
std::int16_t SentenceAnalyzer::LookupUnknown(std::uint16_t token, const char* request,
                                             std::uint16_t requestLength, int endingType) {
  TokenRecord& t = Record(token);
  t.wordFlags.Add(WF_LOOKUP_FAILED);
  const std::int16_t r = ApplyAnalyses(token, -1, endingType);
  std::uint16_t position = 0;
  if (r == 4 && t.caseClass != CASE_MIXED) {
    if (CacheFind(request, position) == 0) {
      MakeEngineRecord(token, kResultCompound);
      CacheInsert(request, token, requestLength, position);
      const std::uint32_t lemma = AddLemmaText(request, token);
      AnalysisRecord& record = cacheStore[storeCount];
      record.lemmaRef = lemma;
      SetLemmaRefs(lemma, record.lemmaKind, token, t.wordClass);
      ++storeCount;
      cacheStore[storeCount].lemmaKind = LEMMA_POOL_TEXT;
    }
    return 4;
  }
  const int mode = Mode();
  if (mode == 5 || mode < 0 || mode > 7) return r;
  t.cacheIndex = 0;
  const std::uint16_t slot = CacheFind(request, position);
  if (slot != 0) {
    t.cacheIndex = cacheIndex[slot];
    return 0;
  }
  if (storeCount + 1 >= kCacheLimit) return -4;
  MakeEngineRecord(token, kResultUnknown);
  CacheInsert(request, token, requestLength, position);
  char lemmaText[kWordBuffer];
  CopyBounded(lemmaText, sizeof lemmaText, request);
  // Only the copy that becomes the lemma is trimmed; the cache key was inserted from the untrimmed
  // request.
  TrimPlural(lemmaText);
  const std::uint32_t lemma = AddLemmaText(lemmaText, token);
  AnalysisRecord& record = cacheStore[storeCount];
  record.lemmaRef = lemma;
  SetLemmaRefs(lemma, record.lemmaKind, token, t.wordClass);
  ++storeCount;
  return 0;
}

// Fills the record at storeCount without counting it: the caller must insert the word next, while
// freeHead still names the entry prepared here, and then advance storeCount.
void SentenceAnalyzer::MakeEngineRecord(std::uint16_t token, std::uint16_t resultValue) {
  if (freeHead <= kCacheLastEntry) cacheEntries[freeHead].firstRecord = storeCount;
  AnalysisRecord& record = cacheStore[storeCount];
  // The failed request was given this same tag to fill, so it is cleared before the engine's own
  // values go in.
  record.tag = LxmTagRecord{};
  record.tag.caseWord = Record(token).caseClass;
  record.tag.resultValue = resultValue;
  record.lemmaKind = LEMMA_POOL_TEXT;
  record.lemmaRef = 0;
}
