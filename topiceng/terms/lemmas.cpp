// Lemmas: the lemma test, the rule base's lemma lookup, and the choice of one lemma per token.
// Before the choice a token holds five lemma references, one for each way the word can be
// read (verb, noun, adjective, adverb, other); afterwards its first slot holds the lemma of
// the reading the parser chose.
#include <cstring>
#include <string>

#include "analysis/rule_base.h"
#include "linker_words.h"
#include "server/engine_settings.h"
#include "terms/linker_passes.h"
#include "topiceng_runtime/accent_table.h"

using namespace linking;

namespace {

// Rule-base patterns of a lemma begin with this mark: "=be".
constexpr char kLemmaMark = '=';

// The text a reference names for t: its own text for 0, else the rule base's text.
const char* ReferenceText(TermLinker& linker, Token t, std::uint32_t reference) {
  if (linker.ruleBase != nullptr) return linker.ruleBase->LemmaText(t, reference);
  return reference == 0 ? t->text : nullptr;
}

}  // namespace

bool HasLemma(TermLinker& linker, const char* text, Token t) {
  if (!t.Exists()) return false;
  for (const std::uint32_t reference : t->lemmaRefs) {
    if (reference == kLemmaListEnd) break;
    const char* lemma = ReferenceText(linker, t, reference);
    if (lemma != nullptr && std::strcmp(lemma, text) == 0) return true;
  }
  return false;
}

namespace {

// "=" and the lemma with its first letter in lower case; a text that has the mark already is
// searched as it is.
std::string LemmaKey(const char* lemma) {
  if (lemma[0] == kLemmaMark) return lemma;
  std::string key(1, kLemmaMark);
  key += lemma;
  if (key.size() > 1) key[1] = static_cast<char>(CharToLower(static_cast<std::uint8_t>(key[1])));
  return key;
}

int CompareBytes(const char* a, const char* b) {
  return std::strcmp(a, b);
}

// Halving search of the pattern table from the rule base's first lemma pattern to `upper`.
int FindLemmaPattern(const RuleFile& file, const std::string& key, int upper) {
  int low = file.FirstPattern(static_cast<std::uint8_t>(kLemmaMark));
  int high = upper;
  if (low < 1) return -1;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    const char* text = file.Text(file.Pattern(static_cast<std::uint16_t>(middle)).poolOffset);
    const int order = CompareBytes(text, key.c_str());
    if (order == 0) return middle;
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return -1;
}

}  // namespace

int RuleBaseLemma(TermLinker& linker, Token t) {
  linker.lemmaCopy = {};
  std::size_t copied = 0;
  for (std::size_t slot = 0; slot < kLemmaSlots; ++slot) {
    const std::uint32_t reference = t->lemmaRefs[slot];
    if (slot > 0 && reference == t->lemmaRefs[slot - 1]) continue;
    linker.lemmaCopy[copied++] = reference;
  }
  if (linker.ruleBase == nullptr || !linker.ruleBase->IsOpen()) return -1;
  const RuleFile& file = linker.ruleBase->File();
  const int upper = linker.stringTableEnd != 0 ? linker.stringTableEnd : file.LastPattern();
  for (std::size_t k = 0; k < copied; ++k) {
    std::uint32_t& reference = linker.lemmaCopy[k];
    if ((reference & kLemmaInStringTable) == 0) continue;
    const auto pattern = static_cast<std::uint16_t>(reference & ~kLemmaInStringTable);
    if (pattern == 0 || pattern > file.LastPattern()) continue;
    const int found =
        FindLemmaPattern(file, LemmaKey(file.Text(file.Pattern(pattern).poolOffset)), upper);
    if (found >= 0) {
      reference = 0;
      return found;
    }
  }
  return -1;
}

namespace {

using LemmaRefs = std::array<std::uint32_t, kLemmaSlots>;

// Modes 6 and 7 for other languages: the first lemma the word has.
std::uint32_t FirstLemma(const LemmaRefs& refs) {
  for (const std::uint32_t reference : refs) {
    if (reference == kLemmaListEnd) break;
    if (reference != 0) return reference;
  }
  return 0;
}

constexpr WordClass kParticipleOrIng = WC_VERB_PARTICIPLE | WC_VERB_ING;

// The verb forms that keep the verb lemma: in mode 4 with quoted terms an -ing word does not.
WordClass ParticipleBits(TermLinker& linker) {
  if (linker.Mode() == MODE_QUERY_LIST && linker.Setting(SETTING_QUOTED_TERMS)) {
    return WC_VERB_PARTICIPLE;
  }
  return kParticipleOrIng;
}

std::uint32_t ChosenLemma(TermLinker& linker, Token t) {
  const LemmaRefs& refs = t->lemmaRefs;
  const int mode = linker.Mode();
  const bool english = linker.analyzer.English();
  if (IsWordMode(mode) && !english) return FirstLemma(refs);
  const WordClass lexical = t.Lexical();
  if (t.CanBe(WC_VERB) || (IsWordMode(mode) && lexical.Has(WC_VERB_ENTRY))) {
    return refs[kVerbLemma];
  }
  // "the file was deleted": a participle keeps the verb's lemma, or none.
  if (SentenceTermMode(mode) && lexical.Has(WC_VERB) && lexical.Has(ParticipleBits(linker))) {
    return refs[kVerbLemma];
  }
  // "the opening": a noun read from a verb form keeps no lemma.
  const WordClass verbForms = IsWordMode(mode) ? WC_VERB_PARTICIPLE : kParticipleOrIng;
  if (t.CanBe(WC_NOUN) && lexical.Has(kAnyVerbClass) && lexical.Has(verbForms)) return 0;
  if (t.CanBe(WC_NOUN)) return refs[kNounLemma];
  if (t.CanBe(WC_ADJECTIVE)) return refs[kAdjectiveLemma];
  if (t.CanBe(WC_ADVERB)) return refs[kAdverbLemma];
  return refs[kOtherLemma];
}

}  // namespace

void ChooseLemmas(TermLinker& linker) {
  for (int k = linker.First().Index(); k <= linker.Last().Index(); ++k) {
    Token t = linker.At(k);
    const std::uint32_t chosen = ChosenLemma(linker, t);
    t.Modify([chosen](TokenRecord& r) {
      r.lemmaRefs = {};
      r.lemmaRefs[kChosenLemma] = chosen;
    });
  }
}
