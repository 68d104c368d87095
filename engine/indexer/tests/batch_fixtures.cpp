/*
 * Feeds listed tokens through an indexing context and decodes the run files that come out, so a
 * test can compare words and postings. Add wraps the tokens in a FakeWordStream that writes into
 * the runtime's full token buffer, Flush has the context write a run, and Runs picks the run files
 * out of the in-memory provider for ReadRun to decode. Init comes before the first Add, since the
 * constructor only fills the runtime.
 */
#include "batch_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/index_byte_order.h"
#include "common/index_file_header_reader.h"
#include "common/posting_list_cursor.h"
#include "common/word_collation.h"
#include "common/word_list.h"

std::u16string U(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

FakeToken Word(const std::string& text, ULONG field) {
  FakeToken token;
  token.text = U(text);
  token.field = field;
  return token;
}

FakeToken Break(ULONG flags) {
  FakeToken token;
  token.flags = flags;
  return token;
}

namespace {

// Clears the record first, so nothing of the token before shows through. Text and spans must fit
// the record's arrays.
void Fill(TokenBuffer* record, const FakeToken& token, ULONG position) {
  *record = TokenBuffer{};
  record->flags = token.flags;
  record->fieldId = token.field;
  record->length = static_cast<std::uint16_t>(token.text.size());
  std::copy(token.text.begin(), token.text.end(), record->text);
  record->digitCount = static_cast<std::uint32_t>(std::count_if(
      token.text.begin(), token.text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }));
  record->attributes = token.attributes;
  record->charClass = token.charClass;
  record->position = position;
  record->wordNumber = position + 1;
  record->spanCount = static_cast<std::uint16_t>(token.spans.size());
  std::copy(token.spans.begin(), token.spans.end(), record->spans);
}

std::u16string ToU16(const char16_t* text, ULONG length) {
  return std::u16string(text, text + length);
}

}  // namespace

// Positions advance by 10 per token, and word numbers with them: the first three tokens get
// positions 0, 10, 20 and word numbers 1, 11, 21.
HRESULT FakeWordStream::Next() {
  if (next_ < tokens.size()) {
    Fill(record_, tokens[next_++], position_);
    position_ += 10;
    return S_OK;
  }
  if (bareEnd) {
    *record_ = TokenBuffer{};
    record_->flags = TOKEN_END;
    record_->position = position_;
  }
  return endAnswer;
}

std::int32_t FakeMorphology::GetRoots(const char16_t* word, std::int32_t byteLength, ZXMorRoot* out,
                                      std::int32_t maximum) {
  ++rootCalls;
  // byteLength counts bytes of two-byte characters, so 8 gives a key of 4 characters.
  const std::string key(word, word + byteLength / 2);
  auto found = roots.find(key);
  if (found == roots.end()) return 0;
  std::int32_t count = 0;
  for (const Root& root : found->second) {
    // Storing stops at `maximum`, but the return value does not: three roots with room for two
    // store two and answer 3, so a caller must cap the count before reading `out`.
    if (count == maximum) break;
    ZXMorRoot record{};
    for (std::size_t k = 0; k < root.text.size(); ++k) record.text[k] = root.text[k];
    record.byteLength = static_cast<std::uint32_t>(root.text.size() * 2);
    record.flags = root.flags;
    out[count++] = record;
  }
  // As lexmod answers: every root it found, however many were stored.
  return static_cast<std::int32_t>(found->second.size());
}

// `word` must end in 0. An unknown word answers 0 and leaves `key` untouched; a known one needs
// room for its key and the closing 0.
std::int32_t FakeMorphology::PhoneticKey(const char16_t* word, char16_t* key) {
  std::string text;
  for (const char16_t* c = word; *c != 0; ++c) text.push_back(static_cast<char>(*c));
  auto found = keys.find(text);
  if (found == keys.end()) return 0;
  std::copy(found->second.begin(), found->second.end(), key);
  key[found->second.size()] = 0;
  return static_cast<std::int32_t>(found->second.size());
}

// The pointers lead into `words` and hold only while that vector is neither changed nor destroyed.
std::vector<const RunWordEntry*> RunContents::Find(const std::u16string& word) const {
  std::vector<const RunWordEntry*> found;
  for (const RunWordEntry& entry : words) {
    if (entry.word == word) found.push_back(&entry);
  }
  return found;
}

// Null both for no entry and for several, so a word indexed under two fields is not returned here.
const RunWordEntry* RunContents::Only(const std::u16string& word) const {
  auto found = Find(word);
  return found.size() == 1 ? found.front() : nullptr;
}

// An image that cannot be opened or has no readable header comes back as empty contents with no
// damage noted.
RunContents ReadRun(const ByteVector& bytes) {
  RunContents run;
  MemoryStream memory(bytes);
  BufferedStream* raw = nullptr;
  if (FAILED(BufferedStreamOpen(&memory, 0, &raw))) return run;
  BufferedStreamPtr stream(raw);
  IndexDescriptor descriptor;
  if (ReadIndexHeader(stream.get(), &descriptor) != 0) return run;
  std::copy(descriptor.values.begin(), descriptor.values.end(), run.values.begin());
  const SectionExtent documents = descriptor.Role(ROLE_DOCUMENTS);
  for (ULONG offset = 0; offset + 12 <= documents.size; offset += 12) {
    const BYTE* record = bytes.data() + documents.offset + offset;
    run.records.push_back({LoadLe32(record), LoadLe32(record + 4), LoadLe32(record + 8)});
  }
  const SectionExtent postings = descriptor.Role(ROLE_POSTINGS);
  const SectionExtent words = descriptor.Role(ROLE_WORDS);
  auto state = std::make_unique<WordListState>();
  state->stream = stream.get();
  state->wordListSize = words.size;
  state->postingSectionSize = postings.size;
  BufferedStreamSeek(stream.get(), static_cast<LONG>(words.offset), STREAM_SEEK_SET, nullptr);
  state->expectedPostingOffset = 0;
  HRESULT hr = S_OK;
  while ((hr = ReadWordEntry(state.get())) == WORDLIST_S_OK) {
    const WordEntry& entry = state->entry;
    RunWordEntry word;
    word.word = ToU16(entry.word.data(), entry.wordLength);
    word.flags = entry.flags;
    word.field = entry.fieldValue;
    // One slot more than the entry claims, so that a list with too many numbers shows: a claim of
    // 3 gives room for 4, and a fourth number makes `delivered` differ.
    std::vector<ULONG> numbers(entry.postingCount + 1);
    PostingListCursor cursor;
    ULONG position = 0;
    const ULONG delivered =
        cursor.Decode(bytes.data() + postings.offset + entry.postingOffset, entry.postingLength,
                      &position, numbers.data(), static_cast<ULONG>(numbers.size()));
    numbers.resize(delivered);
    if (cursor.Damaged() || delivered != entry.postingCount) run.damage.emplace_back("postings");
    word.postings = numbers;
    if (!run.words.empty()) {
      const RunWordEntry& before = run.words.back();
      const int order = CompareWords(before.word.c_str(), word.word.c_str());
      // The same word may follow itself as long as its field does not fall; an equal word and
      // field also pass.
      if (order > 0 || (order == 0 && before.field > word.field)) run.damage.emplace_back("order");
    }
    run.words.push_back(word);
  }
  if (hr != WORDLIST_E_END) run.damage.emplace_back("word list");
  if (run.words.size() != run.values[PARAM_WORD_ENTRIES]) run.damage.emplace_back("entries");
  return run;
}

IndexInfo BatchHarness::DefaultInfo() {
  IndexInfo info = kIndexInfoDefaults;
  info.unitFlags = 0;  // one unit per document
  return info;
}

// The runtime points at members of this harness, so a copy would still use the original's provider
// and characters.
BatchHarness::BatchHarness(const IndexInfo& info, ULONG budget) {
  runtime.info = info;
  runtime.provider = &provider;
  runtime.sink = ComPtr<IStatusSink>::Share(&sink);
  runtime.characterInfo = &characters;
  runtime.memoryBudget = budget;
}

HRESULT BatchHarness::Init() {
  return IndexingContextInit(&context, &runtime);
}

HRESULT BatchHarness::Add(const std::vector<FakeToken>& tokens, ULONG document, ULONG itemOffset) {
  FakeWordStream full(Full(), tokens);
  // The context call takes the item offset before the document number, the reverse of this method;
  // both are ULONG, so a swap would compile.
  return IndexingContextAddDocument(&context, nullptr, &full, itemOffset, document);
}

HRESULT BatchHarness::Flush(const RunCatalogue* catalogue) {
  return IndexingContextFlushRun(&context, catalogue);
}

std::vector<RunContents> BatchHarness::Runs() {
  std::vector<RunContents> runs;
  // Request k and item k are taken as the same stream: the extension of one selects the bytes of
  // the other.
  for (std::size_t k = 0; k < provider.requests.size() && k < provider.items.size(); ++k) {
    const std::string& extension = provider.requests[k].extension;
    if (extension != "idx" && extension != "inc" && extension != "in2") continue;
    const MemoryItem& item = *provider.items[k];
    if (item.deletes > 0 || item.bytes->empty()) continue;
    runs.push_back(ReadRun(*item.bytes));
    for (const std::string& what : runs.back().damage) ADD_FAILURE() << "run " << k << ": " << what;
  }
  return runs;
}

// Anything but exactly one run gives empty contents, which a test sees as missing words rather
// than as a failure raised here.
RunContents BatchHarness::OnlyRun() {
  std::vector<RunContents> runs = Runs();
  return runs.size() == 1 ? runs.front() : RunContents{};
}
