// The query node check: the node of the last part of a joined word takes the text of the
// whole word ("e-mail" rather than "mail"), query-mode references learn whether they belong
// to a run of joined words, and in the verb-chain modes a chain of verbs becomes one node.
#include <string>

#include "server/mode_record.h"
#include "term_check_words.h"
#include "terms/term_checks.h"
#include "terms/term_features.h"
#include "topiceng_runtime/char_stream.h"
#include "topics/topic_builder.h"

using namespace term_checks;

namespace {

// The separator of joined parts in the phrase texts of modes 4 and 6.
inline constexpr char kPartJoint[] = "\x1B";
// The joiners of a verb chain: plain, and in mode 4 with quoted terms.
inline constexpr char kChainJoint[] = "_";
inline constexpr char kQuotedChainJoint[] = " \xBB ";
// What a joined word's reference takes from its first part when the last part is a number.
inline constexpr TermFlags kNumberPartClasses{0xFC000};
inline constexpr TermFlags kJoinedDropped = TF_ADVICE_NAME | TF_ADVICE_CLASS | TF_ADVICE_TERM;

// t's characters as the sentence text holds them; its text when the stream cannot give them.
std::string SentenceCharacters(TermLinker& linker, Token t) {
  if (linker.stream != nullptr && t->textPos > 0) {
    std::string text(t->length + 1u, '\0');
    const auto start = static_cast<std::int32_t>(t->textPos) - 1;
    if (linker.stream->CopyText(text.data(), start, t->length) == 0) {
      text.resize(t->length);
      return text;
    }
  }
  return t->text;
}

bool KeepsOwnCharacters(TermLinker& linker, Token t) {
  return IsTopicMode(linker.Mode()) && IsName(t);
}

// Enters the joined text into the document's dictionary: the node's entry, and the surface
// variant of its reference, which is the word's own characters where the node kept them and
// the joined text otherwise. False when out of memory.
bool EnterJoinedText(TermLinker& linker, TopicNode& node, Token t) {
  TopicBuilder& topics = *linker.topics;
  const std::string surface = node.alternativeText ? *node.alternativeText : node.ownText;
  TermEntry* old = node.term;
  TermEntry* entry = topics.LookupTerm(node, node.ownText, static_cast<std::int16_t>(t.Index()));
  if (entry == nullptr) return false;
  // The entry of the last part alone must not keep pointing at this node.
  if (old != nullptr && old != entry && old->firstHead == &node) old->firstHead = nullptr;
  node.term = entry;
  node.text = entry->baseForm.c_str();
  node.ownText.clear();
  node.alternativeText.reset();
  TermVariant* variant = topics.AddVariant(node, surface);
  if (variant == nullptr) return false;
  node.references->variant = variant;
  return true;
}

// "e-mail": the last part t of a joined word gathers the texts of the parts before it, within
// the candidate, into its node and its reference. False when out of memory.
bool JoinWordText(TermLinker& linker, TopicNode& node, Token t, const TopicCandidate& c) {
  TermRef& ref = *node.references;
  const int mode = linker.Mode();
  // The topic modes start from the dictionary text, the query modes from the node's own copy.
  node.SetOwnText(node.text != nullptr ? node.text : "");
  const bool ownCharacters = KeepsOwnCharacters(linker, t);
  if (ownCharacters) {
    std::string own = SentenceCharacters(linker, t);
    if (node.kind == NODE_HEAD) RemovePossessiveEnding(linker, own, t);
    node.alternativeText = std::move(own);
  }
  const std::string joint = IsQueryPhraseMode(mode) ? kPartJoint : " ";
  Token first = t;
  for (Token j = t.Before(); InnerJoinedPart(j) && j.Index() >= c.first; j = j.Before()) {
    node.SetOwnText(std::string(j->text) + joint + node.ownText);
    if (ownCharacters)
      *node.alternativeText = SentenceCharacters(linker, j) + " " + *node.alternativeText;
    ref.offset = static_cast<std::int32_t>(j->absOffset);
    ref.length = static_cast<std::int16_t>(ref.length + j->length + 1);
    j.Remove(WF_PRE_MODIFIER);
    first = j;
  }
  ref.flags2.Add(TF2_JOINED_TEXT);
  ref.flags.Remove(TF_JOINED_PART);
  // "Windows-95": a number at the end takes the name and the case of the first part.
  if (t->text[0] >= '0' && t->text[0] <= '9') {
    if (IsName(first)) {
      ref.flags.Remove(kNumberPartClasses);
      ref.flags.Add(TF_NAME);
    }
    if (first->caseClass != CASE_LOWER) ref.flags.Add(TF_CAPITALISED);
  }
  ref.flags.Remove(kJoinedDropped);
  ref.flags2.Remove(TF2_SHORT_TOPIC);
  if (IsSentenceTreeMode(mode) || linker.topics == nullptr) return true;
  return EnterJoinedText(linker, node, t);
}

// A noun of a run of joined query words: the word before it or after it is also a marked noun.
bool InJoinedRun(TermLinker& linker, const TermRef& ref, Token t, const TopicCandidate& c) {
  if (t.Has(MK_NAME_RUN)) return true;
  if (!ref.flags.Has(TF_NOUN)) return false;
  const Token before = t.Before();
  if (before.Index() >= c.first && before.Has(WF_PRE_MODIFIER) && before.CanBe(WC_NOUN)) {
    return true;
  }
  const Token after = t.After();
  return after.Index() <= c.head && after.CanBe(WC_NOUN) &&
         (after.Has(WF_PRE_MODIFIER) || after.Index() == c.head);
}

TopicNode* LastTopLevelNode(TermLinker& linker) {
  ModeRecord* record = linker.analyzer.links.mode;
  TopicNode* last = record != nullptr ? record->topicRoot : nullptr;
  while (last != nullptr && last->next != nullptr) last = last->next;
  return last;
}

// "has been running": the node of a verb chain's next verb joins the chain's node when that
// node's token links to it. True when the node was absorbed, or stands apart as a non-verb.
bool JoinVerbChain(TermLinker& linker, TopicNode& node, Token t) {
  TopicNode* last = LastTopLevelNode(linker);
  const bool continues = last != nullptr && FirstRef(last).flags2.Has(TF2_VERB_CHAIN) &&
                         TokenOf(linker, last)->parseLink == t.Index();
  if (!continues) return !FirstRef(&node).flags.Has(TF_VERB);
  const bool quoted = linker.Mode() == 4 && linker.Setting(SETTING_QUOTED_TERMS);
  const char* joint = quoted ? kQuotedChainJoint : kChainJoint;
  last->SetOwnText(std::string(last->text != nullptr ? last->text : "") + joint +
                   (node.text != nullptr ? node.text : ""));
  last->count = static_cast<std::int16_t>(t.Index());
  for (TermPiece* piece = last->pieces; piece != nullptr && linker.topics != nullptr;) {
    TermPiece* next = piece->next;
    linker.topics->ReturnPiece(piece);
    piece = next;
  }
  last->pieces = node.pieces;
  node.pieces = nullptr;
  return true;
}

bool InVerbChainMode(int mode) {
  return mode == 4 || mode == 6 || mode == 7;
}

}  // namespace

bool CheckQueryNode(TermLinker& linker, TopicNode& node, Token t, TopicCandidate& candidate) {
  if (node.references == nullptr) return false;
  TermRef& ref = *node.references;
  const int mode = linker.Mode();
  if (linker.Setting(SETTING_RULE_TERMS)) {
    if (JoinedEnd(t) && ref.flags.Has(TF_JOINED_PART) &&
        !JoinWordText(linker, node, t, candidate)) {
      candidate.status = GQ_NOMEMORY;
      return false;
    }
    if (IsSentenceTreeMode(mode) && InJoinedRun(linker, ref, t, candidate)) {
      ref.flags.Add(TF_JOINED_PART);
    }
  }
  if (!InVerbChainMode(mode) || !t.Has(PB_VERB_CHAIN) || t.Index() != candidate.head) return false;
  return JoinVerbChain(linker, node, t);
}
