// Re-indexing: a commit of an indexer that did not index words as documents were added (or
// that lost the words of some) opens every document of the incremental part again through the
// document source, indexes its words, and finishes the build.
#pragma once

#include "api/data_item.h"
#include "api/topic_engine.h"
#include "api/word_stream.h"
#include "build_finish.h"
#include "catalogue.h"
#include "index_runtime.h"
#include "platform/com_ptr.h"

// The word streams of one document: the plain stream and, for an index that takes units, the
// full one.
struct DocumentStreams {
  ComPtr<IWordStream> plain;
  ComPtr<IWordStream> full;
};

// Opens the document's word streams with the runtime's parameters and token buffers, telling
// the sink after each. With `fullOptional` a full stream that fails with a code whose low 16
// bits are 0 leaves the document with its plain stream only.
HRESULT OpenDocumentStreams(IndexRuntime* runtime, IDataItem* item, ITopicEngine* topicEngine,
                            bool fullOptional, DocumentStreams* streams);

// Opens a catalogued document through the document source and its word streams.
HRESULT ReindexDocument(IndexRuntime* runtime, IDocumentSource* source, CatalogueDocument* document,
                        ITopicEngine* topicEngine, DocumentStreams* streams);

// Indexes every document of the incremental part, deleted or not (so that every document keeps
// its unit), and finishes the build with the result replacing the incremental index. Nothing
// is written when nothing changed since the open. INDEX_S_OK or the first failure.
HRESULT ReindexAll(IndexRuntime* runtime, IDocumentSource* source, BufferedStream* stored,
                   ITopicEngine* topicEngine, BuildResult* result);
