// The result set of an index search: the documents of the hit list that evaluating the query
// against the index gave, as data items opened through the host, each with its score, its
// index number and its item number. Deleted documents are left out; a query that an index of
// documents cannot decide alone has each candidate verified by scanning its words. In a
// search of an index and its incremental part, the incremental part is searched first and
// the main index after it.
#pragma once

#include <memory>

#include "api/query.h"
#include "common/index_file_handles.h"
#include "framework/unlisted_object.h"
#include "hit_list.h"
#include "index_evaluation.h"
#include "index_reader_catalogue.h"
#include "index_reader_doc_tables.h"
#include "index_reader_filter_bitmap.h"
#include "open_index_info.h"
#include "rank_settings.h"
#include "result_set_base.h"
#include "scan_result_set.h"

class IndexResultSet final : public UnlistedObject<IndexResultSet, IQueryResultEnum> {
 public:
  // A new set with one reference, or null when it cannot be made.
  static IndexResultSet* Create();

  // Opens readers over the given index streams (either may be null, not both) and reads what
  // the search needs of the index searched first: the incremental one when both are given.
  // `scoreOrder` hands the documents out best first, else in document order.
  HRESULT OpenSearchIndexes(IStream* mainIndex, IStream* secondIndex, bool scoreOrder,
                            IStatusSink* sink);
  const OpenIndexInfo& Index() const { return *info_; }

  // Takes over the compiled block and evaluates it against the index opened first.
  HRESULT PrepareIndexResults(CompiledQueryPtr query, IDocumentSource* source,
                              ICharacterInfo* characters);

  HRESULT Next(ULONG count, IDataItem** items, ULONG* fetched) override;
  HRESULT Skip(ULONG) override { return E_NOTIMPL; }
  HRESULT Reset() override { return E_NOTIMPL; }
  HRESULT Clone(IQueryResultEnum**) override { return E_NOTIMPL; }

 private:
  friend class UnlistedObject<IndexResultSet, IQueryResultEnum>;
  ~IndexResultSet() = default;

  struct HitListRelease {
    void operator()(HitList* list) const { list->Release(); }
  };
  struct ScanRelease {
    void operator()(ScanResultSet* set) const { set->Release(); }
  };

  // The readers of the index in info_: its catalogue tables; its deletion bitmap and document
  // table. Then the evaluation of the query against it.
  HRESULT OpenCatalogue();
  HRESULT OpenTables();
  HRESULT Evaluate();
  void MakeVerifier();
  HRESULT NextItem(IDataItem** item);
  // The next document of the hit list that is not deleted, or S_FALSE at the list's end.
  HRESULT NextLiveResult();
  HRESULT OpenResultItem(ComPtr<IDataItem>* item);
  // Whether a candidate passes the verifier: S_OK, S_FALSE to skip it, or a failure that
  // stops the set.
  HRESULT Verify(IDataItem* item);
  // After the incremental index, the main index: S_OK with its results ready, S_FALSE when
  // there is no other index to search.
  HRESULT MoveToMainIndex();

  ResultSetBase base_;
  IndexFileReader mainReader_;
  IndexFileReader secondReader_;
  bool haveMain_ = false;
  bool haveSecond_ = false;
  std::unique_ptr<OpenIndexInfo> info_ = std::make_unique<OpenIndexInfo>();
  ComPtr<ICharacterInfo> characters_;
  EvaluationContext context_;
  ItemsTableReader items_;
  GroupsTableReader groups_;
  std::unique_ptr<FilterBitmap> filter_;
  std::unique_ptr<IndexDocTable> documents_;
  std::unique_ptr<RankSettings> rank_;
  // The lists read the document table and the rank settings, so they go first.
  std::unique_ptr<HitList, HitListRelease> results_;
  // Borrows the block of base_, so it goes before it.
  std::unique_ptr<ScanResultSet, ScanRelease> verifier_;
  ResultRecord record_;
  WORD indexNumber_ = 0;
  ULONG ordering_ = 0;
  bool searchingSecond_ = false;  // the incremental index of a pair is being searched
  bool ended_ = false;
};
