// The topic phrases: the topic engine's run over the analysis text, the topics text, and the
// phrase words delivered after the document's own.
#include "framework/guarded.h"
#include "linguistic_word_stream.h"

namespace {

// A phrase longer than this is not delivered.
constexpr std::int16_t kLongestPhrase = 512;
// The topics text of the first topic, and of each further one.
constexpr std::size_t kFirstTopicLimit = 255;
constexpr std::size_t kFurtherTopicLimit = 254;
// Topics the topics text holds at most.
constexpr int kMostTopics = 5;
// The last word of each phrase ends a sentence, a paragraph and a section.
constexpr std::uint32_t kPhraseEndFlags =
    TOKEN_WORD_COMPLETE | TOKEN_SENTENCE_BREAK | TOKEN_PARAGRAPH_BREAK | TOKEN_SECTION_END;
// A phrase word stops at the first of these.
constexpr std::uint32_t kPhraseWordStops = TOKEN_HELD_CHARACTER | TOKEN_END | TOKEN_SECTION_END;
// Callers of Classify read only the low 16 bits of the class.
constexpr DWORD kClassifiedBits = 0xFFFF;

HRESULT TopicEngineFailure(int code) {
  return static_cast<HRESULT>(static_cast<std::uint32_t>(code) | WORDSTREAM_TOPIC_ENGINE_FAILURE);
}

bool IsTopic(const TopicEntry* entry) {
  return entry != nullptr && entry->kind == TOPIC_ENTRY_TOPIC && entry->textLength > 0 &&
         entry->text != nullptr;
}

bool IsWordClass(DWORD charClass) {
  return (charClass & CHARCLASS_WORD_MASK) != 0;
}

}  // namespace

HRESULT LinguisticWordStream::RunAnalyzer() {
  if (!analyzer_) return E_UNEXPECTED;
  analyzer_->ReleaseResults(0);
  topicList_ = nullptr;
  phrase_.Clear();
  phraseCursor_ = 0;
  const int processed = analyzer_->ProcessText(analysis_.Text(), analysis_.LengthCell(), 0);
  if (processed != GQ_OK) {
    analyzer_->ReleaseResults(0);
    return TopicEngineFailure(processed);
  }
  const int results = analyzer_->GetResults(&topicList_);
  // A text without topics has no phrases to add; the document ends as it would without them.
  if (results == GQ_EMPTY_OUTPUT) {
    topicList_ = nullptr;
    return S_OK;
  }
  if (results != GQ_OK) {
    topicList_ = nullptr;
    return TopicEngineFailure(results);
  }
  const TopicEntry* first = topicList_ != nullptr ? topicList_->First() : nullptr;
  if (!IsTopic(first)) return S_OK;
  TakeTopic(*first);
  if (!topics_.Full()) AddToTopicsText(*first, kFirstTopicLimit, false);
  return S_OK;
}

HRESULT LinguisticWordStream::FetchPhrase() {
  phrase_.Clear();
  phraseCursor_ = 0;
  if (topicList_ == nullptr) return 1;
  const TopicEntry* entry = topicList_->Advance(TOPIC_WALK_LIST_ORDER);
  if (entry == nullptr) return 1;
  // Not a topic: an empty phrase, and the next call moves on.
  if (!IsTopic(entry)) return S_OK;
  TakeTopic(*entry);
  if (topicCount_ < kMostTopics && !topics_.Full()) {
    AddToTopicsText(*entry, kFurtherTopicLimit, topicCount_ > 0);
  }
  return S_OK;
}

// The entry's text becomes the current phrase, each byte one character.
void LinguisticWordStream::TakeTopic(const TopicEntry& entry) {
  if (entry.textLength > kLongestPhrase) return;
  currentWeight_ = entry.weight;
  for (std::int16_t index = 0; index < entry.textLength && entry.text[index] != 0; ++index) {
    phrase_.Append(static_cast<unsigned char>(entry.text[index]));
  }
}

// The topics text holds each topic as its weight (one unit), its text and "!".
void LinguisticWordStream::AddToTopicsText(const TopicEntry& entry, std::size_t limit,
                                           bool separate) {
  if (topics_.Length() + static_cast<std::size_t>(entry.textLength) >= limit) {
    topics_.MarkFull();
    return;
  }
  if (separate) topics_.Append(u' ');
  topics_.Append(static_cast<char16_t>(entry.weight));
  for (std::int16_t index = 0; index < entry.textLength && entry.text[index] != 0; ++index) {
    topics_.Append(static_cast<unsigned char>(entry.text[index]));
  }
  topics_.Append(u'!');
  ++topicCount_;
}

HRESULT LinguisticWordStream::NextPhraseWord() {
  return Guarded([&]() -> HRESULT {
    if (tokenBuffer_ == nullptr || !characterInfo_) return E_UNEXPECTED;
    TokenBuffer& token = *tokenBuffer_;
    ClearPhraseRecord();
    HRESULT answer = S_OK;
    while ((token.flags & kPhraseWordStops) == 0) {
      if (phraseCursor_ < phrase_.Length()) {
        if (StepPhraseCharacter()) ++phraseCursor_;
        continue;
      }
      if (token.length > 0) {
        CompletePhraseWord();
        token.flags |= kPhraseEndFlags;
      }
      answer = FetchPhrase();
      if (answer != S_OK) token.flags |= TOKEN_END;
    }
    return answer;
  });
}

// Phrase words are body words.
void LinguisticWordStream::ClearPhraseRecord() {
  TokenBuffer& token = *tokenBuffer_;
  token.doubleByteCount = 0;
  token.fieldId = FieldNumber(DocumentFieldId::FIELD_BODY);
  token.flags = 0;
  token.digitCount = 0;
  token.wordFlags = 0;
  token.length = 0;
  token.trailingCount = 0;
  token.spanCount = 0;
}

// One character of the phrase; false when it stays for the next call.
bool LinguisticWordStream::StepPhraseCharacter() {
  TokenBuffer& token = *tokenBuffer_;
  const char16_t character = phrase_.At(phraseCursor_);
  const DWORD charClass = ClassOf(character);
  const bool complete = (token.flags & TOKEN_WORD_COMPLETE) != 0;
  if (IsWordClass(charClass)) {
    if (complete) {
      token.flags |= TOKEN_HELD_CHARACTER;
      return false;
    }
    AppendPhraseCharacter(character, charClass);
  } else if ((charClass & CHARCLASS_BREAK) != 0) {
    // Kept inside a word when a word character follows; dropped before a word.
    if (token.length > 0 && !complete) {
      const bool wordFollows = phraseCursor_ + 1 < phrase_.Length() &&
                               IsWordClass(ClassOf(phrase_.At(phraseCursor_ + 1)));
      if (wordFollows) {
        AppendPhraseCharacter(character, charClass);
      } else {
        CompletePhraseWord();
      }
    }
  } else if (token.length > 0) {
    CompletePhraseWord();
  }
  return true;
}

// Characters beyond the longest word are dropped; the word goes on.
void LinguisticWordStream::AppendPhraseCharacter(char16_t character, DWORD charClass) {
  TokenBuffer& token = *tokenBuffer_;
  if (token.length >= kTokenMaxLength) return;
  if (token.length == 0) {
    token.topicWeight = static_cast<std::uint32_t>(currentWeight_);
    token.charClass = charClass & CHARCLASS_WORD_MASK;
  }
  token.text[token.length++] = character;
}

void LinguisticWordStream::CompletePhraseWord() {
  TokenBuffer& token = *tokenBuffer_;
  token.text[token.length] = 0;
  token.flags |= TOKEN_WORD_COMPLETE;
}

DWORD LinguisticWordStream::ClassOf(char16_t character) const {
  DWORD charClass = 0;
  characterInfo_->Classify(character, &charClass);
  return charClass & kClassifiedBits;
}
