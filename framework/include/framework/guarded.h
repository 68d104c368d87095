// The guard at each entry of a module: no exception leaves it.
//
//   HRESULT DataItem::SetTitle(const char16_t* title) {
//     return Guarded([&] { title_ = CopyUnlessEmpty(title); });
//   }
//
// The body returns an HRESULT, or nothing for S_OK. std::bad_alloc becomes
// the interface's out-of-memory code: E_OUTOFMEMORY through `Guarded`; an
// interface with a code of its own defines its guard once,
//
//   constexpr EntryGuard GuardedIndexer{MakeResult(0x8004F03E)};
//
// or a single call names it: `EntryGuard{code}([&] { ... })`.
#pragma once

#include <new>
#include <type_traits>
#include <utility>

#include "platform/types.h"

class EntryGuard {
 public:
  explicit constexpr EntryGuard(HRESULT outOfMemory) : outOfMemory_(outOfMemory) {}

  template <typename Body>
  HRESULT operator()(Body&& body) const noexcept {
    using Result = std::invoke_result_t<Body>;
    static_assert(std::is_void_v<Result> || std::is_same_v<Result, HRESULT>,
                  "a guarded body returns an HRESULT or nothing");
    try {
      if constexpr (std::is_void_v<Result>) {
        std::forward<Body>(body)();
        return S_OK;
      } else {
        return std::forward<Body>(body)();
      }
    } catch (const std::bad_alloc&) {
      return outOfMemory_;
    }
  }

 private:
  HRESULT outOfMemory_;
};

inline constexpr EntryGuard Guarded{E_OUTOFMEMORY};
