// The topic engine as its clients see it: the engine's class, its interface `ITopicEngine`, the
// result list `ITopicList` with its entries, and the engine's status codes.
//
// The engine works in 8-bit text and answers its slots with small integer status codes (`GQ_`);
// only the COM plumbing speaks HRESULT.
#pragma once

#include <cstdint>

#include "platform/unknown.h"

// {C4A19B85-2D8E-11D0-93C1-00A0C9E4F2B7}; registered under its class identifier alone.
inline constexpr CLSID CLSID_TopicEngine = {
    0xC4A19B85, 0x2D8E, 0x11D0, {0x93, 0xC1, 0x00, 0xA0, 0xC9, 0xE4, 0xF2, 0xB7}};
// {7E3B52A1-4C8D-11CF-9A2E-0060B8D1C4F3}
inline constexpr IID IID_ITopicEngine = {
    0x7E3B52A1, 0x4C8D, 0x11CF, {0x9A, 0x2E, 0x00, 0x60, 0xB8, 0xD1, 0xC4, 0xF3}};

// The engine's status codes: 16-bit values, zero-extended in a 32-bit result. Codes 9 to 12 are
// made by client wrappers that load the engine, never by the engine itself.
inline constexpr int GQ_OK = 0;
inline constexpr int GQ_ERR = 1;             // among others: the engine is not initialised
inline constexpr int GQ_NOMEMORY = 2;        // an allocation failed, or too many key terms
inline constexpr int GQ_OPENFAIL = 3;        // a text file or output name cannot be opened
inline constexpr int GQ_BADMODE = 4;         // SetOutputName outside MODE_KEY_TERMS
inline constexpr int GQ_REGERR = 5;          // not made by the engine
inline constexpr int GQ_READFAIL = 6;        // a data file cannot be read, or lexmod refused it
inline constexpr int GQ_WRITEFAIL = 7;       // not made by the engine
inline constexpr int GQ_BADINPUTBUFFER = 8;  // a short or out-of-range tuning array
inline constexpr int GQ_COM_NOMEMORY = 9;
inline constexpr int GQ_COM_CLASSNOTREG = 10;
inline constexpr int GQ_COM_DLLNOTFOUND = 11;
inline constexpr int GQ_COM_ERR = 12;
inline constexpr int GQ_BADLANGUAGE = 13;            // a language index above 7
inline constexpr int GQ_EMPTY_OUTPUT = 14;           // GetResults left an empty list
inline constexpr int GQ_EOB = 15;                    // not made by the engine
inline constexpr int GQ_OPENFAIL_INDEX = 16;         // the output callback refused the output
inline constexpr int GQ_OPENFAIL_MORPH = 17;         // the morphology data file does not exist
inline constexpr int GQ_OPENFAIL_RULE = 18;          // the rule file does not exist
inline constexpr int GQ_OPENFAIL_ADVICE = 19;        // not made by the engine
inline constexpr int GQ_OPENFAIL_GQ = 20;            // not made by the engine
inline constexpr int GQ_OPENFAIL_PP = 21;            // not made by the engine
inline constexpr int GQ_NTK_LOADFAIL = 22;           // lexmod could not be loaded
inline constexpr int GQ_NTK_NO_REQUESTHANDLER = 23;  // lexmod lacks LXM_RQHandler
inline constexpr int GQ_WORDS_COLLECTED = 24;        // mode 6 stopped after collecting words

// What the engine is opened for: the first argument of ITopicEngine::Initialize. A value
// outside this list opens as MODE_ALT_RULES does.
enum TopicEngineMode : int {
  MODE_TOPICS = 0,        // ranked topics of one text, then its ranked sentences
  MODE_TOPIC_MERGE = 1,   // topics merged over the documents of one text
  MODE_INDEX_TOPICS = 2,  // topics per document for the indexer
  MODE_QUERY_OUTPUT = 3,  // a query per sentence, through the output callback
  MODE_QUERY_LIST = 4,    // a query per sentence, as query-term entries of the list
  MODE_ALT_RULES = 5,     // topics with the alternative rule file and no mode settings
  MODE_WORD_CHECK = 6,    // candidate words checked by the client's IWordCheck
  MODE_KEY_TERMS = 7,     // key terms per sentence, to the output named by SetOutputName
};

// The language index of ITopicEngine::Initialize; 7 opens English as 0 does.
enum TopicLanguage : int {
  TOPIC_LANGUAGE_ENGLISH = 0,
  TOPIC_LANGUAGE_FRENCH = 1,
  TOPIC_LANGUAGE_GERMAN = 2,
  TOPIC_LANGUAGE_DUTCH = 3,
  TOPIC_LANGUAGE_SPANISH = 4,
  TOPIC_LANGUAGE_ITALIAN = 5,
  TOPIC_LANGUAGE_PORTUGUESE = 6,
  TOPIC_LANGUAGE_ENGLISH_ALIAS = 7,
};

// Kinds of result-list entries.
inline constexpr std::uint32_t TOPIC_ENTRY_TOPIC = 0;
inline constexpr std::uint32_t TOPIC_ENTRY_SUBTOPIC = 1;
inline constexpr std::uint32_t TOPIC_ENTRY_SENTENCE = 2;
inline constexpr std::uint32_t TOPIC_ENTRY_QUERY_TERM = 5;
inline constexpr std::uint32_t TOPIC_ENTRY_CANDIDATE_WORD = 6;

// How ITopicList::Next and ITopicList::Advance walk: to the next top-level topic of a topic (any
// other entry has none), or to the entry that follows in list order.
inline constexpr int TOPIC_WALK_NEXT_TOPIC = 0;
inline constexpr int TOPIC_WALK_LIST_ORDER = 3;

// ITopicList::SortByWeight's answers beside 1: the list does not start with a query term; memory
// ran out.
inline constexpr int TOPIC_SORT_NOT_QUERY_TERMS = -1;
inline constexpr int TOPIC_SORT_NO_MEMORY = -2;

// A result-list entry as clients read it; the entry and its text belong to the list. Entries of
// every kind begin with `kind`; the text fields carry a topic's phrase or a query term's query.
struct TopicEntry {
  std::uint32_t kind;       // one of the TOPIC_ENTRY_ kinds
  std::int16_t textLength;  // bytes of `text`
  std::int16_t weight;      // the entry's 16-bit weight
  const char* text;         // zero-terminated 8-bit text
};

// Categories of a query term: a query whose first item carries the query-quality mark, and any
// other.
inline constexpr std::uint32_t TOPIC_QUERY_PLAIN = 0;
inline constexpr std::uint32_t TOPIC_QUERY_QUALITY = 2;

// A query-term entry as clients read it: an entry of kind TOPIC_ENTRY_QUERY_TERM is one of these.
// It is a plain record, so that a client reaches it from the TopicEntry the list hands out with a
// static_cast and needs no type information from the engine.
struct TopicQueryTermEntry : TopicEntry {
  std::uint32_t category;  // TOPIC_QUERY_QUALITY or TOPIC_QUERY_PLAIN
};

// A sentence entry as clients read it: an entry of kind TOPIC_ENTRY_SENTENCE is one of these,
// reached with a static_cast as a query term is. The entry has no text of its own: it tells
// where its sentence lies in the texts processed since the results were last released.
struct TopicSentenceEntry : TopicQueryTermEntry {
  std::int32_t sentenceOffset;  // byte offset of the sentence
  std::int16_t sentenceLength;  // bytes of the sentence
  std::int16_t sentenceScore;   // the sentence's rank score
};

// One occurrence of a topic or subtopic; the hit belongs to the list. In mode 1 only the
// offset and the tag are filled.
struct TopicHit {
  std::int32_t offset;          // byte offset of the occurrence
  std::int16_t length;          // bytes of the occurrence
  std::int32_t sentenceOffset;  // byte offset of its sentence
  std::int16_t sentenceLength;
  std::int16_t sentenceScore;
  std::int32_t tag;  // the tag the text was handed over with
  TopicHit* next;
  TopicHit* previous;
};
// A source of 8-bit text, handed out one character at a time with line ends normalised. The
// engine brings its own over files and caller buffers; a client may install one with
// SetTextSource and must implement UseBuffer, Open, Size, Read, Close and NextChar. The engine
// never destroys a client's source.
class ITextSource {
 public:
  virtual void Destroy() = 0;              // slot 0: deletes a source made with new
  virtual int Open(const char* path) = 0;  // slot 1: a handle, -1 on failure
  virtual std::int32_t Read() = 0;         // slot 2: bytes read into the buffer
  virtual std::int32_t Seek(std::int32_t offset, int origin) = 0;  // slot 3
  virtual std::int32_t Size() = 0;                                 // slot 4
  virtual void Close() = 0;                                        // slot 5
  virtual char* SetBufferSize(std::int32_t length) = 0;            // slot 6
  virtual bool AtEnd(const char* position) = 0;                    // slot 7
  virtual bool IsOpen() = 0;                                       // slot 8
  virtual int Refill() = 0;                                        // slot 9
  // 1 with a character and its width in bytes, else TEXT_NEW_BLOCK or TEXT_END.
  virtual int NextChar(char* character, std::int32_t* width) = 0;  // slot 10
  virtual const char* UseBuffer(const char* text) = 0;             // slot 11

 protected:
  ~ITextSource() = default;
};

// ITextSource::NextChar and ITextSource::Refill: a new block was read; the end of the data.
inline constexpr int TEXT_NEW_BLOCK = -2;
inline constexpr int TEXT_END = -1;

// Writes the output of the query modes: (code, text, reserved 0, user pointer's address).
using TopicOutputCallback = int (*)(int code, const char* text, int reserved, void** user);

// Codes of TopicOutputCallback: the output ends; the output named by the text opens (a
// non-zero answer refuses it); a piece of output.
inline constexpr int OUTPUT_CLOSE = 4;
inline constexpr int OUTPUT_OPEN = 5;
inline constexpr int OUTPUT_WRITE = 6;
// The client's judge of words in MODE_WORD_CHECK. The engine calls only CheckWord, its sixth
// slot, and takes no reference; the slots before it are the client's own.
class IWordCheck : public IUnknown {
 public:
  virtual int ClientSlot3() = 0;
  virtual int ClientSlot4() = 0;
  // 8-bit, NUL-terminated word; WORD_CHECK_KNOWN when the client knows it.
  virtual int CheckWord(const char* word) = 0;  // slot 5

 protected:
  ~IWordCheck() = default;
};

inline constexpr int WORD_CHECK_KNOWN = 1000;

// Flags of ITopicEngine::SetOptions. ENGINE_OPTION_WORD_CHECK is set or cleared by every call;
// the others only set what they name.
inline constexpr int ENGINE_OPTION_WORD_CHECK = 0x1;    // ask the installed IWordCheck
inline constexpr int ENGINE_OPTION_WORD_CHECKER = 0x2;  // the value is the IWordCheck
inline constexpr int ENGINE_OPTION_MARKUP = 0x4;        // marker tokens
inline constexpr int ENGINE_OPTION_QUERY_PATHS = 0x8;
inline constexpr int ENGINE_OPTION_SENTENCE_VARIANTS = 0x10;
inline constexpr int ENGINE_OPTION_RANKED_SENTENCES = 0x20;
// The engine-owned result list; it stays valid until the next ITopicEngine::ReleaseResults.
class ITopicList : public IUnknown {
 public:
  virtual void Destroy() = 0;                                // slot 3: used by the engine
  virtual void Clear() = 0;                                  // slot 4
  virtual TopicEntry* First() = 0;                           // slot 5: becomes the cursor
  virtual TopicEntry* Next(TopicEntry* entry, int how) = 0;  // slot 6
  virtual TopicEntry* Advance(int how) = 0;                  // slot 7: Next from the cursor
  virtual TopicEntry* SetCursor(TopicEntry* entry) = 0;      // slot 8
  virtual std::int32_t Count() = 0;                          // slot 9
  virtual TopicHit* FirstHit(TopicEntry* entry) = 0;         // slot 10
  virtual TopicHit* NextHit(TopicEntry* entry) = 0;          // slot 11
  virtual TopicEntry* ParentTopic(TopicEntry* entry) = 0;    // slot 12
  virtual std::int32_t HitCount(TopicEntry* entry) = 0;      // slot 13
  virtual int SortByWeight() = 0;                            // slot 14

 protected:
  ~ITopicList() = default;
};

// The topic merging and query building engine. Every slot from 4 on answers a GQ_ code unless
// noted.
class ITopicEngine : public IUnknown {
 public:
  // Internal: called by Release with its free-the-memory flag set; never called by clients.
  virtual void Destroy(int freeMemory) = 0;  // slot 3
  virtual int Initialize(int mode, int language, const char* options, int reserved,
                         const char* ruleFilePath, int extra) = 0;  // slot 4
  // A non-null text becomes the current text; `consumed` receives the end offset of the last
  // sentence taken.
  virtual int ProcessText(const char* text, int* consumed, int tag) = 0;  // slot 5
  virtual int ProcessFile(const char* path, int tag) = 0;                 // slot 6
  // Hands out the engine-owned list without adding a reference.
  virtual int GetResults(ITopicList** list) = 0;                                 // slot 7
  virtual int SetParameters(const std::int32_t* values, int count) = 0;          // slot 8
  virtual int GetParameters(std::int32_t* values, int count, int defaults) = 0;  // slot 9
  virtual int SetTextSource(int reserved, ITextSource* source) = 0;              // slot 10
  virtual int SetOutputName(const char* name) = 0;                               // slot 11
  virtual int SetOptions(int flags, void* value) = 0;                            // slot 12
  virtual int Reserved(int a, int b) = 0;                                        // slot 13
  // Deletes the result list; every ITopicList obtained before becomes invalid.
  virtual int ReleaseResults(int reserved) = 0;                                 // slot 14
  virtual int DiscardResults(int a, int b) = 0;                                 // slot 15
  virtual void SetFlag() = 0;                                                   // slot 16
  virtual std::uint16_t GetStatus() = 0;                                        // slot 17
  virtual int Uninitialize() = 0;                                               // slot 18
  virtual int SetOutputCallback(TopicOutputCallback callback, void* user) = 0;  // slot 19
  virtual const char* GetVersion() = 0;                                         // slot 20

 protected:
  ~ITopicEngine() = default;
};
