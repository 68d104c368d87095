// The texts of a new node: its base text, which in the topic modes is the key of the term
// dictionary and in the query modes the node's own text; the surface text of its occurrence;
// and the rule-base advice texts of its token, cut into pieces.
#include <new>
#include <vector>

#include "api/topic_engine.h"
#include "server/engine_settings.h"
#include "terms/term_checks.h"
#include "terms/term_features.h"
#include "terms/term_linker.h"
#include "topiceng_runtime/accent_table.h"
#include "topiceng_runtime/char_stream.h"
#include "topics/topic_builder.h"

namespace {

// Advice texts of one token are joined by tabs.
constexpr char kPieceSeparator = '\t';

bool EndsWith(const std::string& text, char c) {
  return !text.empty() && text.back() == c;
}

// "end." loses its point, "U.S." keeps it: a point two places after another one ends an
// abbreviation.
void CutFinalPoint(std::string& text) {
  if (text.size() > 2 && text.back() == '.' && text[text.size() - 3] != '.') text.pop_back();
}

void LowerCase(std::string& text) {
  for (char& c : text) c = static_cast<char>(CharToLower(static_cast<std::uint8_t>(c)));
}

// A lower-case occurrence shows as its token; any other as the document wrote it.
std::string SurfaceText(const CharStream* stream, Token t, const TermRef& ref) {
  std::string surface = t->text;
  if (!ref.flags.Has(TF_LOWER) && stream != nullptr && t->textPos > 0) {
    std::vector<char> span(std::size_t{t->length} + 1);
    if (stream->CopyText(span.data(), static_cast<std::int32_t>(t->textPos) - 1, t->length) == 0) {
      surface.assign(span.data(), t->length);
    }
  }
  CutFinalPoint(surface);
  return surface;
}

}  // namespace

int TopicBuilder::SetNodeText(TopicNode& node, std::int16_t index, std::string& buffer) {
  try {
    const Token t = At(index);
    TermRef& ref = *node.references;
    buffer = t->text;
    if (UseBaseForm(*linker, node, t, buffer)) {
      char base[kPhraseTextLimit] = {};
      analyzer.DisplayText(base, sizeof base, static_cast<std::uint16_t>(index),
                           static_cast<int>(kChosenLemma));
      buffer = base;
    }
    if (buffer.empty()) {
      buffer = t->text;
    } else {
      NormaliseTermText(*linker, node.kind, t, buffer);
    }

    if (!IsMergingMode(Mode())) {
      node.SetOwnText(buffer);
      // With quoted terms, mode 4 keeps the written word beside its base form where the
      // query may need it: rule-base and capital forms, and a plural the lexicon did not know.
      const bool keepWritten =
          ref.flags2.Has(TF2_ADVICE_8000000) || ref.flags.Has(TF_CAPITALS) ||
          (node.kind == NODE_HEAD && t.Has(WF_LOOKUP_FAILED) && EndsWith(buffer, 's'));
      if (Mode() == 4 && Setting(SETTING_QUOTED_TERMS) && keepWritten) {
        node.alternativeText = std::string(t->text);
      }
      return 0;
    }

    node.term = LookupTerm(node, buffer, index);
    if (node.term == nullptr) return GQ_NOMEMORY;
    node.text = node.term->baseForm.c_str();
    ref.variant = AddVariant(node, SurfaceText(stream, t, ref));
    return ref.variant != nullptr ? 0 : GQ_NOMEMORY;
  } catch (const std::bad_alloc&) {
    return GQ_NOMEMORY;
  }
}

TermPiece* TopicBuilder::SplitPieces(TopicNode& node, std::uint32_t category,
                                     TopicCandidate& candidate, const std::string& advice) {
  // The query modes compare advice words without case, except the category whose texts are
  // kept as written.
  const bool lower = !IsMergingMode(Mode()) && (category & PIECE_X) == 0;
  TermPiece* first = nullptr;
  TermPiece** tail = &first;
  bool made = true;
  try {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = advice.find(kPieceSeparator, start);
      TermPiece* piece = NewPiece();
      if (piece == nullptr) {
        made = false;
        break;
      }
      *tail = piece;
      tail = &piece->next;
      // A piece is kept whole, however long.
      piece->text = advice.substr(start, end == std::string::npos ? end : end - start);
      piece->category = category;
      if (lower) LowerCase(piece->text);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  } catch (const std::bad_alloc&) {
    made = false;
  }
  if (!made) {
    while (first != nullptr) {
      TermPiece* next = first->next;
      ReturnPiece(first);
      first = next;
    }
    candidate.status = GQ_NOMEMORY;
    return nullptr;
  }
  node.pieces = first;
  return first;
}
