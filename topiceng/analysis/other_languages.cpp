// The readings of a token in French, German, Dutch, Spanish, Italian and Portuguese: each
// reading gives one lemma and adds the classes its tags map to; the token is then a noun.
#include <array>
#include <initializer_list>
#include <utility>

#include "analysis/lexmod_requests.h"
#include "analysis/sentence_analyzer.h"
#include "api/topic_engine.h"

namespace {

// One source of a class bit: bit `bit` of tag word `word`, counted only when bit `with` of
// word 0 is set as well (-1: unconditioned).
struct TagBit {
  // A row {1, 15, 3} reads: bit 15 of tag word 1, provided that bit 3 of word 0 is set. A row of
  // two numbers has no such condition.
  std::uint8_t word;
  std::uint8_t bit;
  // Signed, so that -1 can stand for no condition; 0 is a real bit number and is used as one in
  // the Dutch and Spanish rows.
  std::int8_t with = -1;
};

struct ClassMapping {
  std::uint32_t classBit;
  std::initializer_list<TagBit> sources;
};

// The shift binds tighter than the '&', so this tests a single bit. Neither index is checked; the
// tables go up to word 3 and bit 31.
bool Bit(const LxmTagSet& tags, int word, int bit) {
  return (tags.words[word] >> bit & 1u) != 0;
}

// One source whose condition holds is enough. A source that fails its condition is skipped and
// does not rule out the later ones.
bool AnyOf(const LxmTagSet& tags, std::initializer_list<TagBit> sources) {
  for (const TagBit& s : sources) {
    if (!Bit(tags, s.word, s.bit)) continue;
    if (s.with >= 0 && !Bit(tags, 0, s.with)) continue;
    return true;
  }
  return false;
}

// A class bit of the lexicon's class word that word_class.h leaves unnamed: the lexicon's own
// mark (an English comparative or quantifier), which the other languages' tags also give.
constexpr WordClass kLexicalMark{0x80};

// A class bit and the bit of tag word 0 that gives it.
struct PlainSource {
  WordClass classBit;
  int tagBit;
};

// Each table against its bits as plain numbers: a name that stands for another bit
// fails here.
template <std::size_t N>
constexpr bool SameBits(const std::array<PlainSource, N>& table,
                        std::initializer_list<std::pair<std::uint32_t, int>> bits) {
  // Rows are compared by position, so a row that is added or moved in a table must be added or
  // moved in its static_assert as well, or the build stops.
  if (bits.size() != N) return false;
  std::size_t i = 0;
  for (const auto& [bit, tag] : bits) {
    if (table[i].classBit.Bits() != bit || table[i].tagBit != tag) return false;
    ++i;
  }
  return true;
}

// Rows are independent and their classes add up: with the German table, word 0 = 0x401 has bits 0
// and 10 set and gives 0x1 | 0x800 = 0x801.
WordClass PlainClasses(const LxmTagSet& t, const auto& table) {
  WordClass c;
  for (const PlainSource& source : table) {
    if (Bit(t, 0, source.tagBit)) c.Add(source.classBit);
  }
  return c;
}

// Also the base of the Dutch mapping. Participle and modal are on bits 6 and 5 here but on 5 and 6
// in kRomanceCommon, so word 0 = 0x40 is a participle in German and a modal in Spanish or Italian.
constexpr std::array<PlainSource, 10> kGermanPlain = {{{WC_VERB_ENTRY, 0},
                                                       {WC_VERB_BASE, 1},
                                                       {WC_VERB_3SG, 2},
                                                       {WC_VERB_ING, 3},
                                                       {WC_VERB_PAST, 4},
                                                       {WC_VERB_PARTICIPLE, 6},
                                                       {WC_MODAL, 5},
                                                       {kLexicalMark, 7},
                                                       {WC_NOUN_ENTRY, 9},
                                                       {WC_ADJECTIVE, 10}}};
static_assert(SameBits(kGermanPlain, {{0x1, 0},
                                      {0x2, 1},
                                      {0x4, 2},
                                      {0x8, 3},
                                      {0x10, 4},
                                      {0x20, 6},
                                      {0x40, 5},
                                      {0x80, 7},
                                      {0x100, 9},
                                      {0x800, 10}}));
// Has no row for WC_NOUN_ENTRY because Spanish and Italian give it on different bits; MapRomance
// adds it.
constexpr std::array<PlainSource, 9> kRomanceCommon = {{{WC_VERB_ENTRY, 0},
                                                        {WC_VERB_BASE, 1},
                                                        {WC_VERB_3SG, 2},
                                                        {WC_VERB_ING, 3},
                                                        {WC_VERB_PAST, 4},
                                                        {WC_VERB_PARTICIPLE, 5},
                                                        {WC_MODAL, 6},
                                                        {kLexicalMark, 7},
                                                        {WC_ADJECTIVE, 9}}};
static_assert(SameBits(kRomanceCommon, {{0x1, 0},
                                        {0x2, 1},
                                        {0x4, 2},
                                        {0x8, 3},
                                        {0x10, 4},
                                        {0x20, 5},
                                        {0x40, 6},
                                        {0x80, 7},
                                        {0x800, 9}}));
// WC_VERB_ENTRY is missing on purpose of the mapping: it depends on several bits at once and is
// decided in MapFrench.
constexpr std::array<PlainSource, 9> kFrenchPlain = {{{WC_VERB_BASE, 4},
                                                      {WC_VERB_3SG, 5},
                                                      {WC_VERB_ING, 6},
                                                      {WC_VERB_PAST, 7},
                                                      {WC_VERB_PARTICIPLE, 8},
                                                      {WC_MODAL, 9},
                                                      {kLexicalMark, 10},
                                                      {WC_NOUN_ENTRY, 11},
                                                      {WC_ADJECTIVE, 12}}};
static_assert(SameBits(kFrenchPlain, {{0x2, 4},
                                      {0x4, 5},
                                      {0x8, 6},
                                      {0x10, 7},
                                      {0x20, 8},
                                      {0x40, 9},
                                      {0x80, 10},
                                      {0x100, 11},
                                      {0x800, 12}}));
constexpr std::array<PlainSource, 10> kPortuguesePlain = {{{WC_VERB_ENTRY, 0},
                                                           {WC_VERB_BASE, 4},
                                                           {WC_VERB_3SG, 5},
                                                           {WC_VERB_ING, 6},
                                                           {WC_VERB_PAST, 15},
                                                           {WC_VERB_PARTICIPLE, 9},
                                                           {WC_MODAL, 16},
                                                           {kLexicalMark, 10},
                                                           {WC_NOUN_ENTRY, 14},
                                                           {WC_ADJECTIVE, 12}}};
static_assert(SameBits(kPortuguesePlain, {{0x1, 0},
                                          {0x2, 4},
                                          {0x4, 5},
                                          {0x8, 6},
                                          {0x10, 15},
                                          {0x20, 9},
                                          {0x40, 16},
                                          {0x80, 10},
                                          {0x100, 14},
                                          {0x800, 12}}));

WordClass MapGerman(const LxmTagSet& t) {
  WordClass c = PlainClasses(t, kGermanPlain);
  // Bit 3 of word 0 counts twice: it gives WC_VERB_ING through the table and the singular noun
  // here.
  if (AnyOf(t, {{0, 3}, {0, 11}, {0, 15}, {0, 16}, {0, 17}, {3, 0}})) c.Add(WC_NOUN_SINGULAR);
  return c;
}

WordClass MapDutch(const LxmTagSet& t) {
  WordClass c = MapGerman(t);
  // The plain classes are shared with German but the singular is not, so the German result is
  // dropped and decided again. Word 0 = 0x8 alone is a singular noun in German, while in Dutch it
  // also needs bit 15 of word 1, 13 of word 2 or 31 of word 3.
  c.Remove(WC_NOUN_SINGULAR);
  if (AnyOf(t, {{0, 11}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {1, 15, 3}, {2, 13, 3}, {3, 31, 3}})) {
    c.Add(WC_NOUN_SINGULAR);
  }
  return c;
}

WordClass MapRomance(const LxmTagSet& t, bool spanish) {
  WordClass c = PlainClasses(t, kRomanceCommon);
  if (Bit(t, 0, spanish ? 10 : 8)) c.Add(WC_NOUN_ENTRY);
  // Some tag bits appear twice, such as bit 20 of word 1, because either of two bits in word 0 may
  // accompany them. Italian gets no WC_NOUN_SINGULAR from this function.
  if (spanish && AnyOf(t, {{1, 7},
                           {2, 7, 0},
                           {1, 20, 1},
                           {1, 21, 1},
                           {1, 22, 1},
                           {1, 14, 2},
                           {1, 15, 2},
                           {1, 17, 2},
                           {1, 20, 2},
                           {1, 21, 2},
                           {1, 24, 2},
                           {2, 20, 2},
                           {1, 19, 3},
                           {1, 26, 3}})) {
    c.Add(WC_NOUN_SINGULAR);
  }
  return c;
}

WordClass MapFrench(const LxmTagSet& t) {
  WordClass c;
  // Bits 1, 2 and 16 rule out the verb entry and give the plural noun below instead: word 0 = 0x1
  // gives WC_VERB_ENTRY, 0x3 gives WC_NOUN_PLURAL without it.
  if (Bit(t, 0, 0) && !Bit(t, 0, 1) && !Bit(t, 0, 2) && !Bit(t, 0, 16)) c.Add(WC_VERB_ENTRY);
  c.Add(PlainClasses(t, kFrenchPlain));
  if (Bit(t, 0, 1) || Bit(t, 0, 2) || Bit(t, 0, 16)) c.Add(WC_NOUN_PLURAL);
  if (Bit(t, 1, 15) || Bit(t, 3, 17)) c.Add(WC_NOUN_SINGULAR);
  return c;
}

WordClass MapPortuguese(const LxmTagSet& t) {
  return PlainClasses(t, kPortuguesePlain);
}

constexpr std::uint32_t kPatternReference = 0x800000;
constexpr std::uint32_t kNoMoreLemmas = 0xFFFF;
constexpr WordClass kFunctionWordClasses{0xFF0};
constexpr WordClass3 kFrenchEarlyIntransitive = WC3_INTRANSITIVE;
constexpr std::uint16_t kFrenchEarlyTokens = 5;

}  // namespace

// Replaces both class words, so classes gathered earlier in chosenClass are lost. wordClass3,
// adviceFlags and the lemma references are left alone.
void SentenceAnalyzer::SetNounDefault(std::uint16_t token) {
  TokenRecord& t = Record(token);
  t.wordClass = WC_NOUN;
  t.chosenClass = WC_NOUN;
  t.phraseBits = PB_SINGLE_NP;
}

// Handles one tag set of a cached record: it takes the next lemma slot and adds the mapped classes
// to chosenClass. lemmaSlotsFilled carries the position from call to call and must be reset for
// each token, as ApplyAnalysesOther does.
void SentenceAnalyzer::MapTags(std::uint16_t token, const LxmTagSet& tags,
                               const AnalysisRecord& record) {
  TokenRecord& t = Record(token);
  const std::size_t slot = lemmaSlotsFilled;
  // With the slots used up the tag set is dropped altogether, its classes included.
  if (slot >= kLemmaSlots) return;
  ++lemmaSlotsFilled;
  std::uint32_t reference = record.lemmaRef;
  // Marks the reference as a pattern: 0x1234 is stored as 0x801234. A record with several tag sets
  // stores the same reference once for each of them.
  if (record.lemmaKind == LEMMA_PATTERN) reference += kPatternReference;
  t.lemmaRefs[slot] = reference;
  WordClass c;
  switch (Language()) {
    case TOPIC_LANGUAGE_FRENCH:
      c = MapFrench(tags);
      // All three tag bits are needed besides the verb entry, and the token index may be at most
      // 5. The mark is assigned, not added, so it replaces what wordClass3 held; it outlasts the
      // noun default at the end.
      if (c.Has(WC_VERB_ENTRY) && Bit(tags, 2, 15) && Bit(tags, 1, 10) && Bit(tags, 1, 5) &&
          token <= kFrenchEarlyTokens) {
        t.wordClass3 = kFrenchEarlyIntransitive;
      }
      break;
    case TOPIC_LANGUAGE_GERMAN:
      c = MapGerman(tags);
      break;
    case TOPIC_LANGUAGE_DUTCH:
      c = MapDutch(tags);
      break;
    case TOPIC_LANGUAGE_SPANISH:
      c = MapRomance(tags, true);
      break;
    case TOPIC_LANGUAGE_ITALIAN:
      c = MapRomance(tags, false);
      break;
    case TOPIC_LANGUAGE_PORTUGUESE:
      c = MapPortuguese(tags);
      break;
    // Any other language still uses up a slot with its lemma but gains no classes.
    default:
      break;
  }
  t.chosenClass.Add(c);
}

// `first` is the index of the word's first record in cacheStore. Returns -1 when it is out of
// range, 1 when the first record gives no tags, and 0 otherwise. On 1 the token gets neither the
// noun default nor an end mark for its lemmas.
std::int16_t SentenceAnalyzer::ApplyAnalysesOther(std::uint16_t token, int first) {
  TokenRecord& t = Record(token);
  // Index 0 counts as no entry, while kCacheLastEntry itself is valid, as in the loop below.
  if (first <= 0 || first > kCacheLastEntry) {
    SetNounDefault(token);
    return -1;
  }
  const AnalysisRecord& head = cacheStore[static_cast<std::size_t>(first)];
  // The word was unknown when it was first met: it is classed as it was then.
  if (IsEngineMade(head)) {
    // Must come before SetLemmaRefs, which is given the wordClass set here.
    SetNounDefault(token);
    SetLemmaRefs(head.lemmaRef, head.lemmaKind, token, t.wordClass);
    return 0;
  }
  lemmaSlotsFilled = 0;
  // The records of one word lie next to each other, and kRecordContinues in a record says that
  // another follows. The upper bound ends the walk at the end of the cache even if the last record
  // has that bit.
  for (auto i = static_cast<std::size_t>(first); i <= kCacheLastEntry; ++i) {
    const AnalysisRecord& record = cacheStore[i];
    LxmTagSet tags{};
    LxmRequest& rq = entryTagsRequest;
    rq.entryTags.record = &record.tag;
    rq.entryTags.tags = &tags;
    std::uint16_t status = SendRequest(rq, LXM_RQ_ENTRY_TAGS);
    // Only a failure on the first record gives up; a later record without tags is passed over.
    if (!LexmodSucceeded(status) && i == static_cast<std::size_t>(first)) return 1;
    while (LexmodSucceeded(status)) {
      // The set has to be used before the next request, which overwrites `tags`.
      MapTags(token, tags, record);
      // The next request's only field, the tag set out, stands where the first one has the
      // record: lexmod would write the set over the cached record.
      rq.aux.first = &tags;
      status = SendRequest(rq, LXM_RQ_ENTRY_TAGS_NEXT);
    }
    if ((record.tag.caseWord & kRecordContinues) == 0) break;
  }
  // The end mark needs a free slot. When all kLemmaSlots are taken there is none, so a reader of
  // lemmaRefs must also stop at the slot count.
  if (lemmaSlotsFilled < kLemmaSlots) t.lemmaRefs[lemmaSlotsFilled] = kNoMoreLemmas;
  // Has to run before the noun default, which overwrites chosenClass. The mask 0xFF0 covers bits 4
  // to 11, so it takes in past and participle, noun entry and adjective as well as the modal.
  if (t.chosenClass.Has(kFunctionWordClasses)) t.adviceFlags.Add(AF_FUNCTION_WORD);
  // The mapped classes stay in chosenClass only for a token marked INSERTED. For the others they
  // have done their work by now, through the flag above and the French mark in wordClass3.
  if (!t.wordClass.Has(INSERTED)) SetNounDefault(token);
  return 0;
}
