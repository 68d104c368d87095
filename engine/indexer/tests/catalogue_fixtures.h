// Small fixtures for the catalogue's tests: a byte-wise key comparer, and index images made
// of a catalogue's written sections and deletion bitmaps, which a later catalogue opens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue.h"
#include "memory_streams.h"

std::vector<BYTE> Bytes(const std::string& text);
class ByteComparer final : public IKeyComparer {
 public:
  int groupCalls = 0;
  int itemCalls = 0;
  HRESULT failure = S_OK;  // answered instead of comparing, when set

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT CompareGroupKeys(KeyBlob* a, KeyBlob* b) override;
  HRESULT CompareItemKeys(KeyBlob* a, KeyBlob* b) override;
};

// An index file as far as the catalogue reads it: its Groups and Items sections (after a few
// bytes of something else), their counts and its two deletion bitmaps.
struct IndexImage {
  std::vector<BYTE> bytes;
  SectionExtent groups;
  SectionExtent items;
  ULONG groupCount = 0;
  ULONG documentCount = 0;
  std::vector<BYTE> bitmap20;
  std::vector<BYTE> bitmap21;
};

// What a commit of `catalogue` writes as the next index: when it opened a pair or nothing, the
// incremental part with its marks (section 20 for the main part's documents when it has one);
// when it opened a main index alone, the new incremental index of the pair.
IndexImage CommitImage(Catalogue* catalogue);

// An open index over an image; keeps the streams alive while a catalogue reads them.
class OpenImage {
 public:
  explicit OpenImage(const IndexImage& image);
  ~OpenImage();
  OpenImage(const OpenImage&) = delete;
  OpenImage& operator=(const OpenImage&) = delete;

  CataloguePart part;
  SectionBitmaps Bitmaps() const;

 private:
  const IndexImage& image_;
  MemoryStream memory_;
  BufferedStream* stream_ = nullptr;
};

struct CatalogueHarness {
  MemoryProvider provider;
  ByteComparer comparer;
  std::unique_ptr<OpenImage> main;
  std::unique_ptr<OpenImage> incremental;
  CataloguePtr catalogue;

  // Opens over `main` and `incremental` (either may be null); the result of the open.
  HRESULT Open(const IndexImage* mainImage, const IndexImage* incrementalImage,
               bool refresh = false);
  ~CatalogueHarness();
};

// Files one document: finds or adds the group, then adds the item.
HRESULT AddDocument(Catalogue* catalogue, const std::string& group, const std::string& item,
                    ULONG* document = nullptr);
HRESULT FindGroup(Catalogue* catalogue, const std::string& group);
HRESULT FindItem(Catalogue* catalogue, const std::string& item);
HRESULT Remove(Catalogue* catalogue, const std::string& item);
