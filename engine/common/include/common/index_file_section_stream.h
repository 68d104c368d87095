// The stored stream of an index (section 40) as an IStream of its own. Positions are relative
// to the section's start and the section's size bounds every read and write; the index stream
// is sought before each access and, at the last Release, put back where it stood when the
// section stream was made.
#pragma once

#include <cstdint>

#include "common/buffered_stream.h"
#include "platform/com_ptr.h"

class SectionStream final : public IStream {
 public:
  // Keeps a reference to `stream`, so that the host may release the index stream first.
  SectionStream(IStream* stream, std::uint64_t offset, ULONG size, std::uint64_t savedPosition);

  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT Read(void* buffer, ULONG count, ULONG* read) override;
  HRESULT Write(const void* buffer, ULONG count, ULONG* written) override;
  // Origin 0: a move inside the section, else its end. Origin 1: forward only, up to the end.
  // Origin 2: the size less the move, kept within the section.
  HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* position) override;
  // Takes the low 32 bits; a position beyond the new size becomes the size less one.
  HRESULT SetSize(std::uint64_t size) override;
  HRESULT CopyTo(IStream* target, std::uint64_t count, std::uint64_t* read,
                 std::uint64_t* written) override;
  HRESULT Commit(DWORD flags) override;
  HRESULT Revert() override;
  HRESULT LockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) override;
  HRESULT UnlockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) override;
  HRESULT Stat(STATSTG* stat, DWORD flags) override;
  HRESULT Clone(IStream** out) override;

 private:
  ~SectionStream() = default;
  // Seeks the index stream to the current position; the bytes that the section still holds.
  HRESULT Reach(ULONG count, ULONG* allowed);

  ComPtr<IStream> stream_;
  ULONG size_;
  ULONG position_ = 0;
  std::uint64_t offset_;
  std::uint64_t savedPosition_;
  ULONG references_ = 1;
};

// INDEX_S_OK with a SectionStream over section 40 of the index in `record`, or with null when
// the index has none; INDEX_E_NO_STREAM for a null record or one without a stream;
// INDEX_E_NO_HEADER when the header cannot be read; INDEX_E_NO_OBJECT when the object cannot
// be made; or the failure of the index stream's seek.
HRESULT OpenStoredStream(BufferedStream* record, IStream** out);
