// The catalogue of groups and items: every document the host adds is filed under a group key
// and an item key, each with opaque data, and numbered from 1 within its index.
//
// An index pair is a main index, written rarely and never changed, and an incremental index
// with the documents added since. New groups and items always go to the incremental part: its
// Groups and Items sections are copied to scratch tables to which records are appended, and
// which become sections 3 and 4 of the next index. Documents are removed by marks in a
// deletion bitmap per part (document n owns bit n - 1); the deleted counts are the number of
// marks of each part's documents.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "catalogue_codes.h"
#include "catalogue_group_hash.h"
#include "catalogue_item_index.h"
#include "catalogue_table.h"
#include "common/index_file_bitmaps.h"
#include "common/index_file_descriptor.h"

// The open kinds.
inline constexpr ULONG kOpenNone = 0;
inline constexpr ULONG kOpenMain = 1;
inline constexpr ULONG kOpenPair = 2;

// The current group's state: just found, or its chain prepared for appending.
inline constexpr ULONG kGroupJustFound = 1;
inline constexpr ULONG kGroupPrepared = 2;

// What the catalogue takes from one open index file.
struct CataloguePart {
  BufferedStream* stream = nullptr;  // stays the caller's
  SectionExtent groups;
  SectionExtent items;
  ULONG groupCount = 0;
  ULONG documentCount = 0;
  ULONG deletedMain = 0;  // the counts the file records (values 7 and 8)
  ULONG deletedIncremental = 0;
  WORD version = kTableFormatVersion;
  bool scrambled = false;
};

// The part of the index file whose header is `descriptor`.
CataloguePart CataloguePartFromDescriptor(BufferedStream* stream,
                                          const IndexDescriptor& descriptor);

struct CatalogueOpenParams {
  const CataloguePart* main = nullptr;
  const CataloguePart* incremental = nullptr;  // only beside a main index
  // Loaded from the incremental index, else from the main index; taken over by the catalogue.
  SectionBitmaps* bitmaps = nullptr;
  IStorageProvider* provider = nullptr;
  IKeyComparer* comparer = nullptr;
  bool refresh = false;
  bool scramble = false;
};

struct CatalogueGroup {
  bool valid = false;
  ULONG number = 0;
  ULONG foundKind = kFoundNone;
  ULONG state = 0;
  GroupRecord record;  // the current image of its record
  bool inIncremental = false;
  ULONG incrementalOffset = 0;
  ULONG incrementalItems = 0;
  ULONG lastIncrementalItem = 0;
  GroupItems* items = nullptr;
};

// Items appended to the current group that its record does not count yet.
struct PendingGroupUpdate {
  bool active = false;
  ULONG offset = 0;
  ULONG added = 0;
  ULONG firstItem = 0;
  ULONG lastItem = 0;
};

struct LastItemFind {
  bool hit = false;
  ULONG kind = kFoundNone;
  ULONG document = 0;
  GroupItems* items = nullptr;
  ULONG index = 0;
};

struct PartBitmap {
  SparseArray bits;
  ULONG deleted = 0;
  ULONG documents = 0;
};

struct CatalogueDocument {
  std::vector<BYTE> groupKey;
  std::vector<BYTE> groupData;
  std::vector<BYTE> itemKey;
  std::vector<BYTE> itemData;
  ULONG itemOffset = 0;
  ULONG document = 0;
};

struct CatalogueFigureSet {
  ULONG openKind = kOpenNone;
  ULONG mainGroups = 0;
  ULONG mainDocuments = 0;
  ULONG groups = 0;     // the highest group number
  ULONG documents = 0;  // of the incremental part
  ULONG deletedMain = 0;
  ULONG deletedIncremental = 0;
  ULONG deletedAtOpen = 0;
  ULONG groupsSize = 0;  // the incremental tables' sizes
  ULONG itemsSize = 0;
};

struct Catalogue {
  bool refresh = false;
  bool scramble = false;
  ULONG openKind = kOpenNone;
  IKeyComparer* comparer = nullptr;
  CatalogueTablePtr groups;  // incremental, scratch
  CatalogueTablePtr items;
  CatalogueTablePtr mainGroups;
  CatalogueTablePtr mainItems;
  SectionBitmaps loaded;
  SparseArray* loadedMain = nullptr;  // within `loaded`
  SparseArray* loadedIncremental = nullptr;
  PartBitmap main;
  PartBitmap incremental;
  ULONG deletedAtOpen = 0;
  ULONG mainGroupCount = 0;
  ULONG nextGroup = 1;
  GroupHash groupHash;
  std::unordered_map<ULONG, GroupItems> itemsByGroup;
  CatalogueGroup current;
  PendingGroupUpdate pending;
  LastItemFind lastFind;
  bool changed = false;
  ULONG walkCursor = 0;
  ULONG walkGroupOffset = 0;
  GroupRecord walkGroup;
  bool walkHasGroup = false;
};

using CataloguePtr = std::unique_ptr<Catalogue>;

HRESULT CatalogueOpen(const CatalogueOpenParams& params, CataloguePtr* out);
// Closes the tables (the scratch ones delete their streams) and frees everything.
HRESULT CatalogueClose(CataloguePtr catalogue);

// Looks the group up and makes it the current group; FoundResult(found kind).
HRESULT CatalogueFindGroup(Catalogue* catalogue, const BYTE* key, std::size_t length);
HRESULT CatalogueAddGroup(Catalogue* catalogue, const std::vector<BYTE>& key,
                          const std::vector<BYTE>& data);
// Files a document under the current group; its number goes to `document`.
HRESULT CatalogueAddItem(Catalogue* catalogue, const std::vector<BYTE>& key,
                         const std::vector<BYTE>& data, ULONG* document);
HRESULT CatalogueCompleteGroup(Catalogue* catalogue);
HRESULT CatalogueLookupGroup(Catalogue* catalogue, const BYTE* key, std::size_t length);
// Finds a live item of the current group; a hit counts the document as present.
HRESULT CatalogueFindItem(Catalogue* catalogue, const BYTE* key, std::size_t length);
// Marks the item found last (or, with a key, the one found now) deleted.
HRESULT CatalogueRemove(Catalogue* catalogue, const BYTE* key, std::size_t length);
// The document number of the last item found.
ULONG CatalogueLastDocument(const Catalogue& catalogue);

HRESULT CatalogueRewind(Catalogue* catalogue);
HRESULT CatalogueNextDocument(Catalogue* catalogue, CatalogueDocument* document);
CatalogueFigureSet CatalogueFigures(const Catalogue& catalogue);
// The working deletion bitmap of a part (kFoundMain or kFoundIncremental).
SparseArray* CatalogueDeletionBitmap(Catalogue* catalogue, ULONG part);

// Writes the Groups table then the Items table to `out` at its position: sections 3 and 4 of
// the next index, of `groupsSize` and `itemsSize` bytes.
HRESULT CatalogueWriteSections(Catalogue* catalogue, BufferedStream* out, ULONG* groupsSize,
                               ULONG* itemsSize);
