/*
 * Puts a fault plan between a component and the real storage. The counted operations of a stream,
 * item, source or sink first ask the plan, and a failure is returned before the wrapped object is
 * touched. Items made by the source open streams that are wrapped in turn, and clones are wrapped
 * too, so one plan, shared by raw pointer, sees the whole tree and must outlive it. Arm the plan
 * before the operation whose faults are wanted.
 */
#include "faulty_storage.h"

#include <algorithm>
#include <vector>

namespace {

// What a real disk answers, taken in turn as n grows so that every code is met.
constexpr HRESULT kReadFailures[] = {STG_E_READFAULT, STG_E_SEEKERROR};
constexpr HRESULT kWriteFailures[] = {STG_E_WRITEFAULT, STG_E_MEDIUMFULL};
constexpr HRESULT kCreateFailures[] = {STG_E_MEDIUMFULL, STG_E_ACCESSDENIED};
// What a host that cancels answers.
constexpr HRESULT kCancel = E_ABORT;
constexpr ULONG kCopyChunk = 4096;

template <std::size_t N>
HRESULT InTurn(const HRESULT (&codes)[N], int nth) {
  // The remainder picks the code, so the first fault takes the second entry: a read armed at 1
  // gives STG_E_SEEKERROR, at 2 STG_E_READFAULT, at 3 STG_E_SEEKERROR again.
  return codes[static_cast<std::size_t>(nth) % N];
}

HRESULT FailureFor(FaultKind kind, int nth) {
  switch (kind) {
    case FaultKind::kRead:
      return InTurn(kReadFailures, nth);
    case FaultKind::kWrite:
      return InTurn(kWriteFailures, nth);
    case FaultKind::kCreate:
      return InTurn(kCreateFailures, nth);
    case FaultKind::kEvent:
      return kCancel;
  }
  return E_FAIL;
}

// A full disk stays full, and a host that cancelled goes on answering cancel; any other failure
// is of the one operation, so that what the component does next reaches the disk.
bool Lasts(HRESULT failure) {
  return failure == STG_E_MEDIUMFULL || failure == kCancel;
}

}  // namespace

const char* FaultKindName(FaultKind kind) {
  switch (kind) {
    case FaultKind::kRead:
      return "read";
    case FaultKind::kWrite:
      return "write";
    case FaultKind::kCreate:
      return "creation";
    case FaultKind::kEvent:
      return "event";
  }
  return "?";
}

void FaultPlan::Arm(FaultKind kind, int nth) {
  // Counting restarts here, so `nth` is relative to this call. The live counters stay as they are,
  // since wrappers made earlier still subtract themselves when they go.
  counts_ = {};
  armedKind_ = kind;
  armedAt_ = nth;
  fired_ = false;
  firedCode_ = S_OK;
}

HRESULT FaultPlan::Count(FaultKind kind) {
  // Counted before any test, so an unarmed run yields the totals that bound `nth` in later runs.
  const int count = ++counts_[static_cast<std::size_t>(kind)];
  // Only the armed kind fails: a disk that is full for writes still lets creations through.
  if (armedAt_ == 0 || kind != armedKind_ || count < armedAt_) return S_OK;
  // Chosen by the armed number, not the current count, so a lasting failure repeats one code.
  // Writes armed at 3 give STG_E_MEDIUMFULL for the third and every later write; armed at 2,
  // STG_E_WRITEFAULT for the second alone.
  const HRESULT failure = FailureFor(kind, armedAt_);
  if (count > armedAt_ && !Lasts(failure)) return S_OK;
  fired_ = true;
  firedCode_ = failure;
  return failure;
}

ComPtr<IStream> FaultyStream::Wrap(ComPtr<IStream> inner, FaultPlan* plan) {
  if (!inner) return {};
  return ComPtr<IStream>(new FaultyStream(std::move(inner), plan));
}

HRESULT FaultyStream::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // Answers with the wrapper itself, never the inner stream, so no caller gets round the counting.
  if (iid != IID_IUnknown && iid != IID_ISequentialStream && iid != IID_IStream) {
    return E_NOINTERFACE;
  }
  *out = static_cast<IStream*>(this);
  AddRef();
  return S_OK;
}

HRESULT FaultyStream::Read(void* buffer, ULONG count, ULONG* read) {
  if (read != nullptr) *read = 0;
  const HRESULT fault = plan_->Count(FaultKind::kRead);
  if (FAILED(fault)) return fault;
  return inner_->Read(buffer, count, read);
}

HRESULT FaultyStream::Write(const void* buffer, ULONG count, ULONG* written) {
  if (written != nullptr) *written = 0;
  const HRESULT fault = plan_->Count(FaultKind::kWrite);
  if (FAILED(fault)) return fault;
  return inner_->Write(buffer, count, written);
}

HRESULT FaultyStream::Seek(std::int64_t move, DWORD origin, std::uint64_t* position) {
  return inner_->Seek(move, origin, position);
}

HRESULT FaultyStream::SetSize(std::uint64_t size) {
  // A size change counts as a write, as does a commit, so `nth` for writes runs over all three.
  const HRESULT fault = plan_->Count(FaultKind::kWrite);
  if (FAILED(fault)) return fault;
  return inner_->SetSize(size);
}

// Copied through this stream's own reads and the target's writes, so that each is counted.
HRESULT FaultyStream::CopyTo(IStream* target, std::uint64_t count, std::uint64_t* read,
                             std::uint64_t* written) {
  if (read != nullptr) *read = 0;
  if (written != nullptr) *written = 0;
  if (target == nullptr) return STG_E_INVALIDPOINTER;
  std::vector<BYTE> chunk(kCopyChunk);
  std::uint64_t left = count;
  while (left > 0) {
    const ULONG want = static_cast<ULONG>(std::min<std::uint64_t>(left, kCopyChunk));
    ULONG got = 0;
    // Copying 10000 bytes from a long enough stream takes reads of 4096, 4096 and 1808. The writes
    // are counted only when the target is itself a wrapper.
    HRESULT result = Read(chunk.data(), want, &got);
    if (FAILED(result)) return result;
    // The source ended before `count` bytes: the copy stops short and still succeeds, with the
    // totals telling how much was moved.
    if (got == 0) break;
    if (read != nullptr) *read += got;
    ULONG put = 0;
    result = target->Write(chunk.data(), got, &put);
    if (written != nullptr) *written += put;
    if (FAILED(result)) return result;
    left -= got;
  }
  return S_OK;
}

HRESULT FaultyStream::Commit(DWORD flags) {
  const HRESULT fault = plan_->Count(FaultKind::kWrite);
  if (FAILED(fault)) return fault;
  return inner_->Commit(flags);
}

HRESULT FaultyStream::Clone(IStream** out) {
  if (out == nullptr) return STG_E_INVALIDPOINTER;
  *out = nullptr;
  const HRESULT fault = plan_->Count(FaultKind::kCreate);
  if (FAILED(fault)) return fault;
  ComPtr<IStream> clone;
  const HRESULT result = inner_->Clone(clone.Out());
  if (FAILED(result)) return result;
  *out = Wrap(std::move(clone), plan_).Detach();
  return S_OK;
}

HRESULT FaultyItem::OpenStream(const void* reserved, WORD mode, DWORD reserved2, IStream** stream) {
  if (stream == nullptr) return E_POINTER;
  *stream = nullptr;
  const HRESULT fault = plan_->Count(FaultKind::kCreate);
  if (FAILED(fault)) return fault;
  ComPtr<IStream> inner;
  const HRESULT result = inner_->OpenStream(reserved, mode, reserved2, inner.Out());
  if (FAILED(result)) return result;
  *stream = FaultyStream::Wrap(std::move(inner), plan_).Detach();
  return result;
}

std::string FaultySource::PathOfItem(IStorageItem* item) const {
  const auto found = files_.find(item);
  return found == files_.end() ? std::string() : found->second;
}

HRESULT FaultySource::CreateItem(const char16_t* name, const char16_t* extension, DWORD flags,
                                 IStorageItem** item) {
  if (item == nullptr) return E_POINTER;
  *item = nullptr;
  const HRESULT fault = plan_->Count(FaultKind::kCreate);
  if (FAILED(fault)) return fault;
  ComPtr<IStorageItem> inner;
  const HRESULT result = inner_->CreateItem(name, extension, flags, inner.Out());
  if (FAILED(result)) return result;
  // Must come before the move below, which empties `inner`.
  const std::string file = inner_->PathOfItem(inner.Get());
  auto* wrapper = new FaultyItem(std::move(inner), plan_);
  // The key is a plain pointer that holds no reference, so the map does not keep an item alive; a
  // wrapper at a reused address replaces the old entry.
  files_[wrapper] = file;
  *item = wrapper;
  return result;
}

HRESULT FaultySink::Notify(DWORD event, std::uintptr_t a, std::uintptr_t b) {
  // Only the event's place in the sequence matters, not its contents.
  return plan_->Count(FaultKind::kEvent);
}
