// The morphology questions that later passes ask about words that are not simply tokens:
// two-word entries, verb particles, linked entries, base forms and inflected forms. None of
// them uses the word cache.
#include <cstdio>
#include <cstring>
#include <vector>

#include "analysis/lexmod_requests.h"
#include "analysis/sentence_analyzer.h"
#include "analysis/word_text.h"

namespace {

// Words are widened to char16_t and sent to lexmod in request objects that belong to the analyzer.
// The answers come back as tag records, or as text that is narrowed again. An analyze request
// opens an enumeration that analyze-next steps through, so the order of requests matters. Several
// words for a caller travel as one tab-separated string bounded by outSize. Return codes are not
// uniform: LookupClasses reports success with 0, the other methods with 1.
constexpr std::size_t kLongestClassWord = 80;
constexpr std::uint16_t kTwoWordOptions = 0x0A01;
constexpr std::uint16_t kOptionsWithLemma = 0x0C05;
constexpr std::uint16_t kOptionsNoText = 0x0C01;
// Requests take buffer sizes in bytes while the arrays are declared in char16_t units, hence the
// pairs of constants: 128 bytes are 64 units, and the last unit is kept for the terminator.
constexpr std::size_t kPhrasalBufferBytes = 128;
constexpr std::size_t kPhrasalBufferChars = kPhrasalBufferBytes / 2;
constexpr std::size_t kLongestParticle = 9;
constexpr std::size_t kLinkedBufferBytes = 128;
constexpr std::size_t kFormBufferBytes = 130;
constexpr std::size_t kFormBufferChars = kFormBufferBytes / 2;
constexpr std::size_t kLongestFormWord = 64;
constexpr std::uint16_t kBaseFormMode = 0x080B;
constexpr int kBaseFormCalls = 4;
constexpr std::size_t kBaseFormCollection = 200;
constexpr std::size_t kPhrasalReadingLimit = 32;

// Leaves out bits 0x40 and 0x80 of the caller's classes: 0x8C0 becomes 0x800. The adjective
// expansion in MakeWordForm can put 0x80 back, because kAllAdjectiveForms is added after this
// mask.
constexpr WordClass kFormClasses{0x1F3F};
constexpr WordClass kAllVerbForms{0x3F};
constexpr WordClass kAllNounForms{0x700};
constexpr WordClass kAllAdjectiveForms{0x880};
constexpr WordClass kInflectedVerbForms =
    WC_VERB_3SG | WC_VERB_ING | WC_VERB_PAST | WC_VERB_PARTICIPLE;
constexpr WordClass3 kNegatedForm = WC3_NEGATED;

// Appends `text` to the NUL-terminated `out` while it fits; false when it did not.
bool Append(char* out, std::size_t outSize, const char* text) {
  const std::size_t used = std::strlen(out);
  const std::size_t n = std::strlen(text);
  // The 1 is for the terminator: with outSize 8, "abc" and a tab already in place (4) and "def" to
  // add (3), 4 + 3 + 1 = 8 still fits. On failure nothing is written, so `out` keeps its earlier,
  // terminated text.
  if (used + n + 1 > outSize) return false;
  std::memcpy(out + used, text, n + 1);
  return true;
}

void RemoveTrailingTab(char* out) {
  const std::size_t n = std::strlen(out);
  if (n > 0 && out[n - 1] == '\t') out[n - 1] = '\0';
}

// All or nothing: a text that does not fit leaves an empty string, not a shortened one.
void SetText(char* out, std::size_t outSize, const char* text) {
  if (outSize == 0) return;
  out[0] = '\0';
  Append(out, outSize, text);
}

bool IsOneOf(const char* text, std::initializer_list<const char*> words) {
  for (const char* w : words) {
    if (std::strcmp(text, w) == 0) return true;
  }
  return false;
}

// The built-in forms of "be", tried in order; null when no row applies.
const char* FormOfBe(const char* text, WordClass f) {
  const auto beForms = {"be", "am", "was", "isn't", "aren't", "wasn't", "weren't"};
  const bool is = std::strcmp(text, "is") == 0;
  if (is && f.Has(WC_VERB_PAST)) return "was";
  if (is && f.Has(WC_VERB_BASE)) return "are";
  // The participle is tested before the -ing form, so a request for both gives "been". "is",
  // "are", "being" and "were" are absent from beForms and get no answer from these two rows.
  if (IsOneOf(text, beForms) && f.Has(WC_VERB_PARTICIPLE)) return "been";
  if (IsOneOf(text, beForms) && f.Has(WC_VERB_ING)) return "being";
  const WordClass earlier = WC_VERB_PARTICIPLE | WC_VERB_ING;
  if (IsOneOf(text, {"be", "am"}) && f.Has(WC_VERB_3SG) && !f.Has(earlier)) return "is";
  // "being" and "are" pass the participle and -ing rows unanswered, so these classes are excluded
  // here by hand; the null result then sends the word on to InflectWord. "are" with WC_VERB_PAST
  // alone gives "were".
  const WordClass before = earlier | WC_VERB_3SG;
  if (std::strcmp(text, "being") == 0 && f.Has(WC_VERB_BASE) && !f.Has(before)) return "be";
  if (std::strcmp(text, "are") == 0 && f.Has(WC_VERB_PAST) && !f.Has(before)) return "were";
  return nullptr;
}

}  // namespace

// Mind the order of the outputs: w2 stands before w1, and w1 is the WordClass3. They are written
// only when 0 is returned. -2 means that the word is too long or a request or tag set failed, 2
// that no wide copy could be had.
int SentenceAnalyzer::LookupClasses(const char* text, WordClass& w0, WordClass2& w2, WordClass3& w1,
                                    std::uint16_t& caseWord) {
  const std::size_t length = strnlen(text, kLongestClassWord);
  // strnlen stops at 80, so 79 characters is the longest word accepted, and an unterminated text
  // is not read further.
  if (length >= kLongestClassWord) return -2;
  auto wide = WidenWord(text, length);
  if (wide == nullptr) return 2;
  LxmTagRecord record{};
  LxmRequest& rq = analyzeRequest;
  PrepareAnalyze(rq, wide.get(), length, kTwoWordOptions, &record);
  if (!LexmodSucceeded(SendRequest(rq, LXM_RQ_ANALYZE))) return -2;
  Reading reading;
  if (!ReadTagSet(record, reading)) return -2;
  // A first reading of this kind is passed over for the next one, and the lookup fails if there is
  // none. The same record is refilled, so caseWord below belongs to the reading whose classes are
  // returned. `small` is never read.
  if (reading.w3.Has(LA_TWO_WORD_KIND)) {
    char16_t small[2] = {};
    LxmRequest& next = analyzeNextRequest;
    PrepareNext(next, &record, small, sizeof small);
    if (!LexmodSucceeded(SendRequest(next, LXM_RQ_ANALYZE_NEXT))) return -2;
    if (!ReadTagSet(record, reading)) return -2;
  }
  DeriveClasses(reading);
  NormalizeClasses(reading);
  w0 = reading.w0;
  w1 = reading.w1;
  w2 = reading.w2;
  caseWord = record.caseWord;
  return 0;
}

// Looks for an entry made of a lemma of token a, the particle at b and, when `words` is 2, the
// token after it: a lemma "look" with "up" is looked up as "look+up". The first joined entry found
// decides. `flags` is written only when 1 is returned.
int SentenceAnalyzer::LookupPhrasal(std::uint16_t a, std::uint16_t b, int words,
                                    std::uint8_t& flags) {
  // Tokens outside the sentence read as blank records.
  const TokenRecord& verb = At(a).Record();
  const TokenRecord& particle = At(b).Record();
  const std::size_t verbLength = std::strlen(verb.text);
  if (verbLength > kLongestClassWord || !particle.wordClass2.Has(WC2_PARTICLE) ||
      std::strlen(particle.text) > kLongestParticle) {
    return 0;
  }
  auto wide = WidenWord(verb.text, verbLength);
  if (wide == nullptr) return 0;
  // Every reading with its lemma is read before the joined text is looked up: a new analysis
  // would end the enumeration of the verb's readings.
  struct VerbReading {
    LxmTagRecord record{};
    std::array<char16_t, kPhrasalBufferChars> lemma{};
  };
  std::vector<VerbReading> readings(1);
  LxmRequest& rq = analyzeRequest;
  PrepareAnalyze(rq, wide.get(), verbLength, kOptionsWithLemma, &readings[0].record,
                 readings[0].lemma.data(), kPhrasalBufferBytes);
  if (!LexmodSucceeded(SendRequest(rq, LXM_RQ_ANALYZE))) return 0;
  // The limit counts the first reading too, so at most 31 further ones are fetched.
  while (readings.size() < kPhrasalReadingLimit) {
    VerbReading further;
    LxmRequest& next = analyzeNextRequest;
    PrepareNext(next, &further.record, further.lemma.data(), kPhrasalBufferBytes);
    if (!LexmodSucceeded(SendRequest(next, LXM_RQ_ANALYZE_NEXT))) break;
    readings.push_back(further);
  }
  const TokenRecord& third = At(b + 1).Record();
  // A third word of more than 9 characters does not fail the lookup; the entry is then sought with
  // the particle alone.
  const bool withThird = words == 2 && std::strlen(third.text) <= kLongestParticle;
  for (VerbReading& reading : readings) {
    // Guarantees that the copy loop below ends after at most 63 units. With '+' and 9 characters
    // twice that makes 63 + 10 + 10 = 83, within the 85 units of `joined`.
    reading.lemma.back() = 0;
    Reading tags;
    if (!ReadTagSet(reading.record, tags) || !tags.w1.Has(WC3_PHRASAL)) continue;
    // lemma, '+', particle, and '+' with the third word: bounded by the lemma buffer and
    // the two short words.
    std::array<char16_t, kPhrasalBufferChars + 2 * (kLongestParticle + 1) + 1> joined{};
    std::size_t n = 0;
    while (reading.lemma[n] != 0) {
      joined[n] = reading.lemma[n];
      ++n;
    }
    joined[n++] = u'+';
    n += WidenInto(joined.data() + n, particle.text);
    if (withThird) {
      joined[n++] = u'+';
      n += WidenInto(joined.data() + n, third.text);
    }
    LxmTagRecord entry{};
    PrepareAnalyze(rq, joined.data(), n, kOptionsNoText, &entry);
    if (!LexmodSucceeded(SendRequest(rq, LXM_RQ_ANALYZE))) continue;
    Reading entryTags;
    if (!ReadTagSet(entry, entryTags)) continue;
    // Keeps the low eight bits of w3: 0x1A3 would give 0xA3.
    flags = static_cast<std::uint8_t>(entryTags.w3.Bits() & 0xFF);
    return 1;
  }
  return 0;
}

// Asks once per reading of the word for a linked entry and joins the answers with tabs. 1 says
// that the word was analyzed, even if `out` stays empty; duplicates are kept.
int SentenceAnalyzer::LinkedEntryList(const char* text, char* out, std::size_t outSize) {
  const std::size_t length = std::strlen(text);
  if (length == 0 || outSize == 0) return 0;
  auto wide = WidenWord(text, length);
  if (wide == nullptr) return 0;
  out[0] = '\0';
  LxmTagRecord record{};
  LxmRequest& rq = linkedRequest;
  PrepareAnalyze(rq, wide.get(), length, kOptionsNoText, &record);
  if (!LexmodSucceeded(SendRequest(rq, LXM_RQ_ANALYZE))) return 0;
  // Set as soon as an entry or its tab does not fit. The readings are still stepped through to the
  // end, but no more text is asked for, so a later, shorter entry cannot slip in after a gap.
  bool full = false;
  for (;;) {
    char16_t linked[kLinkedBufferBytes / 2] = {};
    // The same request object also carries the analyze-next call below, so its linked fields are
    // filled anew in each round.
    rq.linked.record = &record;
    rq.linked.output = linked;
    rq.linked.size = kLinkedBufferBytes;
    if (!full && LexmodSucceeded(SendRequest(rq, LXM_RQ_LINKED_ENTRIES))) {
      linked[kLinkedBufferBytes / 2 - 1] = 0;
      char narrow[kLinkedBufferBytes / 2];
      NarrowWord(narrow, linked);
      full = !Append(out, outSize, narrow) || !Append(out, outSize, "\t");
    }
    PrepareNext(rq, &record);
    if (!LexmodSucceeded(SendRequest(rq, LXM_RQ_ANALYZE_NEXT))) break;
  }
  RemoveTrailingTab(out);
  return 1;
}

// Collects different base forms from up to four lookups, separated by tabs. If none qualifies,
// `out` is untouched and the answer of the last lookup is returned.
int SentenceAnalyzer::BaseFormCandidates(std::uint16_t token, char* out, std::size_t outSize) {
  const char* word = Record(token).text;
  char collection[kBaseFormCollection + kLookupOutputSize + 2] = {};
  bool first = true;
  int answer = 0;
  for (int call = 0; call < kBaseFormCalls; ++call) {
    char result[kLookupOutputSize] = {};
    answer = LexmodLookup(word, kBaseFormMode, first, result);
    if (answer == 0) break;
    result[kLookupOutputSize - 1] = '\0';
    const bool taken = result[0] != '\0' && std::strcmp(result, word) != 0;
    // `first` stays true until a lookup gives something other than the word itself. Such a
    // fruitless start still uses up one of the four calls.
    if (first && !taken) continue;  // the next call starts over
    first = false;
    // Checking the length before adding is enough: from at most 199 characters, an entry with its
    // tab and terminator still fits in the extra kLookupOutputSize + 2 bytes.
    if (!taken || std::strlen(collection) >= kBaseFormCollection) continue;
    char entry[kLookupOutputSize + 1];
    std::snprintf(entry, sizeof entry, "%s\t", result);
    // Whole entries are compared, so the tab on each side matters: with "outrun" collected, a bare
    // search for "run" and its tab would find a false duplicate. The first entry has no tab before
    // it and needs its own test.
    const bool atStart = std::strncmp(collection, entry, std::strlen(entry)) == 0;
    char inner[kLookupOutputSize + 2];
    std::snprintf(inner, sizeof inner, "\t%s", entry);
    if (atStart || std::strstr(collection, inner) != nullptr) continue;
    Append(collection, sizeof collection, entry);
  }
  if (collection[0] == '\0') return answer;
  RemoveTrailingTab(collection);
  SetText(out, outSize, collection);
  return 1;
}

int SentenceAnalyzer::MakeWordForm(const char* text, char* out, std::size_t outSize,
                                   WordClass classes, bool all) {
  if (strnlen(text, kLongestFormWord + 1) > kLongestFormWord) return 0;
  WordClass f = classes & kFormClasses;
  // The entry bits must be in place before the `all` step, which tests them to decide what to
  // expand: 0x1 grows to 0x3F, and 0x100 to 0x700.
  if (f.Has(WC_VERB & kAllVerbForms & ~WC_VERB_ENTRY)) f.Add(WC_VERB_ENTRY);
  if (f.Has(WC_NOUN)) f.Add(WC_NOUN_ENTRY);
  if (all) {
    if (f.Has(WC_VERB_ENTRY)) f.Add(kAllVerbForms);
    if (f.Has(WC_NOUN_ENTRY)) f.Add(kAllNounForms);
    if (f.Has(WC_ADJECTIVE)) f.Add(kAllAdjectiveForms);
  }
  // A hit here ends the work with a single form, even when `all` is set.
  if (const char* be = FormOfBe(text, f)) {
    SetText(out, outSize, be);
    return 1;
  }
  return InflectWord(text, out, outSize, f, all);
}

// Returns 2 when the word cannot be widened and 0 when an inflection fails. After a failed second
// inflection `out` still holds the first form, so 0 does not mean that it is empty.
int SentenceAnalyzer::InflectWord(const char* text, char* out, std::size_t outSize, WordClass f,
                                  bool all) {
  LxmTagSet tags{};
  tags.words[0] = f.Bits();
  if (std::strstr(text, "n't") != nullptr) tags.words[1] = kNegatedForm.Bits();
  auto wide = WidenWord(text, std::strlen(text));
  if (wide == nullptr) return 2;
  char16_t form[kFormBufferChars] = {};
  LxmRequest& rq = mainRequest;
  auto inflect = [&](const char16_t* target) {
    rq.inflect.target = target;
    rq.inflect.sets = &tags;
    rq.inflect.count = 1;
    rq.inflect.output = form;
    rq.inflect.size = kFormBufferBytes;
    rq.inflect.options = 0;
    const bool ok = LexmodSucceeded(SendRequest(rq, LXM_RQ_INFLECT));
    form[kFormBufferChars - 1] = 0;
    return ok;
  };
  auto narrowInto = [&](char* destination, std::size_t size) {
    char narrow[kFormBufferChars];
    NarrowWord(narrow, form);
    SetText(destination, size, narrow);
  };
  if (!inflect(wide.get())) return 0;
  narrowInto(out, outSize);
  int result = 1;
  if (f.Has(kInflectedVerbForms)) {
    // The second inflection starts from the form just made, copied so that the module's
    // target and output never overlap.
    std::array<char16_t, kFormBufferChars> made{};
    std::memcpy(made.data(), form, sizeof form);
    if (inflect(made.data()) && form[0] != 0) {
      narrowInto(out, outSize);
    } else {
      result = 0;
    }
  }
  if (all) {
    for (;;) {
      PrepareNext(rq, nullptr, form, kFormBufferBytes);
      if (!LexmodSucceeded(SendRequest(rq, LXM_RQ_INFLECT_NEXT))) break;
      form[kFormBufferChars - 1] = 0;
      char narrow[kFormBufferChars];
      NarrowWord(narrow, form);
      // Tab and form are measured together, so the list never ends in a lone tab: "walks" and
      // "walked" need 5 + 1 + 6 + 1 = 13 bytes. The first form that does not fit ends the list.
      if (std::strlen(out) + 1 + std::strlen(narrow) + 1 > outSize) break;
      Append(out, outSize, "\t");
      Append(out, outSize, narrow);
    }
  }
  return result;
}
