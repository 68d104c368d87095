// An index is a folder: its manifest, the index files the manifest names, the writer lock, and
// while a writer works, its temporary files.
//
// A writer takes the lock, writes new files beside the old ones, syncs them, replaces the
// manifest, syncs the folder and only then deletes the files the manifest no longer names and
// any leftover of an earlier run that was killed. A reader takes no lock: it opens the files the
// manifest names, and a file it already has open stays readable after a writer deleted it. So
// after a kill at any moment, or a full disk, the folder holds the old index or the new one.
//
// The host never writes into a folder that is not an index: a folder that holds a file the host
// did not make is refused.
#pragma once

#include <memory>
#include <string>

#include "index_manifest.h"
#include "platform/com_ptr.h"
#include "platform/stream.h"
#include "writer_lock.h"

inline constexpr const char* kManifestFileName = "manifest";

// The streams of an index's files, opened for reading; null where the index has no such file.
struct IndexStreams {
  IndexManifest manifest;
  ComPtr<IStream> main;
  ComPtr<IStream> incremental;
};

// Opens the files of the index in `folder`. HOST_E_NO_INDEX when the folder holds no index yet,
// HOST_E_NOT_AN_INDEX when it holds files but no manifest.
HRESULT OpenIndexStreams(const std::string& folder, IndexStreams* out);

// Whether the folder is empty, or holds the lock or manifest of an index and nothing but the
// host's files (so that it may write there).
bool HoldsOnlyIndexFiles(const std::string& folder);

class IndexWriter {
 public:
  // Takes the folder's lock and removes leftovers. Without `create`, HOST_E_NO_INDEX for a
  // folder that holds no index; with it, a missing or empty folder becomes a new index.
  static HRESULT Open(const std::string& folder, bool create, std::unique_ptr<IndexWriter>* out);

  const std::string& Folder() const { return folder_; }
  const IndexManifest& Manifest() const { return manifest_; }
  // The absolute path of a file of the folder.
  std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }
  // Opens the files of the current manifest for reading.
  HRESULT OpenStreams(IndexStreams* out) const;

  // Makes `next` the index: syncs its files, replaces the manifest, syncs the folder, then
  // deletes the old files and leftovers.
  HRESULT Replace(const IndexManifest& next);
  // Deletes every file of the host's that the manifest does not name.
  void RemoveLeftovers() const;

  // A folder this writer made and never wrote an index into goes again, with its lock, so that
  // a failed or interrupted first index leaves nothing behind.
  ~IndexWriter();
  IndexWriter(const IndexWriter&) = delete;
  IndexWriter& operator=(const IndexWriter&) = delete;

 private:
  IndexWriter(std::string folder, std::unique_ptr<WriterLock> lock, IndexManifest manifest)
      : folder_(std::move(folder)), lock_(std::move(lock)), manifest_(std::move(manifest)) {}

  std::string folder_;
  std::unique_ptr<WriterLock> lock_;
  IndexManifest manifest_;
  bool madeFolder_ = false;
};
