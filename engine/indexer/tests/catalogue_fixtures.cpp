/*
 * Turns a catalogue's written state into in-memory index images and opens later catalogues over
 * them, so that tests can commit and reopen without a file. CommitImage writes the sections behind
 * some filler and copies the counts and deletion marks; OpenImage puts a stream over such an
 * image, and CatalogueHarness::Open hands one or two of them to CatalogueOpen. An image has to
 * outlive the harness that opened it, since OpenImage keeps a reference to it.
 */
#include "catalogue_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "catalogue_codes.h"

std::vector<BYTE> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

namespace {

// Tells equal from unequal only: 1 says nothing about order. The length test comes first so that
// memcmp never reads past the shorter key.
HRESULT CompareBlobs(const KeyBlob* a, const KeyBlob* b) {
  if (a->length != b->length) return 1;
  return std::memcmp(a->bytes, b->bytes, a->length) == 0 ? 0 : 1;
}

// Document n is bit n - 1, counted from the top of each byte: document 2 gives 0x80 >> 1 = 0x40.
// The size is rounded up past the last bit, so even no documents give one zero byte.
std::vector<BYTE> BitmapBytes(SparseArray* bits, ULONG documents) {
  std::vector<BYTE> bytes(documents / 8 + 1, 0);
  for (ULONG bit = 0; bit < documents; ++bit) {
    int set = 0;
    SparseArrayTestBit(bits, bit, &set);
    if (set != 0) bytes[bit / 8] |= static_cast<BYTE>(0x80 >> (bit % 8));
  }
  return bytes;
}

std::unique_ptr<SparseArray> BitmapArray(const std::vector<BYTE>& bytes) {
  auto array = std::make_unique<SparseArray>();
  SparseArrayInit(array.get(), kSparseIndexPageSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    SparseArraySetByte(array.get(), static_cast<std::uint32_t>(i), bytes[i]);
  }
  return array;
}

// Keeps both sections away from offset 0, so that a reader which forgets to add a section's offset
// meets filler instead of records.
constexpr std::size_t kLeadingBytes = 13;

}  // namespace

HRESULT ByteComparer::CompareGroupKeys(KeyBlob* a, KeyBlob* b) {
  // Counted before the failure is looked at, so refused comparisons show in the count too.
  ++groupCalls;
  return failure != S_OK ? failure : CompareBlobs(a, b);
}

HRESULT ByteComparer::CompareItemKeys(KeyBlob* a, KeyBlob* b) {
  ++itemCalls;
  return failure != S_OK ? failure : CompareBlobs(a, b);
}

IndexImage CommitImage(Catalogue* catalogue) {
  IndexImage image;
  MemoryStream memory;
  BufferedStream* out = nullptr;
  BufferedStreamOpen(&memory, 0, &out);
  const std::vector<BYTE> leading(kLeadingBytes, 0xEE);
  ULONG written = 0;
  BufferedStreamWrite(out, leading.data(), kLeadingBytes, &written);
  ULONG groupsSize = 0;
  ULONG itemsSize = 0;
  EXPECT_EQ(CatalogueWriteSections(catalogue, out, &groupsSize, &itemsSize), S_OK);
  // Closed before the bytes are taken, because the buffered stream may still hold some of them.
  BufferedStreamClose(out, 0);
  image.bytes = memory.Bytes();
  image.groups = {groupsSize, static_cast<ULONG>(kLeadingBytes)};
  // Items follow Groups directly: with 60 bytes of groups they start at 13 + 60 = 73.
  image.items = {itemsSize, static_cast<ULONG>(kLeadingBytes) + groupsSize};

  const CatalogueFigureSet figures = CatalogueFigures(*catalogue);
  image.groupCount = figures.groups;
  image.documentCount = figures.documents;
  image.bitmap21 =
      BitmapBytes(CatalogueDeletionBitmap(catalogue, kFoundIncremental), figures.documents);
  if (figures.openKind != kOpenNone) {
    image.bitmap20 =
        BitmapBytes(CatalogueDeletionBitmap(catalogue, kFoundMain), figures.mainDocuments);
  }
  return image;
}

OpenImage::OpenImage(const IndexImage& image) : image_(image), memory_(image.bytes) {
  BufferedStreamOpen(&memory_, 0, &stream_);
  part.stream = stream_;
  part.groups = image.groups;
  part.items = image.items;
  part.groupCount = image.groupCount;
  part.documentCount = image.documentCount;
}

OpenImage::~OpenImage() {
  BufferedStreamClose(stream_, BSTREAM_CLOSE_DISCARD);
}

SectionBitmaps OpenImage::Bitmaps() const {
  SectionBitmaps bitmaps;
  bitmaps.firstBytes = static_cast<ULONG>(image_.bitmap20.size());
  bitmaps.secondBytes = static_cast<ULONG>(image_.bitmap21.size());
  bitmaps.first = BitmapArray(image_.bitmap20);
  bitmaps.second = BitmapArray(image_.bitmap21);
  return bitmaps;
}

HRESULT CatalogueHarness::Open(const IndexImage* mainImage, const IndexImage* incrementalImage,
                               bool refresh) {
  // The catalogue goes first because it reads through the streams that the two images own.
  // Clearing all three lets a test call Open repeatedly on one harness.
  catalogue.reset();
  incremental.reset();
  main.reset();
  CatalogueOpenParams params;
  params.provider = &provider;
  params.comparer = &comparer;
  params.refresh = refresh;
  SectionBitmaps bitmaps;
  if (mainImage != nullptr) {
    main = std::make_unique<OpenImage>(*mainImage);
    params.main = &main->part;
    bitmaps = main->Bitmaps();
  }
  if (incrementalImage != nullptr) {
    incremental = std::make_unique<OpenImage>(*incrementalImage);
    params.incremental = &incremental->part;
    // Replaces the main image's bitmaps: a pair's incremental image carries the marks for both
    // parts.
    bitmaps = incremental->Bitmaps();
  }
  params.bitmaps = &bitmaps;
  return CatalogueOpen(params, &catalogue);
}

CatalogueHarness::~CatalogueHarness() {
  // Runs before the members are destroyed, so the images' streams are still open while the
  // catalogue closes.
  CatalogueClose(std::move(catalogue));
}

HRESULT AddDocument(Catalogue* catalogue, const std::string& group, const std::string& item,
                    ULONG* document) {
  const HRESULT found = FindGroup(catalogue, group);
  if (FAILED(found)) return found;
  // Only an unknown group is added; the item then goes to the group just found or added.
  if (found == FoundResult(kFoundNone)) {
    const HRESULT hr = CatalogueAddGroup(catalogue, Bytes(group), Bytes("data of " + group));
    if (FAILED(hr)) return hr;
  }
  return CatalogueAddItem(catalogue, Bytes(item), Bytes("data of " + item), document);
}

HRESULT FindGroup(Catalogue* catalogue, const std::string& group) {
  const std::vector<BYTE> key = Bytes(group);
  return CatalogueFindGroup(catalogue, key.data(), key.size());
}

HRESULT FindItem(Catalogue* catalogue, const std::string& item) {
  const std::vector<BYTE> key = Bytes(item);
  return CatalogueFindItem(catalogue, key.data(), key.size());
}

HRESULT Remove(Catalogue* catalogue, const std::string& item) {
  const std::vector<BYTE> key = Bytes(item);
  return CatalogueRemove(catalogue, key.data(), key.size());
}
