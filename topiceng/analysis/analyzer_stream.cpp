// The analyzer's view of its stream and of the engine's mode record: the characters it reads,
// pushes back and peeks at, and the mode, language, settings and markup state it reads them in.
#include "analysis/char_class.h"
#include "analysis/sentence_analyzer.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "topiceng_runtime/char_stream.h"

int SentenceAnalyzer::Mode() const {
  return links.mode == nullptr ? 0 : links.mode->mode;
}

int SentenceAnalyzer::Language() const {
  return links.mode == nullptr ? 0 : links.mode->language;
}

bool SentenceAnalyzer::English() const {
  return Language() == TOPIC_LANGUAGE_ENGLISH;
}

bool SentenceAnalyzer::Setting(EngineSettings bit) const {
  return links.settings != nullptr && links.settings->Has(bit);
}

MarkupBits SentenceAnalyzer::MarkupState() const {
  return links.mode == nullptr ? MarkupBits() : MarkupBits(links.mode->markupState);
}

void SentenceAnalyzer::SetMarkupState(MarkupBits state) {
  if (links.mode != nullptr) links.mode->markupState = state.Bits();
}

int SentenceAnalyzer::NextChar() {
  return links.stream->Get();
}

void SentenceAnalyzer::Unread(int character) {
  if (character >= 0) links.stream->PushBack(static_cast<char16_t>(character));
}

int SentenceAnalyzer::PeekChar() {
  const int c = NextChar();
  Unread(c);
  return c;
}

int SentenceAnalyzer::PeekSecondChar() {
  const int first = NextChar();
  if (first < 0) return first;
  const int second = NextChar();
  Unread(second);
  Unread(first);
  return second;
}

bool SentenceAnalyzer::PeekLetter() {
  const int c = PeekChar();
  return c > 0 && IsLetterClass(CharClass(c));
}

std::uint8_t SentenceAnalyzer::DefaultNextChar(int character) {
  return character <= 0 ? std::uint8_t{' '} : static_cast<std::uint8_t>(character);
}
