// The word entries of section 7, read one after another from the first, and with the order
// flag each word against the last word that stood in order.
#include <memory>

#include "common/index_parameters.h"
#include "common/word_collation.h"
#include "verification.h"
#include "verify_report.h"
#include "verify_word_walk.h"

namespace {

struct OrderCheck {
  bool enabled = false;
  bool havePrevious = false;
  WordText previous{};
};

// True when the entry's word sorts before the previous one. A word out of order is not kept,
// so the words after it are judged against the last word in order.
bool OutOfOrder(OrderCheck* order, const WordEntry& entry) {
  if (order->havePrevious && CompareWords(order->previous.data(), entry.word.data()) > 0) {
    return true;
  }
  order->previous = entry.word;
  order->havePrevious = true;
  return false;
}

HRESULT CheckWordOrder(IndexFileReader* index, IStatusSink* sink, const VerifyOptions& options) {
  IndexDescriptor descriptor;
  HRESULT hr = ReadCheckedHeader(index, &descriptor);
  if (FAILED(hr)) return hr;
  auto walk = std::make_unique<WordListWalk>();
  hr = StartWordListWalk(descriptor, index->Record(), walk.get());
  if (FAILED(hr)) return hr;
  VerificationReporter report(sink, VERIFY_PHASE_WORD_ORDER, kFindingBaseStructure,
                              kFindingClassStructure, options.progressInterval);
  OrderCheck order;
  order.enabled = (options.checks & VERIFY_WORD_ORDER) != 0;
  hr = WalkWordEntries(walk.get(), descriptor.Value(PARAM_WORD_ENTRIES), &report,
                       [&](const WordEntry& entry, ULONG number, bool reported) {
                         // An entry already reported as unreadable is not judged again, so
                         // that one entry gives one finding.
                         if (reported) return S_OK;
                         const bool outOfOrder = order.enabled && OutOfOrder(&order, entry);
                         return outOfOrder ? report.FindingAt(number, VERIFY_WORD_ENTRY) : S_OK;
                       });
  return hr == S_OK ? VERIFY_S_DONE : hr;
}

}  // namespace

HRESULT VerifyWordOrder(IndexFileReader* index, IStatusSink* sink, const VerifyOptions& options) {
  return GuardedCheck([&] { return CheckWordOrder(index, sink, options); });
}
