// The result set of a search without an index: the data items of the host's item enumerator
// whose words match the compiled query. The same object, made as a verifier, scans the
// candidates of an index search whose query an index of documents alone cannot decide.
#pragma once

#include <memory>

#include "api/query.h"
#include "api/word_records.h"
#include "framework/unlisted_object.h"
#include "result_set_base.h"
#include "retriever_results.h"
#include "text_scan.h"

class ScanResultSet final : public UnlistedObject<ScanResultSet, IQueryResultEnum> {
 public:
  // A set over `items` that owns `query`. RETRIEVER_E_OUT_OF_MEMORY when it cannot be made
  // (the block is then freed).
  static HRESULT Create(CompiledQueryPtr query, IDocumentSource* source, ICharacterInfo* characters,
                        IDataItemEnum* items, IStatusSink* sink, ScanResultSet** out);
  // A verifier over the block of an index result set, which keeps the block.
  static HRESULT CreateVerifier(CompiledQuery* query, IDocumentSource* source,
                                ICharacterInfo* characters, IStatusSink* sink, ScanResultSet** out);

  // Scans the item's words: SCAN_S_MATCH (with the scan's score set on the item when it read
  // the item's full word stream), SCAN_E_NO_MATCH, kScanRefusedBits with the sink's answer
  // when the item has no words to scan and the sink refuses it, or a failure of the item, its
  // streams or the sink.
  HRESULT ScanItem(IDataItem* item);
  // Whether `failure` is an answer by which the status sink stopped a scan, as opposed to a
  // failure of the item.
  bool IsRefusal(HRESULT failure) const;

  HRESULT Next(ULONG count, IDataItem** items, ULONG* fetched) override;
  HRESULT Skip(ULONG) override { return E_NOTIMPL; }
  HRESULT Reset() override;
  HRESULT Clone(IQueryResultEnum**) override { return E_NOTIMPL; }

 private:
  friend class UnlistedObject<ScanResultSet, IQueryResultEnum>;
  ~ScanResultSet() = default;

  // The block, the source and the sink, and the parameters the block asks of word streams.
  void Start(CompiledQuery* query, IDocumentSource* source, ICharacterInfo* characters,
             IStatusSink* sink);
  HRESULT NextItem(IDataItem** item);
  HRESULT Progress() { return watch_.Notify(EVENT_PROGRESS, 0, 0); }
  // The scan state of the block and the token, before each item.
  void ClearScanState();
  // Steps of ScanItem: the summary terms over the plain word stream, the other terms over the
  // full one. Each gives the scan's result, or S_FALSE when the step opened no stream or
  // leaves the item to the next step.
  HRESULT ScanSummaryTerms(IDataItem* item, bool* streamOpened);
  HRESULT ScanOtherTerms(IDataItem* item);
  // An item with both kinds of terms and no stream for either: the sink may refuse it.
  HRESULT NoWordStream(IDataItem* item);

  // Stands between the scan and the host's sink, so that an answer by which the sink stopped
  // a scan is told apart from a failure of the item that was scanned.
  class RefusalWatch final : public IStatusSink {
   public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Notify(DWORD event, std::uintptr_t a, std::uintptr_t b) override;
    HRESULT Status(DWORD event, std::intptr_t code, std::intptr_t detail, DWORD level) override {
      return target->Status(event, code, detail, level);
    }

    IStatusSink* target = nullptr;
    HRESULT lastRefusal = S_OK;
  };

  ResultSetBase base_;
  ComPtr<IDataItemEnum> items_;  // null in a verifier
  ComPtr<ICharacterInfo> characters_;
  WordStreamParams params_{};
  std::unique_ptr<TokenBuffer> token_ = std::make_unique<TokenBuffer>();
  RefusalWatch watch_;
  ScanContext context_;
};
