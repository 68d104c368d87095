// Storage that fails on demand: the host's streams, storage items and status sink seen through
// wrappers that count every read, write and creation and every event, and make the n-th one of a
// kind fail the way a real disk fails (or answer cancel, for an event).
//
// A component reaches the disk only through the streams it is handed and the storage items it
// asks the document source for, so wrapping those is enough to reach every failure it can meet.
// Document content is not wrapped: a document that cannot be read is skipped by design, which is
// no failure of the operation.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "api/host.h"
#include "file_document_source.h"
#include "host_object.h"
#include "platform/com_ptr.h"

enum class FaultKind { kRead, kWrite, kCreate, kEvent };
inline constexpr std::size_t kFaultKinds = 4;

const char* FaultKindName(FaultKind kind);

// What is counted and which one fails. Counting goes on while nothing is armed.
class FaultPlan {
 public:
  // Makes the `nth` (from 1) operation of `kind` from now on fail; 0 fails none. A full disk
  // and a cancel last: every later operation of the kind fails as well.
  void Arm(FaultKind kind, int nth);
  void Disarm() { Arm(FaultKind::kRead, 0); }
  // Counts one operation of `kind`: S_OK, or the failure it is to give.
  HRESULT Count(FaultKind kind);
  int CountOf(FaultKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }
  // Whether the armed failure was given.
  bool Fired() const { return fired_; }
  HRESULT FiredCode() const { return firedCode_; }

  // Wrapped streams and items alive; both are 0 once a component let go of everything.
  int liveStreams = 0;
  int liveItems = 0;

 private:
  std::array<int, kFaultKinds> counts_{};
  FaultKind armedKind_ = FaultKind::kRead;
  int armedAt_ = 0;
  bool fired_ = false;
  HRESULT firedCode_ = S_OK;
};

// A stream whose reads, writes and clones go through the plan.
class FaultyStream final : public HostObject<FaultyStream, IStream> {
 public:
  // Wraps `inner` (null stays null).
  static ComPtr<IStream> Wrap(ComPtr<IStream> inner, FaultPlan* plan);

  HRESULT QueryInterface(REFIID iid, void** out) override;
  HRESULT Read(void* buffer, ULONG count, ULONG* read) override;
  HRESULT Write(const void* buffer, ULONG count, ULONG* written) override;
  HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* position) override;
  HRESULT SetSize(std::uint64_t size) override;
  HRESULT CopyTo(IStream* target, std::uint64_t count, std::uint64_t* read,
                 std::uint64_t* written) override;
  HRESULT Commit(DWORD flags) override;
  HRESULT Revert() override { return inner_->Revert(); }
  HRESULT LockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) override {
    return inner_->LockRegion(offset, count, type);
  }
  HRESULT UnlockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) override {
    return inner_->UnlockRegion(offset, count, type);
  }
  HRESULT Stat(STATSTG* stat, DWORD flags) override { return inner_->Stat(stat, flags); }
  HRESULT Clone(IStream** out) override;

 private:
  friend class HostObject<FaultyStream, IStream>;
  FaultyStream(ComPtr<IStream> inner, FaultPlan* plan) : inner_(std::move(inner)), plan_(plan) {
    ++plan_->liveStreams;
  }
  ~FaultyStream() { --plan_->liveStreams; }

  ComPtr<IStream> inner_;
  FaultPlan* plan_;
};

// A storage item of the host whose stream openings are creations of the plan.
class FaultyItem final : public HostObject<FaultyItem, IStorageItem> {
 public:
  FaultyItem(ComPtr<IStorageItem> inner, FaultPlan* plan) : inner_(std::move(inner)), plan_(plan) {
    ++plan_->liveItems;
  }

  HRESULT OpenStream(const void* reserved, WORD mode, DWORD reserved2, IStream** stream) override;
  HRESULT Delete() override { return inner_->Delete(); }
  IStorageItem* Inner() const { return inner_.Get(); }

 private:
  friend class HostObject<FaultyItem, IStorageItem>;
  ~FaultyItem() { --plan_->liveItems; }

  ComPtr<IStorageItem> inner_;
  FaultPlan* plan_;
};

// The host's document source, with its storage items made through the plan.
class FaultySource final : public HostObject<FaultySource, IDocumentSource> {
 public:
  FaultySource(ComPtr<FileDocumentSource> inner, FaultPlan* plan)
      : inner_(std::move(inner)), plan_(plan) {}

  FileDocumentSource* Inner() const { return inner_.Get(); }
  // The file of an item this source made (through its wrapper); empty for any other.
  std::string PathOfItem(IStorageItem* item) const;

  HRESULT CreateItem(const char16_t* name, const char16_t* extension, DWORD flags,
                     IStorageItem** item) override;
  HRESULT ReservedSlot4() override { return inner_->ReservedSlot4(); }
  HRESULT GetCharacterInfo(ICharacterInfo** info) override {
    return inner_->GetCharacterInfo(info);
  }
  HRESULT OpenContent(IDataItem* item, FormatType* format, IStorage** storage,
                      IStream** stream) override {
    return inner_->OpenContent(item, format, storage, stream);
  }
  HRESULT OpenContentStream(IDataItem* item, FormatType* format, IStream** stream) override {
    return inner_->OpenContentStream(item, format, stream);
  }
  HRESULT OpenDataItem(KeyBlob* groupKey, KeyBlob* groupData, KeyBlob* itemKey, KeyBlob* itemData,
                       IDataItem** item) override {
    return inner_->OpenDataItem(groupKey, groupData, itemKey, itemData, item);
  }
  HRESULT DocumentIndexed(IDataItem* item) override { return inner_->DocumentIndexed(item); }
  HRESULT CompareGroupKeys(KeyBlob* a, KeyBlob* b) override {
    return inner_->CompareGroupKeys(a, b);
  }
  HRESULT CompareItemKeys(KeyBlob* a, KeyBlob* b) override { return inner_->CompareItemKeys(a, b); }
  HRESULT ReservedSlot12() override { return inner_->ReservedSlot12(); }
  HRESULT FilterSubStream(IStream* stream, FormatType* format, IDataItem* item) override {
    return inner_->FilterSubStream(stream, format, item);
  }

 private:
  friend class HostObject<FaultySource, IDocumentSource>;
  ~FaultySource() = default;

  ComPtr<FileDocumentSource> inner_;
  FaultPlan* plan_;
  // Each wrapper this source handed out, with the file of the item it wraps.
  std::map<const IStorageItem*, std::string> files_;
};

// A status sink whose n-th event answers cancel; every other event passes, and a failing word
// stream ends its document's words normally.
class FaultySink final : public HostObject<FaultySink, IStatusSink> {
 public:
  explicit FaultySink(FaultPlan* plan) : plan_(plan) {}

  HRESULT Notify(DWORD event, std::uintptr_t a, std::uintptr_t b) override;
  HRESULT Status(DWORD event, std::intptr_t code, std::intptr_t detail, DWORD level) override {
    return S_OK;
  }

 private:
  friend class HostObject<FaultySink, IStatusSink>;
  ~FaultySink() = default;

  FaultPlan* plan_;
};
