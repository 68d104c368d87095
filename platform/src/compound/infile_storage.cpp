/*
 * Serves a libgsf infile as an IStorage that can only be read. A child is looked up by its
 * converted name, and whether the library can list its children decides if it opens as a storage
 * or as a stream. A child storage is another instance of the same class, so deeper levels open in
 * the same way. Enumeration copies names, kinds and sizes into a list up front, and calls that
 * would change the file are refused with STG_E_ACCESSDENIED.
 */
#include "infile_storage.h"

#include "../single_interface_object.h"
#include "../stream_base.h"
#include "element_enumerator.h"
#include "element_names.h"
#include "input_stream.h"

namespace {

constexpr DWORD kWritingModes = STGM_WRITE | STGM_READWRITE;

bool AsksToWrite(DWORD mode) {
  // STGM_READ is zero and cannot be tested as a bit, so a read request is one with neither writing
  // bit set.
  return (mode & kWritingModes) != 0;
}

// A child of a storage is a storage itself when the library can list its children.
bool IsStorage(GsfInput* child) {
  return GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0;
}

std::uint64_t SizeOf(GsfInput* input) {
  const gsf_off_t size = gsf_input_size(input);
  // The library gives a negative size on failure; cast directly, it would become a huge unsigned
  // number.
  return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

class InfileStorage final : public SingleInterfaceObject<IStorage, IID_IStorage> {
 public:
  InfileStorage(GsfInfile* infile, ComPtr<ILockBytes> bytes)
      : infile_(ShareGObject(infile)), bytes_(std::move(bytes)) {}

  HRESULT OpenStream(const char16_t* name, void* reserved1, DWORD mode, DWORD reserved2,
                     IStream** out) override {
    return GuardedStreamCall(STG_E_INSUFFICIENTMEMORY, [&]() -> HRESULT {
      if (out == nullptr) return STG_E_INVALIDPOINTER;
      *out = nullptr;
      if (name == nullptr) return STG_E_INVALIDNAME;
      if (AsksToWrite(mode)) return STG_E_ACCESSDENIED;
      // This reference ends with the call; the stream made below takes its own.
      GObjectPtr<GsfInput> child = Child(name);
      // A storage under this name is answered like a missing element, since it has no bytes to
      // stream.
      if (child == nullptr || IsStorage(child.get())) return STG_E_FILENOTFOUND;
      *out = MakeInputStream(child.get());
      return S_OK;
    });
  }

  HRESULT OpenStorage(const char16_t* name, IStorage* priority, DWORD mode, char16_t** exclude,
                      DWORD reserved, IStorage** out) override {
    return GuardedStreamCall(STG_E_INSUFFICIENTMEMORY, [&]() -> HRESULT {
      if (out == nullptr) return STG_E_INVALIDPOINTER;
      *out = nullptr;
      if (name == nullptr) return STG_E_INVALIDNAME;
      if (AsksToWrite(mode)) return STG_E_ACCESSDENIED;
      GObjectPtr<GsfInput> child = Child(name);
      // The reverse of the test in OpenStream: a stream under this name counts as not found.
      if (child == nullptr || !IsStorage(child.get())) return STG_E_FILENOTFOUND;
      *out = MakeInfileStorage(GSF_INFILE(child.get()), bytes_);
      return S_OK;
    });
  }

  HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3,
                       IEnumSTATSTG** out) override {
    return GuardedStreamCall(STG_E_INSUFFICIENTMEMORY, [&]() -> HRESULT {
      if (out == nullptr) return STG_E_INVALIDPOINTER;
      *out = nullptr;
      auto elements = std::make_shared<ElementList>();
      // A negative count, the library's answer for an input without children, skips the loop and
      // gives an empty enumerator.
      const int count = gsf_infile_num_children(infile_.get());
      for (int i = 0; i < count; ++i) {
        GObjectPtr<GsfInput> child(gsf_infile_child_by_index(infile_.get(), i));
        // One unreadable child fails the whole enumeration, so the caller never gets a list with
        // silent gaps.
        if (child == nullptr) return STG_E_DOCFILECORRUPT;
        const char* name = gsf_infile_name_by_index(infile_.get(), i);
        elements->push_back({name == nullptr ? std::string() : name,
                             IsStorage(child.get()) ? DWORD{STGTY_STORAGE} : DWORD{STGTY_STREAM},
                             SizeOf(child.get())});
      }
      *out = MakeElementEnumerator(std::move(elements));
      return S_OK;
    });
  }

  HRESULT Stat(STATSTG* stat, DWORD flags) override {
    if (stat == nullptr) return STG_E_INVALIDPOINTER;
    // Filled in a local first, so the caller's record stays untouched when the name cannot be
    // allocated.
    STATSTG filled{};
    filled.type = STGTY_STORAGE;
    filled.mode = STGM_READ;
    // The name is a new allocation that the caller must free; STATFLAG_NONAME avoids it.
    if ((flags & STATFLAG_NONAME) == 0) {
      filled.name = TaskMemName(gsf_input_name(GSF_INPUT(infile_.get())));
      if (filled.name == nullptr) return STG_E_INSUFFICIENTMEMORY;
    }
    *stat = filled;
    return S_OK;
  }

  // A compound file is only ever read here.
  HRESULT CreateStream(const char16_t*, DWORD, DWORD, DWORD, IStream** out) override {
    if (out != nullptr) *out = nullptr;
    return STG_E_ACCESSDENIED;
  }
  HRESULT CreateStorage(const char16_t*, DWORD, DWORD, DWORD, IStorage** out) override {
    if (out != nullptr) *out = nullptr;
    return STG_E_ACCESSDENIED;
  }
  HRESULT CopyTo(DWORD, const IID*, char16_t**, IStorage*) override { return STG_E_ACCESSDENIED; }
  HRESULT MoveElementTo(const char16_t*, IStorage*, const char16_t*, DWORD) override {
    return STG_E_ACCESSDENIED;
  }
  HRESULT Commit(DWORD) override { return STG_E_ACCESSDENIED; }
  HRESULT Revert() override { return STG_E_ACCESSDENIED; }
  HRESULT DestroyElement(const char16_t*) override { return STG_E_ACCESSDENIED; }
  HRESULT RenameElement(const char16_t*, const char16_t*) override { return STG_E_ACCESSDENIED; }
  HRESULT SetElementTimes(const char16_t*, const FILETIME*, const FILETIME*,
                          const FILETIME*) override {
    return STG_E_ACCESSDENIED;
  }
  HRESULT SetClass(const CLSID&) override { return STG_E_ACCESSDENIED; }
  HRESULT SetStateBits(DWORD, DWORD) override { return STG_E_ACCESSDENIED; }

 private:
  GObjectPtr<GsfInput> Child(const char16_t* name) const {
    const std::string libraryName = NameForLibrary(name);
    // The lookup returns a new reference, or null for an unknown name, and the smart pointer takes
    // it over without adding another.
    return GObjectPtr<GsfInput>(gsf_infile_child_by_name(infile_.get(), libraryName.c_str()));
  }

  GObjectPtr<GsfInfile> infile_;
  // Not read by this class, only held and passed on to each storage opened below this one.
  ComPtr<ILockBytes> bytes_;
};

}  // namespace

IStorage* MakeInfileStorage(GsfInfile* infile, ComPtr<ILockBytes> bytes) {
  return new InfileStorage(infile, std::move(bytes));
}
