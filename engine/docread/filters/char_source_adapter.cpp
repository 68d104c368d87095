#include "char_source_adapter.h"

#include <utility>

namespace {

constexpr std::uint16_t kMaxTrailing = kTokenTrailingCapacity - 1;

bool IsComplete(const TokenBuffer* token) {
  return (token->flags & TOKEN_WORD_COMPLETE) != 0;
}
bool IsPending(const TokenBuffer* token) {
  return token->length > 0 && !IsComplete(token);
}
// CR, LF and blanks say nothing after a word of a script written without spaces.
bool IsLayoutInNgramScript(const TokenBuffer* token, char16_t character) {
  return (token->charClass & CHARCLASS_NGRAM) != 0 &&
         (character == kCarriageReturn || character == kLineFeed || character == kBlank);
}

// The break levels a separator may report: the unit-level bit that asks for it, the class bit
// that marks the separator, and the token flag reported.
struct BreakLevel {
  std::uint32_t unitLevelBit;
  CharClass classBit;
  std::uint32_t tokenFlag;
};
constexpr BreakLevel kBreakLevels[] = {
    {TOKEN_PARAGRAPH_BREAK, CHARCLASS_PARAGRAPH_BREAK, TOKEN_PARAGRAPH_BREAK},
    {TOKEN_SENTENCE_BREAK, CHARCLASS_SENTENCE_BREAK, TOKEN_SENTENCE_BREAK},
    {TOKEN_LINE_BREAK, CHARCLASS_LINE_BREAK, TOKEN_LINE_BREAK},
};

}  // namespace

CharSourceAdapter::CharSourceAdapter(const WordStreamParams* params, CharSourcePtr source,
                                     ICharacterInfo* info, IDocumentSource* documentSource)
    : unitLevel_(params->unitLevel),
      info_(info),
      documentSource_(documentSource),
      source_(std::move(source)) {}

HRESULT CharSourceAdapter::Reset() {
  held_ = CharRecord{};
  wordCounter_ = 0;
  reportedBreaks_ = 0;
  return source_->Reset();
}

int CharSourceAdapter::TakeNextCharacter() {
  if (HoldsCharacter()) {
    current_ = std::exchange(held_, CharRecord{});
    return 0;
  }
  return source_->NextChar(&current_);
}

int CharSourceAdapter::Fill(TokenBuffer* token) {
  int result = 1;
  while ((token->flags & (TOKEN_END | TOKEN_HELD_CHARACTER)) == 0) {
    const bool fromSource = !HoldsCharacter();
    const int answer = TakeNextCharacter();
    if (fromSource) result = answer;
    if (answer != 0) {
      if (IsPending(token)) CompleteWord(token);
      token->flags |= TOKEN_END;
      break;
    }
    const CharClass charClass = current_.classFlags;
    if (IsWordCharacter(charClass)) {
      TakeWordCharacter(token);
    } else if ((charClass & CHARCLASS_SEPARATOR) != 0) {
      TakeSeparator(token, current_);
    } else if ((charClass & CHARCLASS_PUNCTUATION) != 0) {
      TakePunctuation(token, &result);
    }
  }
  token->flags &= ~static_cast<std::uint32_t>(TOKEN_HELD_CHARACTER);
  return result;
}

void CharSourceAdapter::TakeWordCharacter(TokenBuffer* token) {
  const bool continuesWord =
      !IsComplete(token) && (token->length == 0 || (token->charClass & current_.classFlags) != 0);
  if (continuesWord) {
    AppendToWord(token, current_);
    return;
  }
  // Another word class, or the word is already complete: this character starts the next word.
  held_ = current_;
  token->flags |= TOKEN_HELD_CHARACTER;
  if (!IsComplete(token)) CompleteWord(token);
}

void CharSourceAdapter::TakePunctuation(TokenBuffer* token, int* result) {
  if (!IsPending(token)) {
    TakeSeparator(token, current_);
    return;
  }
  if (!HoldsCharacter()) {
    *result = source_->NextChar(&held_);
    if (*result != 0) {
      held_ = CharRecord{};
      token->flags |= TOKEN_END;
      TakeSeparator(token, current_);
      return;
    }
  }
  if ((held_.classFlags & CHARCLASS_WORD_OR_DIGIT) == 0) {
    TakeSeparator(token, current_);
    return;
  }
  // Punctuation between word characters (3,5 or a.b) stays inside the word.
  token->wordFlags |= WORD_KEPT_PUNCTUATION;
  CharRecord inner = current_;
  inner.classFlags |= CHARCLASS_WORD_MASK;
  AppendToWord(token, inner);
}

void CharSourceAdapter::TakeSeparator(TokenBuffer* token, const CharRecord& separator) {
  if (IsLayoutInNgramScript(token, separator.character)) return;
  if (token->length == 0) return;
  if (!IsComplete(token)) CompleteWord(token);
  AddTrailing(token, separator);
  ReportBreakLevels(token, separator.classFlags);
}

void CharSourceAdapter::AppendToWord(TokenBuffer* token, const CharRecord& character) {
  if (token->length >= kTokenMaxLength) return;
  token->text[token->length++] = character.character;
  if ((character.classFlags & CHARCLASS_DIGIT) != 0) ++token->digitCount;
  if (token->length == 1) {
    token->position = character.position;
    token->charClass = character.classFlags & CHARCLASS_WORD_MASK;
    token->attributes = character.attributes;
    token->fieldId = character.fieldId;
  }
}

void CharSourceAdapter::CompleteWord(TokenBuffer* token) {
  token->text[token->length] = 0;
  token->flags |= TOKEN_WORD_COMPLETE;
  reportedBreaks_ = 0;
  token->wordNumber = ++wordCounter_;
}

void CharSourceAdapter::AddTrailing(TokenBuffer* token, const CharRecord& separator) {
  if ((separator.classFlags & CHARCLASS_TRAILING) != 0) {
    if (token->trailingCount >= kMaxTrailing) return;
    token->trailing[token->trailingCount++] = separator.character;
  } else if (token->trailingCount == 0) {
    token->trailing[token->trailingCount++] = kBlank;
  } else {
    return;
  }
  token->trailing[token->trailingCount] = 0;
}

void CharSourceAdapter::ReportBreakLevels(TokenBuffer* token, CharClass separatorClass) {
  if (unitLevel_ == kUnitLevelNoBreaks) return;
  for (const BreakLevel& level : kBreakLevels) {
    const bool asked = (unitLevel_ & level.unitLevelBit) != 0;
    const bool marked = (separatorClass & level.classBit) != 0;
    if (asked && marked && (reportedBreaks_ & level.tokenFlag) == 0) {
      reportedBreaks_ |= level.tokenFlag;
      token->flags |= level.tokenFlag;
    }
  }
}
