/*
 * Builds a catalogue from the open index parts, reports its figures and writes its tables out for
 * the next index. Opening follows a fixed order: scratch tables first, then the parts' tables and
 * document counts, then the working bitmaps that depend on those counts, and last the group hash,
 * which scans both Groups tables. The loaded bitmaps are kept beside the working ones, so the
 * marks found at opening can still be counted. Sections must be written before the catalogue is
 * closed, since closing gives up the scratch tables they are copied from.
 */
#include "catalogue.h"

#include <algorithm>

#include "catalogue_codes.h"
#include "common/index_parameters.h"

namespace {

HRESULT OpenMainTables(Catalogue* catalogue, const CataloguePart& main) {
  if (main.stream == nullptr) return CATALOGUE_E_MISSING;
  // The main tables are read as their own file was written, whatever scramble setting the scratch
  // tables get.
  const BYTE flags = main.scrambled ? kTableScrambled : 0;
  HRESULT hr = CatalogueTableOpen(main.stream, main.groups.offset, main.groups.size, main.version,
                                  flags, &catalogue->mainGroups);
  if (FAILED(hr)) return hr;
  hr = CatalogueTableOpen(main.stream, main.items.offset, main.items.size, main.version, flags,
                          &catalogue->mainItems);
  if (FAILED(hr)) return hr;
  catalogue->mainGroupCount = main.groupCount;
  catalogue->main.documents = main.documentCount;
  return S_OK;
}

// Fills the scratch tables, which must exist already. No group count is taken from the part: the
// hash finds the highest number by scanning the records.
HRESULT LoadIncrementalTables(Catalogue* catalogue, const CataloguePart& incremental) {
  if (incremental.stream == nullptr) return CATALOGUE_E_MISSING;
  HRESULT hr = CatalogueTableLoad(catalogue->groups.get(), incremental.stream,
                                  incremental.groups.offset, incremental.groups.size);
  if (FAILED(hr)) return hr;
  hr = CatalogueTableLoad(catalogue->items.get(), incremental.stream, incremental.items.offset,
                          incremental.items.size);
  if (FAILED(hr)) return hr;
  catalogue->incremental.documents = incremental.documentCount;
  return S_OK;
}

// The working bitmap starts as the loaded one; in refresh mode every document of the part
// counts as deleted until it is seen again.
HRESULT PrepareWorkingBitmap(PartBitmap* part, const SparseArray* loaded, bool refresh) {
  // `part->documents` must be set before this runs, as it bounds both the refresh marks and the
  // count. With 5 documents, refresh sets bits 0 to 4 and `deleted` becomes 5.
  HRESULT hr = SparseArrayInit(&part->bits, kSparseIndexPageSize);
  if (FAILED(hr)) return hr;
  if (refresh) {
    for (ULONG bit = 0; bit < part->documents; ++bit) {
      hr = SparseArraySetBit(&part->bits, bit);
      if (FAILED(hr)) return hr;
    }
  } else if (loaded != nullptr && loaded->pageSize != 0) {
    std::uint32_t bit = 0;
    while (SparseArrayNextSetBit(*loaded, bit, &bit) == S_OK) {
      hr = SparseArraySetBit(&part->bits, bit);
      if (FAILED(hr)) return hr;
      // Stepping past the highest bit number would wrap to 0 and scan the bitmap again without
      // end.
      if (bit == 0xFFFFFFFF) break;
      ++bit;
    }
  }
  // Counted rather than tallied while copying, so that marks beyond the part's documents stay out
  // of the figure.
  part->deleted = static_cast<ULONG>(SparseArrayCountBits(part->bits, 0, part->documents));
  return S_OK;
}

// The documents that the index itself marks deleted. In refresh mode the working bitmap marks
// every document, so it cannot tell whether a commit has anything to remove.
ULONG DeletedInIndex(const PartBitmap& part, const SparseArray* loaded, bool refresh) {
  // Without refresh the working bitmap is a copy of the loaded one, so its count, made by
  // PrepareWorkingBitmap beforehand, is the answer. In refresh with 5 documents of which 2 were
  // marked, `part.deleted` is 5 but this returns 2.
  if (!refresh) return part.deleted;
  if (loaded == nullptr || loaded->pageSize == 0) return 0;
  return static_cast<ULONG>(SparseArrayCountBits(*loaded, 0, part.documents));
}

// Fills a fresh catalogue. It returns at the first failure and leaves the partly filled object to
// CatalogueOpen, which drops it.
HRESULT OpenCatalogue(const CatalogueOpenParams& params, Catalogue* catalogue) {
  if (params.incremental != nullptr && params.main == nullptr) return CATALOGUE_E_MISSING;
  if (params.comparer == nullptr) return CATALOGUE_E_MISSING;
  catalogue->openKind = params.incremental != nullptr ? kOpenPair
                        : params.main != nullptr      ? kOpenMain
                                                      : kOpenNone;
  catalogue->refresh = params.refresh;
  catalogue->scramble = params.scramble;
  catalogue->comparer = params.comparer;

  // The scratch tables are needed for each open kind, even with no index open, because new records
  // go there.
  HRESULT hr = CatalogueTableCreateScratch(kGroupsScratchName, params.provider, &catalogue->groups);
  if (FAILED(hr)) return hr;
  hr = CatalogueTableCreateScratch(kItemsScratchName, params.provider, &catalogue->items);
  if (FAILED(hr)) return hr;
  CatalogueTableSetScramble(catalogue->groups.get(), params.scramble);
  CatalogueTableSetScramble(catalogue->items.get(), params.scramble);

  if (params.main != nullptr) {
    hr = OpenMainTables(catalogue, *params.main);
    if (FAILED(hr)) return hr;
  }
  if (params.incremental != nullptr) {
    hr = LoadIncrementalTables(catalogue, *params.incremental);
    if (FAILED(hr)) return hr;
  }

  // A pair keeps its marks in the incremental index: section 20 for the main part's documents,
  // section 21 for its own. A main index alone marks its documents in section 21.
  if (params.bitmaps != nullptr) catalogue->loaded = std::move(*params.bitmaps);
  // These pointers reach into `catalogue->loaded`, so they are taken only after the bitmaps have
  // been moved there. With no index open both stay null and the working bitmaps start empty.
  if (catalogue->openKind == kOpenPair) {
    catalogue->loadedMain = catalogue->loaded.first.get();
    catalogue->loadedIncremental = catalogue->loaded.second.get();
  } else if (catalogue->openKind == kOpenMain) {
    catalogue->loadedMain = catalogue->loaded.second.get();
  }
  hr = PrepareWorkingBitmap(&catalogue->main, catalogue->loadedMain, params.refresh);
  if (FAILED(hr)) return hr;
  hr = PrepareWorkingBitmap(&catalogue->incremental, catalogue->loadedIncremental, params.refresh);
  if (FAILED(hr)) return hr;
  catalogue->deletedAtOpen =
      DeletedInIndex(catalogue->main, catalogue->loadedMain, params.refresh) +
      DeletedInIndex(catalogue->incremental, catalogue->loadedIncremental, params.refresh);

  // Comes after the tables are loaded, since it reads their records to learn numbers, offsets and
  // keys. Without a main index `mainGroups` is null and only the scratch table is scanned.
  hr = GroupHashBuild(&catalogue->groupHash, catalogue->mainGroups.get(), catalogue->mainGroupCount,
                      catalogue->groups.get(), params.comparer);
  if (FAILED(hr)) return hr;
  // Numbering goes on from the highest number, not from how many groups there are: with groups 1,
  // 2 and 5 the next is 6, and the gap stays unused.
  catalogue->nextGroup = catalogue->groupHash.count + 1;
  return S_OK;
}

}  // namespace

CataloguePart CataloguePartFromDescriptor(BufferedStream* stream,
                                          const IndexDescriptor& descriptor) {
  CataloguePart part;
  part.stream = stream;
  part.groups = descriptor.Role(ROLE_GROUPS);
  part.items = descriptor.Role(ROLE_ITEMS);
  part.groupCount = descriptor.Value(PARAM_GROUPS);
  part.documentCount = descriptor.Value(PARAM_ITEMS);
  part.deletedMain = descriptor.Value(PARAM_DELETED_MAIN);
  part.deletedIncremental = descriptor.Value(PARAM_DELETED_INCREMENTAL);
  part.version = static_cast<WORD>(descriptor.version);
  // Only the value 1 means scrambled; any other value reads as plain.
  part.scrambled = descriptor.Value(PARAM_SCRAMBLE) == 1;
  return part;
}

// `out` is assigned only on success, so after a failure the caller's pointer is what it was.
HRESULT CatalogueOpen(const CatalogueOpenParams& params, CataloguePtr* out) {
  auto catalogue = std::make_unique<Catalogue>();
  const HRESULT hr = OpenCatalogue(params, catalogue.get());
  if (FAILED(hr)) return hr;
  *out = std::move(catalogue);
  return S_OK;
}

// Both scratch tables are closed even when the first close fails; the Groups failure is then the
// one reported. A null catalogue is accepted as already closed.
HRESULT CatalogueClose(CataloguePtr catalogue) {
  if (!catalogue) return S_OK;
  const HRESULT groups = CatalogueTableClose(std::move(catalogue->groups));
  const HRESULT items = CatalogueTableClose(std::move(catalogue->items));
  FreeSectionBitmaps(&catalogue->loaded);
  return FAILED(groups) ? groups : items;
}

CatalogueFigureSet CatalogueFigures(const Catalogue& catalogue) {
  CatalogueFigureSet figures;
  figures.openKind = catalogue.openKind;
  figures.mainGroups = catalogue.mainGroupCount;
  figures.mainDocuments = catalogue.main.documents;
  // The hash's highest number covers both parts, so this can exceed the number of groups with
  // records in the incremental table.
  figures.groups = catalogue.groupHash.count;
  figures.documents = catalogue.incremental.documents;
  figures.deletedMain = catalogue.main.deleted;
  figures.deletedIncremental = catalogue.incremental.deleted;
  figures.deletedAtOpen = catalogue.deletedAtOpen;
  figures.groupsSize = CatalogueTableSize(*catalogue.groups);
  figures.itemsSize = CatalogueTableSize(*catalogue.items);
  return figures;
}

SparseArray* CatalogueDeletionBitmap(Catalogue* catalogue, ULONG part) {
  // Any value other than kFoundMain selects the incremental part.
  return part == kFoundMain ? &catalogue->main.bits : &catalogue->incremental.bits;
}

HRESULT CatalogueWriteSections(Catalogue* catalogue, BufferedStream* out, ULONG* groupsSize,
                               ULONG* itemsSize) {
  if (catalogue == nullptr || out == nullptr) return CATALOGUE_E_MISSING;
  // The current group's record may not yet count the items appended last. Completing the group
  // first brings the record up to date; otherwise the copied Groups table would disagree with the
  // Items table.
  HRESULT hr = CatalogueCompleteGroup(catalogue);
  if (FAILED(hr)) return hr;
  // The order is part of the format: Groups becomes section 3 and Items section 4.
  for (CatalogueTable* table : {catalogue->groups.get(), catalogue->items.get()}) {
    const ULONG size = CatalogueTableSize(*table);
    // Earlier reads and appends leave the scratch stream at some other position, and the copy
    // starts from wherever it stands.
    hr = BufferedStreamSeek(CatalogueTableStream(*table), 0, STREAM_SEEK_SET, nullptr);
    if (FAILED(hr)) return hr;
    ULONG copied = 0;
    hr = BufferedStreamCopy(CatalogueTableStream(*table), out, nullptr, size, &copied);
    if (FAILED(hr)) return hr;
    // A short copy is a failure, because the sizes handed back would not match the bytes written.
    // Both sizes are set only once both tables are complete.
    if (copied != size) return BSTREAM_E_END_OF_DATA;
  }
  *groupsSize = CatalogueTableSize(*catalogue->groups);
  *itemsSize = CatalogueTableSize(*catalogue->items);
  return S_OK;
}
