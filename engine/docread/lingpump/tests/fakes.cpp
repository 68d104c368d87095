/*
 * Plays the linguistic word stream's neighbours from values a test sets beforehand and records
 * what they are handed. The word stream writes each scripted record into the caller's token
 * buffer, overwriting the one before. The topic engine builds its list from the scripted topics,
 * and First must place the cursor before Advance can walk it.
 */
#include "fakes.h"

#include <cstring>

HRESULT ScriptedWordStream::Init(WordStreamInit* init) {
  ++inits;
  token_ = init->tokenBuffer;
  *token_ = TokenBuffer{};
  unitLevelSeen = init->params->unitLevel;
  // A further Init replays the script from its first word, which the return after the language
  // read-ahead relies on.
  next_ = 0;
  return initAnswer;
}

HRESULT ScriptedWordStream::Next() {
  if (token_ == nullptr || FAILED(initAnswer) || initAnswer == WORDSTREAM_S_ENCRYPTED) {
    if (token_ != nullptr) token_->flags = TOKEN_END;
    return E_UNEXPECTED;
  }
  TokenBuffer& token = *token_;
  token.fieldId = 0;
  token.flags = 0;
  token.length = 0;
  token.text[0] = 0;
  token.trailingCount = 0;
  if (next_ >= script.size()) {
    token.flags = TOKEN_END;
    return WORDSTREAM_S_END;
  }
  const ScriptedWord& word = script[next_++];
  word.text.copy(token.text, word.text.size());
  token.text[word.text.size()] = 0;
  token.length = static_cast<std::uint16_t>(word.text.size());
  token.fieldId = FieldNumber(word.field);
  token.flags = word.flags;
  token.attributes = word.attributes;
  word.trailing.copy(token.trailing, word.trailing.size());
  token.trailingCount = static_cast<std::uint16_t>(word.trailing.size());
  // The last word arrives together with the end: with two words the calls answer S_OK, then
  // WORDSTREAM_S_END, and a third call gives an empty end record.
  if (next_ < script.size()) return S_OK;
  token.flags |= TOKEN_END;
  return WORDSTREAM_S_END;
}

HRESULT FakeDataItem::SetFormatType(FormatType value) {
  format = value;
  calls.emplace_back("format");
  return S_OK;
}

HRESULT FakeDataItem::Keep(const char* name, std::u16string& field, const char16_t* text) {
  field = text;
  calls.emplace_back(name);
  return S_OK;
}

TopicEntry* FakeTopicList::First() {
  hasCursor_ = !entries.empty();
  cursor_ = 0;
  return hasCursor_ ? &entries[0] : nullptr;
}

TopicEntry* FakeTopicList::Advance(int how) {
  if (how != TOPIC_WALK_LIST_ORDER || !hasCursor_) return nullptr;
  // Running off the end drops the cursor, so further calls answer null until First is called
  // again.
  if (cursor_ + 1 >= entries.size()) {
    hasCursor_ = false;
    return nullptr;
  }
  return &entries[++cursor_];
}

int FakeTopicEngine::ProcessText(const char* text, int* consumed, int) {
  textSeen = text;
  *consumed = static_cast<int>(std::strlen(text));
  return processAnswer;
}

int FakeTopicEngine::GetResults(ITopicList** list) {
  if (resultsAnswer != GQ_OK) return resultsAnswer;
  list_.entries.clear();
  for (const ScriptedTopic& topic : topics) {
    // Entries borrow the characters of the scripted topics, so those must stay unchanged while the
    // list is in use.
    list_.entries.push_back({topic.kind, static_cast<std::int16_t>(topic.text.size()), topic.weight,
                             topic.text.c_str()});
  }
  *list = &list_;
  return GQ_OK;
}

int FakeTopicEngine::ReleaseResults(int) {
  ++releases;
  list_.Clear();
  return GQ_OK;
}

HRESULT FakeDetect::DetectLanguageW(const char16_t* text, LanguageId* language) {
  ++detections;
  textSeen = text;
  *language = detected;
  return detectAnswer;
}

// An unknown code succeeds with LANGUAGE_NONE, so the read-ahead goes on to later words.
HRESULT FakeDetect::LanguageFromCode(const char* code, LanguageId* language) {
  *language = std::strcmp(code, "en") == 0   ? LANGUAGE_ENGLISH
              : std::strcmp(code, "fr") == 0 ? LANGUAGE_FRENCH
                                             : LANGUAGE_NONE;
  return S_OK;
}

HRESULT FakeCharacterInfo::Classify(WORD character, DWORD* charClass) {
  const char16_t c = character;
  // All characters from 0xC0 up count as letters, even signs such as 0xD7.
  if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0xC0) {
    *charClass = 0x02;
  } else if (c >= u'0' && c <= u'9') {
    *charClass = 0x22;
  } else if (c == u' ') {
    *charClass = 0x40;
  } else if (c == u'-' || c == u'.') {
    *charClass = 0x80;
  } else {
    *charClass = 0;
  }
  return S_OK;
}
