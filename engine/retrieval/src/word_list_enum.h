// The word-list enumerator: the host hands it one index stream and walks the index's word list
// entry by entry in stored order, learning each entry's number and posting count. The words'
// text is not handed out.
#pragma once

#include <memory>

#include "api/retriever.h"
#include "common/index_file_descriptor.h"
#include "common/index_file_handles.h"
#include "common/word_list.h"
#include "framework/com_class.h"
#include "platform/com_ptr.h"

// No memory for the object or its reader.
inline constexpr HRESULT WLENUM_E_OUT_OF_MEMORY = MakeResult(0x8004F03E);
// The index header cannot be read.
inline constexpr HRESULT WLENUM_E_BAD_HEADER = MakeResult(0x8004F050);
// The word list cannot be positioned.
inline constexpr HRESULT WLENUM_E_SEEK = MakeResult(0x8004F04A);
// A word entry cannot be read.
inline constexpr HRESULT WLENUM_E_BAD_ENTRY = MakeResult(0x8004F060);
// What each operation answers unless something else happens.
inline constexpr HRESULT WLENUM_S_OK = MakeResult(0x00040000);
// Next and Skip at the end of the word list.
inline constexpr HRESULT WLENUM_S_END = S_FALSE;

class WordListEnum final
    : public ComClass<WordListEnum, Exposes<IWordListEnum, IID_IWordListEnum>> {
 public:
  explicit WordListEnum(IUnknown* outer) : ComClass(outer) {}
  ~WordListEnum();
  WordListEnum(const WordListEnum&) = delete;
  WordListEnum& operator=(const WordListEnum&) = delete;

  HRESULT Init(IStream* index, DWORD reserved, DWORD reserved2, IStatusSink* sink) override;
  HRESULT Next(ULONG count, WordListEntry** entries, ULONG* fetched) override;
  HRESULT Skip(ULONG count) override;
  HRESULT Reset() override;
  HRESULT Clone(IWordListEnum** clone) override;

 private:
  HRESULT OpenIndex(IStream* index);
  HRESULT ReadHeaderAndPosition();
  // The entry reader at the first entry, as the header describes the list.
  void StartWalk();
  // The next entry: WLENUM_S_OK, WLENUM_S_END at the end, WLENUM_E_BAD_ENTRY otherwise.
  HRESULT ReadEntry();
  void CloseReader();

  std::unique_ptr<IndexFileReader> reader_;
  ComPtr<IStatusSink> sink_;  // kept for the object's lifetime; no operation calls it
  WordListState entries_;
  IndexDescriptor descriptor_;
  HRESULT result_ = WLENUM_S_OK;
};
