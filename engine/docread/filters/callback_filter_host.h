// Runs a callback filter: calls its main function until a word is complete or the document
// ends, and turns the word's bytes into the caller's token.
#pragma once

#include <cstdint>

#include "api/host.h"
#include "api/word_records.h"
#include "char_codes.h"
#include "common/interface_ref.h"
#include "filter_context.h"
#include "host_answer_cache.h"
#include "word_filter.h"
#include "word_text.h"

// The reader's buffer over the item stream.
inline constexpr ULONG kCallbackReaderBufferSize = 16384;
class CallbackFilterHost final : public WordFilter {
 public:
  // The character set is not used: the host's code-page state starts at 1252 and the filter
  // chooses its own. Takes a reference to each interface.
  CallbackFilterHost(CharacterSetCode characterSet, const WordStreamParams* params,
                     FormatType formatType, IStream* stream, ICharacterInfo* info,
                     IDocumentSource* documentSource, const FilterCallbacks& callbacks);
  ~CallbackFilterHost();
  CallbackFilterHost(const CallbackFilterHost&) = delete;
  CallbackFilterHost& operator=(const CallbackFilterHost&) = delete;

  // E_UNEXPECTED when a callback is missing or the filter's open fails; the reader's code when
  // it cannot be made.
  HRESULT Open();

  void Delete(std::uint32_t flags) override { DestroyFilterObject(this, flags); }
  int Fill(TokenBuffer* token) override;
  // Closes the filter, reads from the start again and reopens it: 0, or E_OUTOFMEMORY when
  // the filter cannot open.
  HRESULT Reset() override;

 private:
  void PrepareContext();
  void ClearWordForCall();
  void RunMainUntilWord();
  // Delivers the next part of the converted word; the fill result.
  int DeliverPart(TokenBuffer* token);
  static void WriteTrailing(TokenBuffer* token, std::uint32_t wordFlags);

  CharsetState charset_;
  FilterContext context_{};
  FilterWord word_{};
  FilterCallbacks callbacks_;
  std::uint32_t unitFlags_;
  std::uint32_t unitLevel_;
  std::uint16_t ngramLength_;
  std::uint32_t filterFlags_;
  FormatType formatType_;
  InterfaceRef<IStream> stream_;
  InterfaceRef<ICharacterInfo> info_;
  InterfaceRef<IDocumentSource> documentSource_;
  CharacterClassCache classes_;
  WordText text_;
  // The parts of a word cut at blanks that are still to be delivered.
  int nextPart_ = 0;
};
