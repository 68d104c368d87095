// The node texts of a sentence's tree before its queries are built: rule-base advice texts
// take the place of a node's text or expand it, term suffixes mark heads in modes 3 and 7,
// and in modes 4 and 6 the first query of a document may give each term its category byte
// and a head its other word form.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "query_texts.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "terms/term_linker.h"
#include "topics/topic_builder.h"

namespace {

// ---- Category bytes ----------------------------------------------------------------------

struct ClassCategory {
  TermFlags flags;
  std::uint8_t category;
};

// Term classes in the order they decide, then the token's only class.
constexpr std::array<ClassCategory, 6> kTermCategories = {{
    {TF_NOUN, kFirstCategoryByte},
    {TF_VERB, kFirstCategoryByte + 1},
    {TF_ADJECTIVE, kFirstCategoryByte + 2},
    {TF_ADVERB, kFirstCategoryByte + 3},
    {TF_NAME, kFirstCategoryByte + 4},
    {TF_PREPOSITION, kFirstCategoryByte + 5},
}};
constexpr std::uint8_t kPronounCategory = kFirstCategoryByte + 6;
constexpr std::uint8_t kDeterminerCategory = kFirstCategoryByte + 7;
constexpr std::uint8_t kConjunctionCategory = kFirstCategoryByte + 8;
constexpr std::uint8_t kPunctuationCategory = kFirstCategoryByte + 9;
constexpr std::uint8_t kOtherCategory = kFirstCategoryByte + 10;

// ---- Term suffixes -----------------------------------------------------------------------

struct SuffixLetter {
  std::uint32_t bits;
  char letter;
};
constexpr char kUnknownLetter = '*';
constexpr char kUnderlinedMark = '_';

// The word class of the term: verb, noun, adjective (j), adverb, the linker's class (p),
// name (s).
constexpr TermFlags TF_SUFFIX_CLASSES =
    TF_VERB | TF_NOUN | TF_ADJECTIVE | TF_ADVERB | TF_PREPOSITION | TF_NAME;
constexpr std::array<SuffixLetter, 6> kClassLetters = {{
    {TF_VERB.Bits(), 'v'},
    {TF_NOUN.Bits(), 'n'},
    {TF_ADJECTIVE.Bits(), 'j'},
    {TF_ADVERB.Bits(), 'a'},
    {TF_PREPOSITION.Bits(), 'p'},
    {TF_NAME.Bits(), 's'},
}};
// The second letter, from the top five bits of the term flags.
constexpr TermFlags TF_SUFFIX_ROLES{0xF8000000};
constexpr std::array<SuffixLetter, 5> kRoleLetters = {{
    {0x8000000, 's'},
    {0x10000000, 'd'},
    {0x20000000, 'o'},
    {0x40000000, 'a'},
    {0x80000000, 'v'},
}};
// The third letter, from the phrase bits of flags2.
constexpr TermFlags2 TF2_SUFFIX_PLACES{0x3E00};
constexpr std::array<SuffixLetter, 5> kPlaceLetters = {{
    {0x200, 'r'},
    {0x400, 't'},
    {0x800, 's'},
    {0x1000, 'w'},
    {0x2000, 'i'},
}};

template <std::size_t N>
char LetterOf(std::uint32_t value, const std::array<SuffixLetter, N>& letters) {
  for (const SuffixLetter& l : letters) {
    if (value == l.bits) return l.letter;
  }
  return kUnknownLetter;
}

// ---- Advice --------------------------------------------------------------------------------

const TermPiece* FirstPieceOf(const TopicNode& node, std::uint32_t categories) {
  const TermPiece* piece = node.pieces;
  return piece != nullptr && !piece->text.empty() && (piece->category & categories) != 0 ? piece
                                                                                         : nullptr;
}

bool HasPieceOf(const TopicNode& node, std::uint32_t categories) {
  for (const TermPiece* p = node.pieces; p != nullptr; p = p->next) {
    if (!p->text.empty() && (p->category & categories) != 0) return true;
  }
  return false;
}

TermFlags2 Flags2Of(const TopicNode& node) {
  return node.references != nullptr ? node.references->flags2 : TermFlags2{};
}

// "dog cat" -> "dog$ cat$": each word of a head's contribution is marked as a head word.
std::string MarkHeadWords(const std::string& words) {
  std::string marked;
  for (char c : words) {
    if (c == ' ' && !marked.empty() && marked.back() != ' ') marked.push_back(kHeadWordMark);
    marked.push_back(c);
  }
  if (!marked.empty() && marked.back() != ' ') marked.push_back(kHeadWordMark);
  return marked;
}

}  // namespace

std::uint8_t TermLinker::CategoryCode(const TopicNode& node) {
  const TermFlags flags = node.references != nullptr ? node.references->flags : TermFlags{};
  for (const ClassCategory& c : kTermCategories) {
    if (flags.Has(c.flags)) return c.category;
  }
  const Token t = At(node.count);
  if (t.IsOnly(WC_PRONOUN)) return kPronounCategory;
  if (t.IsOnly(WC_DETERMINER)) return kDeterminerCategory;
  if (t.IsOnly(WC_CONJUNCTION)) return kConjunctionCategory;
  if (t.CanBe(PUNCT)) return kPunctuationCategory;
  return kOtherCategory;
}

// The rule base's replacement text for a term ("NYC" for "New York City") becomes the node's
// text; an entry that covered the words before it as well takes their nodes away.
static void SubstituteAdvice(TopicBuilder& b, TopicNode& top) {
  for (TopicNode* n = &top; n != nullptr; n = n->pre) {
    const TermPiece* piece = FirstPieceOf(*n, PIECES_SUBSTITUTED);
    if (piece != nullptr && n->references != nullptr &&
        !n->references->flags2.Has(TF2_JOINED_TEXT)) {
      std::string text = piece->text;
      ReplacePlaceholders(text, b.Mode());
      n->SetOwnText(std::move(text));
      n->references->flags2.Add(TF2_ADVICE_SUBSTITUTED);
      if (n->references->flags2.Has(TF2_SAME_ADVICE)) {
        while (n->pre != nullptr) n->pre = b.FreeNode(n->pre);
      }
    }
    if (b.At(n->count).Has(MK_HIDDEN)) break;
  }
}

static std::string TermSuffix(TopicBuilder& b, const TopicNode& node) {
  std::string suffix;
  if (b.At(node.count).Has(MK_HIDDEN) || node.references == nullptr) return suffix;
  const TermRef& ref = *node.references;
  suffix.push_back(kNameJoint);
  if (b.Mode() != MODE_WORD_CHECK && b.Mode() != MODE_KEY_TERMS) {
    if (node.kind == NODE_JOINED_POST) suffix.push_back(kPostSuffixMark);
    if (ref.flags.Has(TF_UNDERLINE)) suffix.push_back(kUnderlinedMark);
  }
  if (b.Setting(SETTING_CLASS_LETTERS)) {
    suffix.push_back(LetterOf((ref.flags & TF_SUFFIX_CLASSES).Bits(), kClassLetters));
    suffix.push_back(LetterOf((ref.flags & TF_SUFFIX_ROLES).Bits(), kRoleLetters));
    suffix.push_back(LetterOf((ref.flags2 & TF2_SUFFIX_PLACES).Bits(), kPlaceLetters));
  }
  return suffix.substr(0, kSuffixLimit);
}

static void AddTermSuffix(TopicBuilder& b, TopicNode& node) {
  if (node.kind != NODE_HEAD && node.kind != NODE_JOINED_POST) return;
  const std::string suffix = TermSuffix(b, node);
  if (suffix.empty()) return;
  node.SetOwnText(std::string(node.text != nullptr ? node.text : "") + suffix);
  for (TermPiece* p = node.pieces; p != nullptr; p = p->next) p->text += suffix;
}

// The head, its pre chain, and each relative post-modifier along the post chain with its own
// pre chain.
static void AddTermSuffixes(TopicBuilder& b, TopicNode& top) {
  for (TopicNode* n = &top; n != nullptr; n = n->pre) AddTermSuffix(b, *n);
  for (TopicNode* p = top.post; p != nullptr; p = p->post) {
    if (p->kind != NODE_JOINED_POST) continue;
    for (TopicNode* n = p; n != nullptr; n = n->pre) AddTermSuffix(b, *n);
  }
}

// What one node of the pre chain adds to an expansion.
static std::string ExpansionWords(TopicBuilder& b, const TopicNode& node) {
  std::string words;
  if (HasPieceOf(node, PIECES_EXPANDED)) {
    for (const TermPiece* p = node.pieces; p != nullptr; p = p->next) {
      if (p->text.empty() || (p->category & PIECES_EXPANDED) == 0) continue;
      if (!words.empty()) words.push_back(' ');
      words += p->text;
    }
  } else {
    words = node.text != nullptr ? node.text : "";
  }
  if (node.kind == NODE_HEAD) {
    return b.At(node.count).Has(MK_HIDDEN) ? words : MarkHeadWords(words);
  }
  if (Flags2Of(node).Has(TF2_SAME_ADVICE)) return "";
  return words + " ";
}

// "car" with the rule base's synonyms "automobile" and "auto" reads "car automobile$ auto$":
// the phrase is rebuilt from the pre chain with the advice words in place of the nodes'.
static void ExpandAdvice(TopicBuilder& b, TopicNode& top) {
  bool advised = false;
  for (const TopicNode* n = &top; n != nullptr && !advised; n = n->pre) {
    advised = HasPieceOf(*n, PIECES_EXPANDED);
  }
  if (!advised || top.references == nullptr) return;
  const std::string own = top.text != nullptr ? top.text : "";
  const std::size_t room =
      own.size() < kPhraseTextLimit - 1 ? kPhraseTextLimit - 1 - own.size() : 0;
  std::string expansion;
  for (const TopicNode* n = &top; n != nullptr; n = n->pre) {
    const std::string words = ExpansionWords(b, *n);
    if (expansion.size() + words.size() > room) break;
    expansion.insert(0, words);
  }
  const bool hidden = b.At(top.count).Has(MK_HIDDEN);
  for (char& c : expansion) {
    if (hidden && (c == '\t' || c == ' ')) {
      c = kAlternativeSeparator;
    } else if (c == '\t') {
      c = ' ';
    }
  }
  std::string text = own;
  text.push_back(hidden ? kAlternativeSeparator : ' ');
  text += expansion;
  if (!hidden) ReplacePlaceholders(text, b.Mode());
  top.SetOwnText(std::move(text));
  top.references->flags2.Add(TF2_ADVICE_EXPANDED);
}

int TopicBuilder::PrepareQuery() {
  const bool lines = Mode() == MODE_QUERY_OUTPUT || Mode() == MODE_KEY_TERMS;
  for (TopicNode* top = Record().topicRoot; top != nullptr; top = top->next) {
    SubstituteAdvice(*this, *top);
    if (!lines || Flags2Of(*top).Has(TF2_HEAD_LINK)) continue;
    AddTermSuffixes(*this, *top);
    ExpandAdvice(*this, *top);
  }
  return GQ_OK;
}

// ---- Category bytes and other word forms ---------------------------------------------------

// A head noun that the lexicon counts gets its other number as an alternative:
// "dog|\x91<c>dog|\x90<c>dogs".
static bool TakesOtherForm(TopicBuilder& b, const TopicNode& node) {
  if (node.kind != NODE_HEAD || node.references == nullptr || node.alternativeText) return false;
  const Token t = b.At(node.count);
  if (!node.references->flags.Has(TF_NOUN) || !t.CanBe(WC_NOUN)) return false;
  if (!t.Lexical().Has(WC_NOUN_COUNT)) return false;
  const bool quotedKept = b.Mode() == MODE_QUERY_LIST && b.Setting(SETTING_QUOTED_TERMS);
  return !(quotedKept && t.Has(WF_QUOTED));
}

// `text` is the node's text before any category byte went in front of it.
static void AddOtherForm(TopicBuilder& b, TopicNode& node, const std::string& text, char category) {
  std::array<char, kWordFormLimit> form{};
  if (b.analyzer.MakeWordForm(text.c_str(), form.data(), form.size(), WordClass{}, false) != 1) {
    return;
  }
  const std::string other(form.data());
  if (other.empty() || other == text) return;
  std::string result;
  if (b.Mode() == MODE_QUERY_LIST) result.push_back(category);
  result += node.references->flags.Has(TF_BOLD) ? other : text;
  result.push_back(kFormBar);
  result.push_back(static_cast<char>(kTermForm));
  result.push_back(category);
  result += text;
  result.push_back(kFormBar);
  result.push_back(static_cast<char>(kGeneratedForm));
  result.push_back(category);
  result += other;
  node.SetOwnText(std::move(result));
}

static void PutCategoryByte(TopicBuilder& b, TopicNode& node, char category) {
  const bool possessive = b.At(node.count).CanBe(WC_POSSESSIVE);
  if (node.alternativeText && !possessive) {
    node.alternativeText->insert(0, 1, category);
  } else {
    node.SetOwnText(std::string(1, category) + (node.text != nullptr ? node.text : ""));
  }
}

static void CategoriesAndForms(TopicBuilder& b, TopicNode* list) {
  const bool categories = b.Setting(SETTING_QUERY_PATHS);
  for (TopicNode* n = list; n != nullptr; n = n->next) {
    const auto category = static_cast<char>(b.linker->CategoryCode(*n));
    const std::string text = n->text != nullptr ? n->text : "";
    const bool otherForm = b.Setting(SETTING_QUERY_MERGE) && TakesOtherForm(b, *n);
    if (categories) PutCategoryByte(b, *n, category);
    if (otherForm) AddOtherForm(b, *n, text, category);
    if (categories && n->post != nullptr) continue;
    CategoriesAndForms(b, n->pre);
    CategoriesAndForms(b, n->post);
  }
}

int TopicBuilder::AddCategoriesAndForms() {
  if (Setting(SETTING_QUERY_PATHS) || Setting(SETTING_QUERY_MERGE)) {
    CategoriesAndForms(*this, Record().topicRoot);
  }
  return GQ_OK;
}
