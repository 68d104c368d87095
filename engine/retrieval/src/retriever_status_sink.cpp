#include "retriever_status_sink.h"

#include "retriever_results.h"

namespace {

// A finding is answered as a failure carrying the finding's second argument.
constexpr HRESULT kFindingAnswerBits = MakeResult(0x80040000);
constexpr HRESULT kStatusAnswer = MakeResult(0x00040000);

}  // namespace

IStatusSink* RetrieverStatusSink::Create() {
  return Make().Detach();
}

HRESULT RetrieverStatusSink::Notify(DWORD event, std::uintptr_t, std::uintptr_t b) {
  if (event != EVENT_FINDING) return S_OK;
  return static_cast<HRESULT>(static_cast<ULONG>(b) | static_cast<ULONG>(kFindingAnswerBits));
}

HRESULT RetrieverStatusSink::Status(DWORD, std::intptr_t, std::intptr_t, DWORD) {
  return kStatusAnswer;
}
