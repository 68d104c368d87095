// Compound documents: content that the host hands over as a storage, or as a stream whose format
// carries FMT_FLAG_COMPOUND. They are read by the compound-document word stream, which walks the
// storage and reads each of its streams through a word stream of its own.
#pragma once

#include "api/host.h"
#include "api/word_stream.h"
#include "platform/com_ptr.h"
#include "platform/storage.h"

using StorageRef = ComPtr<IStorage>;

// Takes over the reference that the host handed out.
StorageRef AdoptStorage(IStorage* storage);

// What a compound-document word stream is started with, besides its content.
struct CompoundStart {
  WordStreamParams* params;
  TokenBuffer* tokenBuffer;
  IDataItem* dataItem;
  IDetect* detect;
  IDocumentSource* source;
  ICharacterInfo* characterInfo;
};

// The word stream over a compound document: over `storage` when the host gave one, else over
// `stream` opened as a compound file. Both references are let go here. Null when no stream
// could be made or started.
ComPtr<IWordStream> OpenCompoundWordStream(StorageRef storage, ComPtr<IStream> stream,
                                           const CompoundStart& start);
