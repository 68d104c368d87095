/*
 * Walks a shared list of storage elements, which it never changes, by keeping an index into it.
 * Next turns entries into STATSTG records whose names are allocated for the caller to free, while
 * Skip and Reset only move the index. A clone shares the list and starts at the current index,
 * after which the two advance independently.
 */
#include "element_enumerator.h"

#include "../single_interface_object.h"
#include "../stream_base.h"
#include "element_names.h"
#include "platform/com.h"

namespace {

class ElementEnumerator final : public SingleInterfaceObject<IEnumSTATSTG, IID_IEnumSTATSTG> {
 public:
  ElementEnumerator(std::shared_ptr<const ElementList> elements, std::size_t next)
      : elements_(std::move(elements)), next_(next) {}

  // Fills up to `count` entries; S_FALSE when fewer were left.
  HRESULT Next(ULONG count, STATSTG* out, ULONG* fetched) override {
    if (fetched != nullptr) *fetched = 0;
    // Without fetched the caller could not tell how many of several records were filled, so null
    // is refused above a count of one.
    if (out == nullptr || (count > 1 && fetched == nullptr)) return STG_E_INVALIDPOINTER;
    ULONG filled = 0;
    for (; filled < count && next_ < elements_->size(); ++filled, ++next_) {
      if (!Describe((*elements_)[next_], &out[filled])) {
        // Describe writes nothing to its record when it fails, so only the records before this one
        // hold names.
        FreeNames(out, filled);
        return STG_E_INSUFFICIENTMEMORY;
      }
    }
    if (fetched != nullptr) *fetched = filled;
    return filled == count ? S_OK : S_FALSE;
  }

  HRESULT Skip(ULONG count) override {
    const std::size_t left = elements_->size() - next_;
    // Capped so that next_ never passes the end: with 5 entries and next_ at 3, Skip(4) moves it
    // to 5 and returns S_FALSE.
    next_ += std::min<std::size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
  }

  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }

  HRESULT Clone(IEnumSTATSTG** out) override {
    return GuardedStreamCall(E_OUTOFMEMORY, [&]() -> HRESULT {
      if (out == nullptr) return STG_E_INVALIDPOINTER;
      *out = new ElementEnumerator(elements_, next_);
      return S_OK;
    });
  }

 private:
  static bool Describe(const ElementEntry& entry, STATSTG* out) {
    STATSTG stat{};
    stat.name = TaskMemName(entry.name.c_str());
    if (stat.name == nullptr) return false;
    stat.type = entry.type;
    stat.size = entry.size;
    stat.mode = STGM_READ;
    *out = stat;
    return true;
  }

  static void FreeNames(STATSTG* out, ULONG count) {
    for (ULONG i = 0; i < count; ++i) {
      CoTaskMemFree(out[i].name);
      out[i].name = nullptr;
    }
  }

  std::shared_ptr<const ElementList> elements_;
  std::size_t next_;
};

}  // namespace

IEnumSTATSTG* MakeElementEnumerator(std::shared_ptr<const ElementList> elements) {
  return new ElementEnumerator(std::move(elements), 0);
}
