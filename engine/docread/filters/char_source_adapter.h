// Builds words from the characters of a CharSource.
//
// A token carries one word, the trailing characters and break levels of every separator after
// it, up to the first character of the next word, which is held back for the next call.
#pragma once

#include <cstdint>

#include "api/host.h"
#include "api/word_records.h"
#include "char_source.h"
#include "common/interface_ref.h"
#include "word_filter.h"
class CharSourceAdapter final : public WordFilter {
 public:
  // Owns `source`; takes a reference to each interface.
  CharSourceAdapter(const WordStreamParams* params, CharSourcePtr source, ICharacterInfo* info,
                    IDocumentSource* documentSource);
  ~CharSourceAdapter() = default;

  void Delete(std::uint32_t flags) override { DestroyFilterObject(this, flags); }
  int Fill(TokenBuffer* token) override;
  HRESULT Reset() override;

 private:
  bool HoldsCharacter() const { return held_.character != 0; }
  // The held-back character, or the source's next one: the source's answer (0 when a character
  // is in `current_`).
  int TakeNextCharacter();
  void TakeWordCharacter(TokenBuffer* token);
  void TakePunctuation(TokenBuffer* token, int* result);
  void TakeSeparator(TokenBuffer* token, const CharRecord& separator);
  // Appends `character` when the word has room; the first one gives the word its attributes.
  static void AppendToWord(TokenBuffer* token, const CharRecord& character);
  void CompleteWord(TokenBuffer* token);
  static void AddTrailing(TokenBuffer* token, const CharRecord& separator);
  void ReportBreakLevels(TokenBuffer* token, CharClass separatorClass);

  std::uint32_t wordCounter_ = 0;
  std::uint32_t unitLevel_;
  std::uint32_t reportedBreaks_ = 0;
  CharRecord current_{};
  CharRecord held_{};  // character 0: nothing held
  InterfaceRef<ICharacterInfo> info_;
  InterfaceRef<IDocumentSource> documentSource_;
  // Declared last so that it goes first: the source is deleted before the references go.
  CharSourcePtr source_;
};
