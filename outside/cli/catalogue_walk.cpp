/*
 * Lists the items of an index as pairs of folder and key. WalkCatalogue first collects the group
 * keys, then enumerates each group's items, both through EachKey. A failure ends the walk, but
 * entries already appended stay in the output.
 */
#include "catalogue_walk.h"

#include "platform/com_ptr.h"

namespace {

// What the enumerations answer with no index open.
constexpr HRESULT kNoIndexOpen = MakeResult(0x8004F035);

// Copies by length, so zero bytes inside a key survive.
std::string TextOf(const KeyBlob* blob) {
  if (blob == nullptr || blob->bytes == nullptr) return {};
  return std::string(blob->bytes, blob->bytes + blob->length);
}

// Calls `take` with each key of the enumerator until it answers its end.
template <typename Take>
HRESULT EachKey(IKeyDataEnum* keys, Take take) {
  for (;;) {
    KeyBlob* key = nullptr;
    KeyBlob* data = nullptr;
    ULONG fetched = 0;
    const HRESULT result = keys->Next(1, &key, &data, &fetched);
    if (FAILED(result)) return result;
    // A success code other than S_OK marks the end, as does an empty answer.
    if (result != S_OK || fetched == 0 || key == nullptr) return S_OK;
    const HRESULT taken = take(key);
    if (FAILED(taken)) return taken;
  }
}

}  // namespace

HRESULT WalkCatalogue(IIndexer* indexer, std::vector<CatalogueEntry>* out) {
  ComPtr<IKeyDataEnum> groups;
  HRESULT result = indexer->EnumGroups(groups.Out());
  // No open index counts as an empty catalogue, not as an error.
  if (result == kNoIndexOpen) return S_OK;
  if (FAILED(result)) return result;
  if (!groups) return S_OK;
  std::vector<std::string> folders;
  result = EachKey(groups.Get(), [&](KeyBlob* key) {
    folders.push_back(TextOf(key));
    return S_OK;
  });
  if (FAILED(result)) return result;
  for (std::string& folder : folders) {
    // Borrows the folder's buffer, so the string must stay unchanged during the call.
    KeyBlob groupKey{static_cast<std::uint16_t>(folder.size()),
                     reinterpret_cast<BYTE*>(folder.data())};
    ComPtr<IKeyDataEnum> items;
    result = indexer->EnumGroupItems(&groupKey, items.Out());
    if (FAILED(result)) return result;
    // A group without an enumerator is passed over and the walk goes on.
    if (result != S_OK || !items) continue;
    result = EachKey(items.Get(), [&](KeyBlob* key) {
      out->push_back({folder, TextOf(key)});
      return S_OK;
    });
    if (FAILED(result)) return result;
  }
  return S_OK;
}
