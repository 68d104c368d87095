#include "default_status_sink.h"

namespace {

// A finding is answered as a failure that carries the finding's code.
constexpr ULONG kFindingAnswerBits = 0x80040000;
constexpr HRESULT kStatusAnswer = MakeResult(0x00040000);

}  // namespace

HRESULT DefaultStatusSink::Notify(DWORD event, std::uintptr_t, std::uintptr_t b) {
  if (event != EVENT_VERIFY_FINDING) return S_OK;
  return static_cast<HRESULT>(static_cast<ULONG>(b) | kFindingAnswerBits);
}

HRESULT DefaultStatusSink::Status(DWORD, std::intptr_t, std::intptr_t, DWORD) {
  return kStatusAnswer;
}
