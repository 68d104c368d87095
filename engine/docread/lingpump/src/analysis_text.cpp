#include "analysis_text.h"

namespace {

// A word that would bring the text to this length closes it instead.
constexpr std::size_t kAnalysisLimit = 8092;
// The engine reads bytes; a character with no byte of its own must not turn into a NUL or a
// marker byte, so it stands as a blank.
constexpr char16_t kHighestByteCharacter = 0xFF;
constexpr char kSubstitute = ' ';

bool EndsWithOwnMark(const TokenBuffer& token) {
  const char16_t first = token.trailing[0];
  return first == u'.' || first == u'!' || first == u'?';
}

}  // namespace

void AnalysisText::Clear() {
  bytes_.Clear();
  open_.fill(false);
  openCount_ = 0;
}

int AnalysisText::Append(const TokenBuffer& token) {
  if (Closed()) return 1;
  if (token.length + bytes_.Length() >= kAnalysisLimit) {
    Close();
    return 1;
  }
  if (token.attributes != 0 || openCount_ > 0) UpdateMarkers(token.attributes);
  for (int index = 0; index < token.length && index < kTokenMaxLength; ++index) {
    AppendCharacter(token.text[index]);
  }
  const int trailing = token.trailingCount < kTokenTrailingCapacity ? token.trailingCount : 0;
  for (int index = 0; index < trailing && index < kTrailingKept; ++index) {
    AppendCharacter(token.trailing[index]);
  }
  if (trailing > kTrailingKept) bytes_.Append(' ');
  AppendSentenceMark(token);
  if ((token.flags & TOKEN_END) != 0) Close();
  return 0;
}

// A row still open whose attribute is gone closes; a row whose attribute is new opens.
void AnalysisText::UpdateMarkers(std::uint32_t attributes) {
  for (std::size_t row = 0; row < kAttributeMarkers.size(); ++row) {
    const bool wanted = (attributes & kAttributeMarkers[row].attribute) != 0;
    if (open_[row] && !wanted) {
      AppendMarker(kMarkerClose, kAttributeMarkers[row].code);
      open_[row] = false;
      --openCount_;
    }
    if (wanted && !open_[row]) {
      AppendMarker(kMarkerOpen, kAttributeMarkers[row].code);
      open_[row] = true;
      ++openCount_;
    }
  }
}

void AnalysisText::AppendMarker(char kind, char code) {
  bytes_.Append(kind);
  bytes_.Append(code);
  bytes_.Append(kind);
}

void AnalysisText::AppendCharacter(char16_t character) {
  bytes_.Append(character > kHighestByteCharacter ? kSubstitute : static_cast<char>(character));
}

void AnalysisText::AppendSentenceMark(const TokenBuffer& token) {
  if ((token.flags & (TOKEN_SENTENCE_BREAK | TOKEN_PARAGRAPH_BREAK)) == 0) return;
  if (EndsWithOwnMark(token)) return;
  bytes_.Append('!');
  bytes_.Append(' ');
}

void AnalysisText::Close() {
  for (std::size_t row = 0; row < kAttributeMarkers.size(); ++row) {
    if (open_[row]) AppendMarker(kMarkerClose, kAttributeMarkers[row].code);
  }
  bytes_.Append('!');
  bytes_.MarkFull();
}
