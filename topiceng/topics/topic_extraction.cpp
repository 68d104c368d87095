// The topic candidates of one sentence: whether the sentence gives any, the preparation of its
// marks, and the walk that hands every head to the candidate builder.
#include "extraction_words.h"
#include "server/mode_record.h"
#include "terms/linker_passes.h"
#include "terms/term_checks.h"
#include "terms/term_linker.h"

using namespace extraction;

namespace {

// The walk over the sentence passes over the inner parts of joined words: their last part
// stands for them.
bool SkippedByWalk(Token t) {
  return InnerJoinedPart(t);
}

// A region body without its heading: in the query modes such a sentence gives no terms.
bool RegionBodyStart(Token t) {
  return t.Has(MK_REGION_1) && !t.Has(MK_REGION_HEAD);
}

bool EveryWordUnderlined(TopicBuilder& b) {
  for (Token t = b.First(); t.InSentence(); t = t.After()) {
    if (!t.Has(MK_UNDERLINE)) return false;
  }
  return true;
}

// "New York Stock Exchange": adjacent words that the rule base marks as one term become one
// joined word.
void JoinAdviceRuns(TopicBuilder& b) {
  auto joins = [](Token t) { return t.Has(AF_JOIN_RUN) && !JoinedPart(t); };
  for (Token t = b.First(); t.Exists(); t = t.After()) {
    if (!joins(t)) continue;
    Token end = t;
    while (joins(end.After())) end = end.After();
    if (Above(end, t)) MergeJoinedParts(*b.linker, t, end);
    t = end;
  }
}

// Two tokens of one advice entry give one compound head: the later one loses the mark.
void DropRepeatedCompoundMarks(TopicBuilder& b) {
  for (Token t = b.First().After(); t.Exists(); t = t.After()) {
    const std::uint8_t entry = t->adviceIndex;
    if (t.Has(AF_COMPOUND) && entry != kNoAdvice && entry == t.Before()->adviceIndex) {
      t.Remove(AF_COMPOUND);
    }
  }
}

// With verb terms, the verb groups of the clause items that make terms are not topic heads.
void MarkVerbItemsUsed(TopicBuilder& b) {
  for (int k = 0; k < b.linker->ItemCount(); ++k) {
    Token verb = b.At(b.linker->Item(k).verb);
    if (!verb.InSentence() || Below(verb, b.First()) || !b.VerbTest(verb)) continue;
    for (Token x = verb; x.Has(PB_VG); x = x.After()) {
      x.Add(WF_HEAD_USED);
      if (x.Has(PB_VG_END)) break;
    }
  }
}

// A word the rule base names a term becomes a noun phrase of one noun.
void MakeOneWordPhrase(Token t) {
  if (!t.Has(AF_TERM)) return;
  t.Force(WC_NOUN);
  t.Modify([](TokenRecord& r) {
    r.wordClass.Force(WC_NOUN);
    r.phraseBits.Add(PB_SINGLE_NP | PB_NP_HEAD);
  });
}

bool LanguageWithStopWords(int language) {
  return language >= TOPIC_LANGUAGE_FRENCH && language <= TOPIC_LANGUAGE_SPANISH;
}

// The nearest noun-phrase head at or before p, not before the sentence's first token.
Token HeadAtOrBefore(TopicBuilder& b, Token p) {
  for (Token x = p; x.Exists() && !Below(x, b.First()); x = x.Before()) {
    if (x.Has(PB_NP_HEAD)) return x;
  }
  return b.At(0);
}

}  // namespace

int TopicBuilder::ExtractTopics() {
  if (!AdmitSentence()) return 0;
  if (IsSentenceTreeMode(Mode()) && Setting(SETTING_QUOTED_TERMS)) {
    const int status = QuotedRuns();
    if (status != 0) return status;
  }
  LinkRelativeTerms();
  for (Token t = First(); t.Exists(); t = t.After()) {
    if (SkippedByWalk(t)) continue;
    int status = 0;
    if (t.Has(MK_HIDDEN)) {
      // A word of a region that the markup keeps whole is a topic by itself.
      if (!IsPunct(t)) status = AddSpan(t, t, t);
    } else if (MayHeadInMode(t)) {
      status = Setting(SETTING_VERB_TERMS) ? VerbGroupCandidates(t) : BuildCandidate(t);
    }
    if (status != 0) return status;
  }
  if (Mode() == MODE_QUERY_LIST && Record().topicRoot == nullptr) return Mode4Fallback();
  return 0;
}

bool TopicBuilder::AdmitSentence() {
  if (IsWordMode(Mode())) MarkCandidateWords();
  const bool regionQueryMode =
      Mode() == MODE_QUERY_OUTPUT || Mode() == MODE_QUERY_LIST || Mode() == MODE_WORD_CHECK;
  if (regionQueryMode && RegionBodyStart(First())) return false;
  if (EveryWordUnderlined(*this)) {
    for (Token t = First(); t.InSentence(); t = t.After()) UnmarkToken(*linker, t);
    return false;
  }
  if (Setting(SETTING_MARKUP) && First().Has(MK_MARKER_7)) return false;
  if (TitleSentence(*linker)) return false;
  JoinAdviceRuns(*this);
  if (IsSentenceTreeMode(Mode())) {
    MarkCommandClauses(*linker);
    DropRepeatedCompoundMarks(*this);
  }
  if (Setting(SETTING_VERB_TERMS)) MarkVerbItemsUsed(*this);
  if (Mode() == MODE_TOPIC_MERGE) CutIntoNounPhrases();
  return true;
}

// "the meeting with the board": a run that follows a noun phrase hangs from the phrase's head
// unless the preposition keeps its phrase apart.
void TopicBuilder::LinkRelativeTerms() {
  for (Token t = linker->NextTerm(First()); t.Exists(); t = linker->NextTerm(t)) {
    if (!t.Has(PB_LINK_RUN_START)) continue;
    const Token p = linker->PrevTerm(t);
    if (!Found(p) || !p.Has(PB_NP)) continue;
    const Token h = HeadAtOrBefore(*this, p);
    if (!Found(h) || PrepositionStaysApart(*linker, t, h)) continue;
    const auto head = static_cast<std::uint8_t>(h.Index());
    t.Modify([head](TokenRecord& r) { r.phraseHead = head; });
  }
}

void TopicBuilder::MarkCandidateWords() {
  if (Language() == TOPIC_LANGUAGE_ENGLISH || RegionBodyStart(First())) return;
  if (Mode() == MODE_WORD_CHECK) {
    for (Token t = First(); t.Exists(); t = t.After()) MakeOneWordPhrase(t);
    return;
  }
  if (!LanguageWithStopWords(Language())) {
    MakeOneWordPhrase(First());
    return;
  }
  for (Token t = First(); t.Exists(); t = t.After()) {
    if (!t->wordClass3.Has(WC3_CANDIDATE_STOP)) {
      MakeOneWordPhrase(t);
      continue;
    }
    if (Last().Index() <= kShortSentenceLastWord) {
      for (Token x = First(); x.InSentence(); x = x.After()) {
        x.Add(AF_FUNCTION_WORD);
        x.Remove(AF_TERM);
      }
    }
    return;
  }
}

void TopicBuilder::CutIntoNounPhrases() {
  if (!First().Has(PB_NP)) {
    for (Token t = First(); !Above(t, Last()) && t.Exists(); t = t.After()) {
      t.Add(Same(t, First()) || t.Has(PB_NP_START) ? PB_NP_START | PB_NP : PB_NP);
    }
    Last().Add(PB_NP_END | PB_NP_HEAD);
    for (Token t = Last().After(); t.Exists(); t = t.After()) t.Add(PB_NP_START | PB_NP);
    return;
  }
  Token last = Last();
  if (last.Has(PB_NP)) return;
  last.Force(WC_NOUN);
  last.Modify([](TokenRecord& r) {
    r.wordClass = r.chosenClass;
    r.phraseBits.Add(PB_SINGLE_NP | PB_NP_HEAD);
  });
}

void TopicBuilder::InheritClauseAdvice(Token t) {
  if (linker->ClauseStart(t).Has(AF_CLAUSE_NOTE)) t.Add(AF_CLAUSE_NOTE);
}
