// The compound library's one entry: the root storage of the compound file under an `ILockBytes`.
//
// The file's bytes are read into memory once, through `ReadAt`, and the compound-file library
// parses them from there. The library reports damaged files through the GLib log; those reports
// are silenced, since a damaged document is an answer here, not a message for the user.
#include <gsf/gsf.h>

#include <array>
#include <cstring>
#include <mutex>

#include "../stream_base.h"
#include "compound_entry.h"
#include "gsf_handles.h"
#include "infile_storage.h"

namespace {

// Every compound file begins with these eight bytes.
constexpr std::array<std::uint8_t, 8> kCompoundSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                            0xA1, 0xB1, 0x1A, 0xE1};
constexpr ULONG kReadChunk = 64 * 1024;
constexpr DWORD kWritingModes = STGM_WRITE | STGM_READWRITE;

void IgnoreLogMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void SilenceLibraryLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    const auto levels =
        static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
    // The library logs under no domain of its own.
    g_log_set_handler(nullptr, levels, IgnoreLogMessage, nullptr);
    for (const char* domain : {"libgsf", "libgsf:msole", "GLib", "GLib-GObject", "GLib-GIO"})
      g_log_set_handler(domain, levels, IgnoreLogMessage, nullptr);
  });
}

struct GFree {
  void operator()(void* block) const { g_free(block); }
};

// The whole byte range of `bytes`, up to the size its Stat gives when it gives one.
HRESULT ReadAllBytes(ILockBytes* bytes, std::unique_ptr<guint8, GFree>* data, std::size_t* size) {
  STATSTG stat{};
  std::uint64_t limit = UINT64_MAX;
  if (SUCCEEDED(bytes->Stat(&stat, STATFLAG_NONAME))) limit = stat.size;
  std::size_t used = 0;
  std::size_t capacity = 0;
  std::unique_ptr<guint8, GFree> buffer;
  while (used < limit) {
    if (capacity - used < kReadChunk) {
      constexpr std::size_t kGrowth = 2;
      capacity = capacity == 0 ? kReadChunk : capacity * kGrowth;
      auto* grown = static_cast<guint8*>(g_try_realloc(buffer.get(), capacity));
      if (grown == nullptr) return E_OUTOFMEMORY;
      static_cast<void>(buffer.release());  // the block lives on at `grown`
      buffer.reset(grown);
    }
    const ULONG want = static_cast<ULONG>(std::min<std::uint64_t>(kReadChunk, limit - used));
    ULONG got = 0;
    const HRESULT read = bytes->ReadAt(used, buffer.get() + used, want, &got);
    if (FAILED(read) && used == 0) return read;
    if (FAILED(read) || got == 0) break;
    used += std::min<ULONG>(got, want);
  }
  *data = std::move(buffer);
  *size = used;
  return S_OK;
}

bool HasSignature(const guint8* data, std::size_t size) {
  return size >= kCompoundSignature.size() &&
         std::memcmp(data, kCompoundSignature.data(), kCompoundSignature.size()) == 0;
}

HRESULT OpenRoot(ILockBytes* bytes, IStorage** out) {
  std::unique_ptr<guint8, GFree> data;
  std::size_t size = 0;
  const HRESULT read = ReadAllBytes(bytes, &data, &size);
  if (FAILED(read)) return read;
  if (!HasSignature(data.get(), size)) return STG_E_FILEALREADYEXISTS;
  GObjectPtr<GsfInput> input(gsf_input_memory_new(data.get(), static_cast<gsf_off_t>(size), TRUE));
  if (input == nullptr) return E_OUTOFMEMORY;
  static_cast<void>(data.release());  // the memory input frees it now
  SilenceLibraryLogs();
  GObjectPtr<GsfInfile> root(gsf_infile_msole_new(input.get(), nullptr));
  if (root == nullptr) return STG_E_DOCFILECORRUPT;
  *out = MakeInfileStorage(root.get(), ComPtr<ILockBytes>::Share(bytes));
  return S_OK;
}

}  // namespace

extern "C" HRESULT TessaryOpenCompoundFile(ILockBytes* bytes, DWORD mode, IStorage** out) {
  return GuardedStreamCall(E_OUTOFMEMORY, [&]() -> HRESULT {
    if (out == nullptr) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    if (bytes == nullptr) return STG_E_INVALIDPOINTER;
    if ((mode & kWritingModes) != 0) return STG_E_ACCESSDENIED;
    return OpenRoot(bytes, out);
  });
}
