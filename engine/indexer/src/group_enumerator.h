// The catalogue enumerators an indexer hands out: every group with its data, and the live items
// of one group with theirs. Each holds the indexer, so the catalogue outlives it unless the
// indexer is opened again.
#pragma once

#include <memory>
#include <vector>

#include "api/indexer.h"
#include "catalogue.h"
#include "framework/unlisted_object.h"

inline constexpr HRESULT ENUM_E_MISSING = MakeResult(0x8004F03C);
inline constexpr HRESULT ENUM_E_NOT_OPEN = MakeResult(0x8004F035);
// The item chains of a group that do not hold together.
inline constexpr HRESULT ENUM_E_GROUP_RECORD = MakeResult(0x8004F068);
inline constexpr HRESULT ENUM_E_ITEM_GROUP = MakeResult(0x8004F069);
inline constexpr HRESULT ENUM_E_CHAIN_TOO_LONG = MakeResult(0x8004F06A);
inline constexpr HRESULT ENUM_E_CHAIN_SHORT = MakeResult(0x8004F06C);
inline constexpr HRESULT ENUM_E_CHAIN_BACKWARDS = MakeResult(0x8004F039);

// Alive while the catalogue an enumerator walks is open; a second opening of the indexer ends
// it, and the enumerator then answers ENUM_E_MISSING.
using CatalogueLife = std::weak_ptr<const bool>;

// A key and its data as an enumerator hands them out: its own copies, good until the next call.
class KeyDataSlot {
 public:
  void Fill(const std::vector<BYTE>& key, const std::vector<BYTE>& data);
  // Hands out the descriptors as IKeyDataEnum::Next does.
  HRESULT Give(ULONG count, KeyBlob** key, KeyBlob** data, ULONG* fetched);

 private:
  std::vector<BYTE> key_;
  std::vector<BYTE> data_;
  KeyBlob keyBlob_{};
  KeyBlob dataBlob_{};
};
class KeyDataEnumBase : public IKeyDataEnum {
 public:
  HRESULT Skip(ULONG) override { return E_NOTIMPL; }
  HRESULT Reset() override { return E_NOTIMPL; }
  HRESULT Clone(IKeyDataEnum**) override { return E_NOTIMPL; }

 protected:
  ~KeyDataEnumBase() = default;
};

class GroupEnumerator final : public UnlistedObject<GroupEnumerator, KeyDataEnumBase> {
 public:
  GroupEnumerator(IUnknown* owner, Catalogue* catalogue, CatalogueLife life)
      : owner_(ComPtr<IUnknown>::Share(owner)), catalogue_(catalogue), life_(std::move(life)) {}

  HRESULT Next(ULONG count, KeyBlob** key, KeyBlob** data, ULONG* fetched) override;

 private:
  friend class UnlistedObject<GroupEnumerator, KeyDataEnumBase>;
  ~GroupEnumerator() = default;

  ComPtr<IUnknown> owner_;
  Catalogue* catalogue_;
  CatalogueLife life_;
  ULONG position_ = 0;
  KeyDataSlot slot_;
};

// One chain of a group's items in one Items table, with the marks that count as deleted.
struct GroupChain {
  CatalogueTable* table = nullptr;
  SparseArray* deleted = nullptr;
  ULONG groupOffset = 0;
  ULONG next = 0;
  ULONG remaining = 0;
};

class GroupItemEnumerator final : public UnlistedObject<GroupItemEnumerator, KeyDataEnumBase> {
 public:
  GroupItemEnumerator(IUnknown* owner, std::vector<GroupChain> chains, CatalogueLife life)
      : owner_(ComPtr<IUnknown>::Share(owner)),
        chains_(std::move(chains)),
        life_(std::move(life)) {}

  HRESULT Next(ULONG count, KeyBlob** key, KeyBlob** data, ULONG* fetched) override;

 private:
  friend class UnlistedObject<GroupItemEnumerator, KeyDataEnumBase>;
  ~GroupItemEnumerator() = default;

  // The next item of the current chain, deleted or not; S_FALSE when the chain is used up.
  HRESULT ReadNext(GroupChain* chain, ItemRecord* item, bool* deleted);

  ComPtr<IUnknown> owner_;
  std::vector<GroupChain> chains_;
  CatalogueLife life_;
  std::size_t chain_ = 0;
  KeyDataSlot slot_;
};

// The chains of the group with this key, main table first: FoundResult(kFoundNone) when the
// group is absent, else FoundResult(the parts it has records in), or a record that does not
// match its group.
HRESULT GroupChainsOf(Catalogue* catalogue, const BYTE* key, std::size_t length,
                      std::vector<GroupChain>* chains);
