/*
 * Starts a compound-document word stream on a storage, opening the storage from the stream first
 * when only a stream was given.
 */
#include "compound_content.h"

#include "compound_word_stream.h"
#include "stream_lock_bytes.h"

StorageRef AdoptStorage(IStorage* storage) {
  // Attach adds no reference, so the caller must not release the pointer afterwards.
  return StorageRef::Attach(storage);
}

ComPtr<IWordStream> OpenCompoundWordStream(StorageRef storage, ComPtr<IStream> stream,
                                           const CompoundStart& start) {
  // The storage keeps what it needs of the stream.
  if (!storage && stream) OpenCompoundStorage(stream.Get(), storage.Out());
  stream.Reset();
  if (!storage) return {};
  auto words = ComPtr<CompoundWordStream>::Share(NewComObject<CompoundWordStream>());
  if (!words) return {};
  // S_FALSE, a storage with nothing to read, is not a failure: the word stream is still returned.
  const HRESULT started =
      words->InitOnStorage(storage.Get(), start.params, start.tokenBuffer, start.dataItem,
                           start.detect, start.source, start.characterInfo);
  if (FAILED(started)) return {};
  return ComPtr<IWordStream>::Attach(static_cast<ICompoundWordStream*>(words.Detach()));
}
