// The word streams' interfaces: a document of a given format turned into word records, one per
// call, and the linguistic word stream that adds the document's language and topic phrases.
#pragma once

#include <cstdint>

#include "api/word_records.h"
#include "platform/unknown.h"

class ITopicEngine;

// {5B7E2183-6C2B-11D0-A7E4-0040F1C2D3E5}
inline constexpr IID IID_IWordStream = {
    0x5B7E2183, 0x6C2B, 0x11D0, {0xA7, 0xE4, 0x00, 0x40, 0xF1, 0xC2, 0xD3, 0xE5}};
// {5B7E218F-6C2B-11D0-A7E4-0040F1C2D3E5}
inline constexpr IID IID_ILinguisticWordStream = {
    0x5B7E218F, 0x6C2B, 0x11D0, {0xA7, 0xE4, 0x00, 0x40, 0xF1, 0xC2, 0xD3, 0xE5}};

// What IWordStream::Init answers for an encrypted document: the stream holds no filter.
inline constexpr HRESULT WORDSTREAM_S_ENCRYPTED = 1;
// What IWordStream::Next answers once the stream is exhausted (the record has TOKEN_END).
inline constexpr HRESULT WORDSTREAM_S_END = 1;
// The bits the linguistic word stream ORs into a failure code of the topic engine.
inline constexpr std::uint32_t WORDSTREAM_TOPIC_ENGINE_FAILURE = 0x80880000;
// Calling order: Init, then Next until it answers 1 or a failure; Init may restart the stream at
// any time, on the same or another content.
class IWordStream : public IUnknown {
 public:
  // 0; 1 for an encrypted document; E_INVALIDARG; E_OUTOFMEMORY; a filter's opening error.
  virtual HRESULT Init(WordStreamInit* init) = 0;  // slot 3
  // 0: a record was written; 1: the end (the record may still hold a last word);
  // E_UNEXPECTED: not initialised.
  virtual HRESULT Next() = 0;  // slot 4
  // Not used: E_NOTIMPL.
  virtual HRESULT Reserved(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c) = 0;  // slot 5

 protected:
  ~IWordStream() = default;
};

// The first six slots are those of IWordStream; slots 7 to 14 are the stream's own steps, which
// other components do not call.
class ILinguisticWordStream : public IWordStream {
 public:
  // A null engine gives E_INVALIDARG and changes nothing.
  virtual HRESULT SetAnalyzer(ITopicEngine* engine) = 0;       // slot 6
  virtual HRESULT NextPhraseWord() = 0;                        // slot 7: 1 when no phrase is left
  virtual HRESULT FetchPhrase() = 0;                           // slot 8: 1 when no topic is left
  virtual HRESULT AppendAnalysisText() = 0;                    // slot 9: 1 once the text is closed
  virtual HRESULT RunAnalyzer() = 0;                           // slot 10
  virtual HRESULT AppendAuthorWord() = 0;                      // slot 11: 1 when full
  virtual HRESULT AppendDetectText() = 0;                      // slot 12: 1 when full
  virtual HRESULT AppendTitleWord() = 0;                       // slot 13
  virtual HRESULT AppendSummaryWord(std::uint16_t level) = 0;  // slot 14: 1 ignored or full

 protected:
  ~ILinguisticWordStream() = default;
};
