/*
 * Serves a libgsf input as a stream that can only be read. The current place is kept in position_,
 * and the library's input is moved there before each read, so where an earlier read left the input
 * does not matter. Clone duplicates the input and copies the position, so each stream then reads
 * on its own.
 */
#include "input_stream.h"

#include <algorithm>

#include "../stream_base.h"
#include "element_names.h"

namespace {

class InputStream final : public StreamBase {
 public:
  InputStream(GsfInput* input, std::uint64_t position)
      : StreamBase(position), input_(ShareGObject(input)) {}

  HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
    if (read != nullptr) *read = 0;
    if (buffer == nullptr && count > 0) return STG_E_INVALIDPOINTER;
    const std::uint64_t size = Size();
    // Limits the read to what is left: at position 90 of 100 bytes, a request for 20 reads 10. The
    // comparison comes first because the unsigned subtraction would wrap for a position past the
    // end.
    const ULONG want = position_ >= size
                           ? 0
                           : static_cast<ULONG>(std::min<std::uint64_t>(count, size - position_));
    // Reading at or past the end is a success with zero bytes read.
    if (want == 0) return S_OK;
    // The library's seek answers true when it fails.
    if (gsf_input_seek(input_.get(), static_cast<gsf_off_t>(position_), G_SEEK_SET))
      return STG_E_SEEKERROR;
    if (gsf_input_read(input_.get(), want, static_cast<guint8*>(buffer)) == nullptr)
      return STG_E_READFAULT;
    // Moved only after a successful read, so a failed one can be repeated from the same place.
    position_ += want;
    if (read != nullptr) *read = want;
    return S_OK;
  }

  HRESULT Write(const void* buffer, ULONG count, ULONG* written) override {
    if (written != nullptr) *written = 0;
    return STG_E_ACCESSDENIED;
  }

  HRESULT SetSize(std::uint64_t size) override { return STG_E_ACCESSDENIED; }

  HRESULT Stat(STATSTG* stat, DWORD flags) override {
    if (stat == nullptr) return STG_E_INVALIDPOINTER;
    STATSTG filled = BlankStat(Size(), STGM_READ);
    if ((flags & STATFLAG_NONAME) == 0) {
      filled.name = TaskMemName(gsf_input_name(input_.get()));
      if (filled.name == nullptr) return STG_E_INSUFFICIENTMEMORY;
    }
    *stat = filled;
    return S_OK;
  }

  HRESULT Clone(IStream** out) override {
    return GuardedStreamCall(E_OUTOFMEMORY, [&]() -> HRESULT {
      if (out == nullptr) return STG_E_INVALIDPOINTER;
      *out = nullptr;
      // The duplicate has its own seek state; the new stream adds a reference, and this one is
      // dropped on return.
      GObjectPtr<GsfInput> copy(gsf_input_dup(input_.get(), nullptr));
      if (copy == nullptr) return STG_E_INSUFFICIENTMEMORY;
      *out = new InputStream(copy.get(), position_);
      return S_OK;
    });
  }

 protected:
  std::uint64_t Size() const override {
    const gsf_off_t size = gsf_input_size(input_.get());
    return size < 0 ? 0 : static_cast<std::uint64_t>(size);
  }

 private:
  GObjectPtr<GsfInput> input_;
};

}  // namespace

IStream* MakeInputStream(GsfInput* input) {
  return new InputStream(input, 0);
}
