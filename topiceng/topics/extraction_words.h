// The small word tests and walks that the extraction's routines share, named for what they ask
// of a token. All go through the token handle, so a walk that leaves the token array reads
// blank records and stops.
#pragma once

#include <cstdint>

#include "server/engine_modes.h"
#include "server/engine_settings.h"
#include "topics/topic_builder.h"
#include "topics/topic_extraction.h"
#include "topics/topic_tree.h"

namespace extraction {

// ---- Bits read beyond the shared headers ------------------------------------------------------

// A word that holds only nominal classes, or only verb classes: the words of a heading line
// must be names.
inline constexpr WordClass kNominalClasses = WC_NOUN_OR_ADJECTIVE | WC_PRONOUN;
// Auxiliaries and modals are no verb terms.
inline constexpr WordClass kAuxiliaryVerbs = WC_AUX | WC_MODAL;
// The three modifier marks of the candidate being built.
inline constexpr WordFlags kModifierMarks = WF_PRE_MODIFIER | WF_POST_MODIFIER | WF_JOINED_POST;
// The modifier marks of a post-modifier.
inline constexpr WordFlags kPostMarks = WF_POST_MODIFIER | WF_JOINED_POST;
// A verb whose frames are those of both "be" and "have", or of "do", makes no verb term.
inline constexpr WordClass3 kBeAndHave = WC3_BE | WC3_HAVE;
// Mode 7 in French, German, Dutch and Spanish: the candidate-word walk ends at a word that the
// lexicon marks so.
inline constexpr WordClass3 WC3_CANDIDATE_STOP{0x1};
// A two-letter word in capitals heads a topic unless a period shows it is an abbreviation.
inline constexpr CharFlags kAbbreviationPeriod = CF_PERIOD;
// Mode 7: a sentence with a longer token is no text to take key terms from.
inline constexpr std::uint8_t kLongestKeyWord = 78;
// Limits of the modifiers that one candidate keeps.
inline constexpr int kMaxPreModifiers = 5;
inline constexpr int kMaxPostModifiers = 7;
// Mode 7: a sentence whose last word lies at most this far into the array gives no candidate
// words once its walk meets a stop word.
inline constexpr int kShortSentenceLastWord = 10;

// ---- Modes ------------------------------------------------------------------------------------

// The topic modes 0-2 and 5 merge terms (`IsMergingMode`, of which 0-2 are `IsTopicMode`); the
// query modes 3, 4, 6 and 7 keep one sentence's tree (`IsSentenceTreeMode`, of which 6 and 7
// are `IsWordMode`).

// ---- Positions --------------------------------------------------------------------------------

inline bool Same(Token a, Token b) {
  return a.Index() == b.Index();
}
inline bool Below(Token a, Token b) {
  return a.Index() < b.Index();
}
inline bool Above(Token a, Token b) {
  return a.Index() > b.Index();
}
// A navigation result that names a token (the walks answer 0 or the token count at the ends).
inline bool Found(Token t) {
  return t.Exists();
}
inline std::int16_t Index16(Token t) {
  return static_cast<std::int16_t>(t.Index());
}
inline bool LinksTo(Token t, Token head) {
  return t->phraseHead != 0 && t->phraseHead == head.Index();
}

// ---- Words ------------------------------------------------------------------------------------

inline bool IsPunct(Token t) {
  return t->chosenClass.Has(PUNCT);
}
inline bool IsComma(Token t) {
  return IsPunct(t) && t.Has(PK_COMMA);
}
inline bool IsNumber(Token t) {
  return t.Has(CF_NUMBER) || t.Lexical().Has(WC_NUMERAL);
}
// A part of a joined word, the last part included.
inline bool JoinedPart(Token t) {
  return t->chosenClass.Has(WC_JOINED_PART);
}
// A part of a joined word before its last part.
inline bool InnerJoinedPart(Token t) {
  return JoinedPart(t) && !t->chosenClass.Has(WC_JOINED_END);
}
inline bool LookupFailed(Token t) {
  return t.Has(WF_LOOKUP_FAILED);
}
// A name in the lexicon's sense, or a word it did not know: either supports a weak head.
inline bool NameOrUnknown(Token t) {
  return t.Has(WC2_NAME) || LookupFailed(t);
}
inline bool TextStartsWith(Token t, char c) {
  return t->text != nullptr && t->text[0] == c;
}
inline bool EmptyText(Token t) {
  return t->text == nullptr || t->text[0] == '\0';
}

// ---- Marks ------------------------------------------------------------------------------------

// The modifier marks live only while one candidate is built and inserted. They are taken off
// the whole sentence, since a name run in front of a phrase may be marked below its start.
inline void ClearModifierMarks(TopicBuilder& b) {
  for (Token t = b.First(); t.Exists(); t = t.After()) t.Remove(kModifierMarks);
}

}  // namespace extraction
