/*
 * Plays the host for a search with small deterministic objects whose answers and failures a test
 * sets through public fields. A document source turns catalogue keys into data items, the items
 * open word streams, and each stream writes its words into the token buffer its caller supplied.
 * The objects also record what was done to them, so a test can check it afterwards. Pointers
 * handed out carry a reference for the caller, while the source and the enumerator keep their own.
 */
#include "retriever_test_host.h"

#include <algorithm>

namespace {

constexpr char16_t kFirstNgram = 0x4E00;
constexpr char16_t kLastNgram = 0x9FFF;

bool IsBreak(char16_t character) {
  return std::u16string_view(u" \t\"()=|/&,.!").find(character) != std::u16string_view::npos;
}

// The length decides where the key ends, so zero bytes inside it are kept. A null blob or null
// bytes give an empty key.
std::string KeyText(const KeyBlob* blob) {
  if (blob == nullptr || blob->bytes == nullptr) return {};
  const auto* bytes = reinterpret_cast<const char*>(blob->bytes);
  return std::string(bytes, bytes + blob->length);
}

}  // namespace

HRESULT TestCharacterInfo::ConvertByte(CharacterSetCode, BYTE byte, WORD* out) {
  *out = byte;
  return S_OK;
}

HRESULT TestCharacterInfo::Convert(CharacterSetCode, WORD, const BYTE* bytes, WORD* out) {
  *out = bytes[0];
  return S_OK;
}

HRESULT TestCharacterInfo::ToLower(WORD character, WORD* out) {
  *out = (character >= u'A' && character <= u'Z') ? static_cast<WORD>(character + 32) : character;
  return S_OK;
}

// When `failure` is set it is returned before anything is written, so the caller's class keeps its
// old value.
HRESULT TestCharacterInfo::Classify(WORD character, DWORD* charClass) {
  if (failure != S_OK) return failure;
  if ((character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z')) {
    *charClass = kLetter;
  } else if (character >= u'0' && character <= u'9') {
    *charClass = kDigit;
  } else if (character >= kFirstNgram && character <= kLastNgram) {
    *charClass = kNgram;
  } else if (IsBreak(character)) {
    *charClass = kBreak;
  } else {
    *charClass = kOther;
  }
  return S_OK;
}

std::vector<ItemWord> WordsOf(const std::u16string& text) {
  std::vector<ItemWord> words;
  std::size_t start = 0;
  while (start < text.size()) {
    // After the last blank, find gives npos. Capping it at the size matters: npos + 1 wraps to 0
    // and the loop would start again.
    const std::size_t end = std::min(text.find(u' ', start), text.size());
    // Blanks in a row give no empty words: in "a  b" the second step has start 2 and end 2 and
    // adds nothing.
    if (end > start) words.push_back({text.substr(start, end - start), 0});
    start = end + 1;
  }
  return words;
}

HRESULT TestWordStream::Next() {
  if (failure_ != S_OK) return failure_;
  // Only the two bits this stream sets itself are cleared; the other flags in the caller's token
  // stay as they were.
  const std::uint32_t kept = token_->flags & ~(TOKEN_END | TOKEN_WORD_COMPLETE);
  // The position stays at the end, so every further call answers the end again. Field and word
  // number keep the last word's values.
  if (next_ == words_.size()) {
    token_->length = 0;
    token_->text[0] = 0;
    token_->flags = kept | TOKEN_END;
    return WORDSTREAM_S_END;
  }
  const ItemWord& word = words_[next_++];
  std::copy(word.text.begin(), word.text.end(), token_->text);
  token_->text[word.text.size()] = 0;
  token_->length = static_cast<std::uint16_t>(word.text.size());
  token_->fieldId = word.field;
  // The position has already moved past this word, so the first word gets number 1.
  token_->wordNumber = static_cast<std::uint32_t>(next_);
  token_->flags = kept | TOKEN_WORD_COMPLETE;
  return S_OK;
}

// The call is counted and its parameters kept even when there is no stream, which is answered as
// success with a null pointer. A new stream starts with one reference, which passes to the caller,
// and it writes to the token buffer by pointer, so the buffer must outlive it.
HRESULT TestDataItem::Open(const std::vector<ItemWord>& words, bool has, WordStreamParams* params,
                           TokenBuffer* tokenBuffer, IWordStream** out) {
  *out = nullptr;
  ++wordStreamsOpened;
  paramsSeen = *params;
  if (!has) return S_OK;
  *out = new TestWordStream(words, tokenBuffer, content_.readFailure);
  return S_OK;
}

HRESULT TestDataItem::OpenWordStream(WordStreamParams* params, TokenBuffer* tokenBuffer,
                                     IStatusSink*, ITopicEngine*, IWordStream** out) {
  // A failure here comes before Open, so it is not counted as an opened stream.
  if (content_.openFailure != S_OK) return content_.openFailure;
  return Open(content_.words, content_.hasStream, params, tokenBuffer, out);
}

HRESULT TestDataItem::OpenPlainWordStream(WordStreamParams* params, TokenBuffer* tokenBuffer,
                                          IStatusSink*, ITopicEngine*, IWordStream** out) {
  return Open(content_.plainWords, content_.hasPlainStream, params, tokenBuffer, out);
}

HRESULT TestDataItem::GetScore(std::uint32_t* out) {
  *out = score;
  return S_OK;
}

HRESULT TestDataItem::SetScore(std::uint32_t value) {
  score = value;
  // `score` holds just the last value; the list shows every value set, in order.
  scoresSet.push_back(value);
  return S_OK;
}

HRESULT TestDataItem::GetIndexNumber(std::uint16_t* out) {
  *out = indexNumber;
  return S_OK;
}

HRESULT TestDataItem::SetIndexNumber(std::uint16_t value) {
  indexNumber = value;
  return S_OK;
}

HRESULT TestDataItem::GetItemNumber(std::uint32_t* out) {
  *out = itemNumber;
  return S_OK;
}

HRESULT TestDataItem::SetItemNumber(std::uint32_t value) {
  itemNumber = value;
  return S_OK;
}

TestDocumentSource::TestDocumentSource()
    : characters(ComPtr<TestCharacterInfo>::Attach(new TestCharacterInfo())) {}

HRESULT TestDocumentSource::GetCharacterInfo(ICharacterInfo** info) {
  *info = nullptr;
  if (characterFailure != S_OK) return characterFailure;
  // The caller gets a reference of its own, beside the one `characters` holds.
  characters->AddRef();
  *info = characters.Get();
  return S_OK;
}

HRESULT TestDocumentSource::OpenDataItem(KeyBlob* groupKey, KeyBlob* groupData, KeyBlob* itemKey,
                                         KeyBlob* itemData, IDataItem** item) {
  *item = nullptr;
  if (openFailure != S_OK) return openFailure;
  const std::string key = KeyText(itemKey);
  TestContent content;
  // The search does not stop at a match, so with duplicate keys the last entry wins. An unlisted
  // key keeps the default content, a stream with no words.
  for (const auto& [name, chosen] : contents) {
    if (name == key) content = chosen;
  }
  auto made = MakeTestObject<TestDataItem>(content);
  made->groupKey = KeyText(groupKey);
  made->groupData = KeyText(groupData);
  made->itemKey = key;
  made->itemData = KeyText(itemData);
  // The list holds its own reference, so a test can still inspect the item after the caller has
  // released it.
  opened.push_back(made);
  made->AddRef();
  *item = made.Get();
  return S_OK;
}

HRESULT TestItemEnum::Next(ULONG, IDataItem** item, ULONG* fetched) {
  *item = nullptr;
  if (fetched != nullptr) *fetched = 0;
  // The failure takes the place of an item and is given once: with three items and index 1, the
  // calls give item 0, the failure, then item 2. It is tested before the end, so an index equal to
  // the item count fails after the last item.
  if (failureAt != S_OK && next_ == failureIndex) {
    ++next_;
    return failureAt;
  }
  if (next_ >= items.size()) return S_FALSE;
  TestDataItem* next = items[next_++].Get();
  next->AddRef();
  *item = next;
  if (fetched != nullptr) *fetched = 1;
  return S_OK;
}

// The event is recorded before it is answered, so refused ones are listed too. With two allowed,
// the first two progress events pass and the third is refused, as are later ones until the counter
// is reset.
HRESULT RecordingSink::Notify(DWORD event, std::uintptr_t a, std::uintptr_t) {
  events.push_back({event, a});
  if (event != 1) return otherAnswer;
  return ++progressSeen > progressAllowed ? progressRefusal : S_OK;
}

int RecordingSink::Count(DWORD event) const {
  return static_cast<int>(std::count_if(events.begin(), events.end(),
                                        [&](const Event& e) { return e.event == event; }));
}
