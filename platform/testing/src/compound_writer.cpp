// Writes compound files through the compound-file library's writer, into memory.
#include "testing/compound_writer.h"

#include <gsf/gsf.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/text.h"
#include "single_interface_object.h"

namespace {

// Builds compound files in memory with libgsf, and opens such bytes as a storage. Writing recurses
// through the element tree, closing each child after its content and before its next sibling; a
// failed step throws, and the owning pointers release what was created so far. The opening half
// puts the bytes into a reference-counted ILockBytes that serves reads and refuses changes. The
// halves share no state, so a test can cut or damage the bytes in between.
struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
// Owns the reference that a gsf constructor returns; the GSF_ cast macros only borrow the pointer.
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

void Require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("compound file writer: ") + what);
}

// Declared ahead because it and WriteElement call each other, one level of the tree per round.
void WriteElements(GsfOutfile* storage, const std::vector<CompoundElement>& elements);

void WriteElement(GsfOutfile* parent, const CompoundElement& element) {
  const std::string name = Utf16ToUtf8(element.name);
  GObjectPtr<GsfOutput> child(gsf_outfile_new_child(parent, name.c_str(), element.isStorage));
  Require(child != nullptr, "cannot add an element");
  if (element.isStorage) {
    WriteElements(GSF_OUTFILE(child.get()), element.children);
  } else if (!element.bytes.empty()) {
    // An empty stream skips the write, but still becomes an element by being created and closed.
    Require(gsf_output_write(child.get(), element.bytes.size(), element.bytes.data()) != 0,
            "cannot write a stream");
  }
  // Closed explicitly because dropping the reference could not report a failure. For a storage
  // this comes after its children are written.
  Require(gsf_output_close(child.get()) != 0, "cannot close an element");
}

void WriteElements(GsfOutfile* storage, const std::vector<CompoundElement>& elements) {
  for (const CompoundElement& element : elements) WriteElement(storage, element);
}

// The bytes of a compound file, handed out as ReadAt asks for them.
class VectorLockBytes final : public SingleInterfaceObject<ILockBytes, IID_ILockBytes> {
 public:
  explicit VectorLockBytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Both ends are clamped, so a short read is still S_OK: of 10 bytes, offset 8 and count 5 give
  // 2, and offset 20 gives 0.
  HRESULT ReadAt(std::uint64_t offset, void* buffer, ULONG count, ULONG* read) override {
    const std::uint64_t start = std::min<std::uint64_t>(offset, bytes_.size());
    const auto got = static_cast<ULONG>(std::min<std::uint64_t>(count, bytes_.size() - start));
    // Skipped for nothing to copy, as either pointer may then be null.
    if (got > 0) std::memcpy(buffer, bytes_.data() + start, got);
    if (read != nullptr) *read = got;
    return S_OK;
  }
  HRESULT WriteAt(std::uint64_t, const void*, ULONG, ULONG* written) override {
    if (written != nullptr) *written = 0;
    return STG_E_ACCESSDENIED;
  }
  HRESULT Flush() override { return S_OK; }
  HRESULT SetSize(std::uint64_t) override { return STG_E_ACCESSDENIED; }
  // Locks succeed without doing anything: the content never changes, so there is nothing to guard.
  HRESULT LockRegion(std::uint64_t, std::uint64_t, DWORD) override { return S_OK; }
  HRESULT UnlockRegion(std::uint64_t, std::uint64_t, DWORD) override { return S_OK; }
  HRESULT Stat(STATSTG* stat, DWORD) override {
    *stat = STATSTG{};
    stat->type = STGTY_LOCKBYTES;
    stat->size = bytes_.size();
    return S_OK;
  }

 private:
  // Private, so that outside code can neither delete the object directly nor put it on the stack.
  ~VectorLockBytes() override = default;

  std::vector<std::uint8_t> bytes_;
};

}  // namespace

CompoundElement CompoundElement::Stream(std::u16string name, std::vector<std::uint8_t> bytes) {
  return CompoundElement{std::move(name), false, std::move(bytes), {}};
}

CompoundElement CompoundElement::Storage(std::u16string name,
                                         std::vector<CompoundElement> children) {
  return CompoundElement{std::move(name), true, {}, std::move(children)};
}

std::vector<std::uint8_t> WriteCompoundFile(const std::vector<CompoundElement>& root) {
  GObjectPtr<GsfOutput> memory(gsf_output_memory_new());
  Require(memory != nullptr, "no memory output");
  {
    GObjectPtr<GsfOutfile> file(gsf_outfile_msole_new(memory.get()));
    Require(file != nullptr, "cannot start a compound file");
    WriteElements(file.get(), root);
    // Must succeed before the bytes are taken, since the writer completes the file's tables on
    // closing.
    Require(gsf_output_close(GSF_OUTPUT(file.get())) != 0, "cannot finish the compound file");
  }
  // Closing the compound file closed the memory output under it too.
  const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
  const auto size = static_cast<std::size_t>(gsf_output_size(memory.get()));
  // Copied out because the buffer belongs to `memory`, which is released on return.
  return std::vector<std::uint8_t>(bytes, bytes + size);
}

HRESULT OpenCompoundBytes(std::vector<std::uint8_t> bytes, IStorage** out, DWORD mode) {
  auto* lockBytes = new VectorLockBytes(std::move(bytes));
  const HRESULT opened =
      OpenStorageOnLockBytes(lockBytes, STGM_READ | STGM_SHARE_DENY_WRITE | mode, out);
  lockBytes->Release();  // the storage keeps its own reference
  return opened;
}

std::vector<std::uint8_t> BytesOf(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}
