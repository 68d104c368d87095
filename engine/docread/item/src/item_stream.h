// A buffered stream in front of another IStream: it answers the IStream calls itself through one
// read buffer (which also collects writes), and can open its stream lazily from a host storage
// item, flush, suspend and copy.
//
// The data item wraps every content stream that the host hands over in one and passes it on as
// the document's stream. The object is made with `new` inside this library, never through the
// component runtime; its reference count starts at 1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "api/host.h"
#include "common/storage_provider.h"
#include "platform/com_ptr.h"
#include "platform/stream.h"

// Read or write without a buffer.
inline constexpr HRESULT ITEMSTREAM_E_NO_BUFFER = MakeResult(0x8004F049);
// A read at the end that delivered nothing.
inline constexpr HRESULT ITEMSTREAM_E_END_OF_DATA = MakeResult(0x8004F04B);
// A missing stream or storage item.
inline constexpr HRESULT ITEMSTREAM_E_NO_STREAM = MakeResult(0x8004F03B);
inline constexpr HRESULT ITEMSTREAM_E_OUT_OF_MEMORY = MakeResult(0x8004F000);

// The buffer size that AllocateBuffer takes for 0.
inline constexpr ULONG kItemStreamDefaultBuffer = 10240;

// ItemStream::Close flags.
inline constexpr DWORD ITEMSTREAM_CLOSE_DELETE_ITEM = 0x1;
inline constexpr DWORD ITEMSTREAM_CLOSE_DISCARD = 0x2;  // do not write back

// ItemStream::Create's create argument: the provider makes a new item.
inline constexpr int kItemStreamCreateNew = 1;
class ItemStream final : public IStream {
 public:
  ItemStream() = default;
  ItemStream(const ItemStream&) = delete;
  ItemStream& operator=(const ItemStream&) = delete;

  // Slots 0 to 13: IStream.
  HRESULT QueryInterface(REFIID iid, void** out) override;  // answers nothing
  ULONG AddRef() override;
  // At 0 the object ends without writing anything back.
  ULONG Release() override;
  HRESULT Read(void* buffer, ULONG count, ULONG* read) override;
  HRESULT Write(const void* bytes, ULONG count, ULONG* written) override;
  // The move is taken as a signed 32-bit value.
  HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* position) override;
  // SetSize to Stat go to the underlying stream as they are; the buffer is not consulted.
  HRESULT SetSize(std::uint64_t size) override;
  HRESULT CopyTo(IStream* target, std::uint64_t count, std::uint64_t* read,
                 std::uint64_t* written) override;
  HRESULT Commit(DWORD flags) override;
  HRESULT Revert() override;
  HRESULT LockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) override;
  HRESULT UnlockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) override;
  HRESULT Stat(STATSTG* stat, DWORD flags) override;
  // A second object over the same stream and item, with a buffer of its own, starting at this
  // object's position. Both re-seek the shared stream before every refill.
  HRESULT Clone(IStream** out) override;

  // Slots 14 to 27: the object's own.
  virtual HRESULT AllocateBuffer(ULONG size);               // slot 14; 0 means the default
  virtual HRESULT QuerySize();                              // slot 15
  virtual HRESULT OpenItem();                               // slot 16
  virtual HRESULT Open(IStream* stream, ULONG bufferSize);  // slot 17
  virtual HRESULT Close(DWORD closeFlags);                  // slot 18
  virtual HRESULT OpenOnItem(IStorageItem* item, WORD mode, ULONG bufferSize);  // slot 19
  virtual HRESULT Detach();                                                     // slot 20
  virtual HRESULT ReopenBuffer();                                               // slot 21
  virtual HRESULT Create(const char* name, const char* extension, int create, WORD mode,
                         ULONG bufferSize, IStorageProvider* provider);  // slot 22
  virtual HRESULT Reset();                                               // slot 23
  virtual HRESULT Suspend();                                             // slot 24
  virtual HRESULT Flush();                                               // slot 25
  virtual HRESULT WriteByte(BYTE byte);                                  // slot 26
  virtual HRESULT Copy(IStream* source, IStatusSink* sink, ULONG count,
                       ULONG* copied);  // slot 27

 private:
  ~ItemStream() = default;

  bool Has(WORD flag) const { return (flags_ & flag) != 0; }
  ULONG Position() const { return base_ + cursor_; }
  HRESULT ReseekIfSuspended();
  HRESULT OpenIfClosed();
  HRESULT Refill();
  // Makes room at the cursor for writing: a full buffer is written back or moved on.
  HRESULT MakeRoom();
  HRESULT LearnSize();
  void GrowSizeToPosition();
  void StartAt(ULONG position);
  void FreeBuffer();

  ULONG streamPosition_ = 0;  // where the underlying stream's own pointer stands
  ULONG base_ = 0;            // stream offset of the buffer's first byte
  ULONG bufferSize_ = 0;
  ULONG size_ = 0;  // valid with kSizeKnown
  std::unique_ptr<BYTE[]> buffer_;
  ULONG cursor_ = 0;
  ULONG valid_ = 0;  // the buffer's high-water mark
  WORD mode_ = 0;    // STGM mode for opening the item's stream
  WORD flags_ = 0;
  ComPtr<IStream> stream_;
  ComPtr<IStorageItem> item_;
  std::string name_;                      // of an item still to be created
  std::string extension_;                 // of an item still to be created
  IStorageProvider* provider_ = nullptr;  // not counted
  ULONG references_ = 1;
};
