#include "config_service.h"

#include <cstring>
#include <new>
#include <vector>

#include "bridges/outside_library_link.h"
#include "platform/com_ptr.h"

namespace {

// A collection's name or description that does not fit even the buffer grown to the size the
// collection asked for.
constexpr HRESULT CONFIG_E_TEXT_TOO_LONG = MakeResult(0x81020008);

constexpr unsigned kFirstCapacity = 256;

using TextGetter = HRESULT (IHVCollection::*)(char*, unsigned*);
using ValueGetter = HRESULT (IHVCollection::*)(INT*);

// One 8-bit text buffer of the walk: it grows once, to exactly what a collection asks for, and
// keeps that size for the rest of the walk. A spare byte keeps it terminated whatever the
// library writes.
class TextBuffer {
 public:
  TextBuffer() : bytes_(kFirstCapacity + 1, '\0') {}

  HRESULT Call(IHVCollection& collection, TextGetter getter) {
    Empty();
    asked_ = Capacity();
    return (collection.*getter)(bytes_.data(), &asked_);
  }

  // Grows to what the last call asked for; false when that is no more than it holds already,
  // or when memory runs out.
  bool Grow() {
    if (asked_ <= Capacity()) return false;
    try {
      bytes_.assign(static_cast<std::size_t>(asked_) + 1, '\0');
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

  void Empty() { bytes_[0] = '\0'; }
  void CopyCut(const char* text) {
    Empty();
    std::strncat(bytes_.data(), text, Capacity() - 1);
  }
  const char* Text() const { return bytes_.data(); }
  bool IsEmpty() const { return bytes_[0] == '\0'; }

 private:
  unsigned Capacity() const { return static_cast<unsigned>(bytes_.size() - 1); }

  std::vector<char> bytes_;
  unsigned asked_ = 0;
};

struct WalkBuffers {
  TextBuffer name;
  TextBuffer description;
  TextBuffer rootPath;
  TextBuffer linguisticsPath;
};

// The name's protocol: one growth, and a text that still does not fit is a failure.
HRESULT FetchStrict(IHVCollection& collection, TextGetter getter, TextBuffer& buffer) {
  HRESULT result = buffer.Call(collection, getter);
  if (result != HV_S_BUFFER_TOO_SMALL) return result;
  if (!buffer.Grow()) return CONFIG_E_TEXT_TOO_LONG;
  result = buffer.Call(collection, getter);
  return result == HV_S_BUFFER_TOO_SMALL ? CONFIG_E_TEXT_TOO_LONG : result;
}

// The settings texts' protocol: one growth, and the repeated call's result stands.
HRESULT FetchGrowingOnce(IHVCollection& collection, TextGetter getter, TextBuffer& buffer) {
  const HRESULT result = buffer.Call(collection, getter);
  if (result != HV_S_BUFFER_TOO_SMALL || !buffer.Grow()) return result;
  return buffer.Call(collection, getter);
}

constexpr ValueGetter kValueGetters[kConfigValueCount] = {
    &IHVCollection::GetIndexLevel, &IHVCollection::GetItemCountA, &IHVCollection::GetItemCountB,
    &IHVCollection::GetItemCountC, &IHVCollection::GetItemCountD, &IHVCollection::GetItemCountE,
    &IHVCollection::GetItemCountF,
};

// The first collection's settings go to setConfiguration when every one could be read. The
// root path counts as read whatever its first answer other than too small; the flag reads as 0
// when it cannot be read.
HRESULT ReportSettings(ConfigObject& object, IHVCollection& collection, WalkBuffers& buffers) {
  HRESULT result = buffers.rootPath.Call(collection, &IHVCollection::GetRootPath);
  if (result == HV_S_BUFFER_TOO_SMALL) {
    if (buffers.rootPath.Grow())
      result = buffers.rootPath.Call(collection, &IHVCollection::GetRootPath);
  } else {
    result = S_OK;
  }
  if (result != S_OK) return result;
  result =
      FetchGrowingOnce(collection, &IHVCollection::GetLinguisticsPath, buffers.linguisticsPath);
  if (result != S_OK) return result;
  CollectionSettingsTexts settings{};
  if (FAILED(collection.GetHasRoots(&settings.flag))) settings.flag = 0;
  for (int i = 0; i < kConfigValueCount && result == S_OK; ++i) {
    result = (collection.*kValueGetters[i])(&settings.values[i]);
  }
  if (result != S_OK) return result;
  settings.rootPath = buffers.rootPath.Text();
  settings.linguisticsPath = buffers.linguisticsPath.Text();
  object.SetConfiguration(settings);
  return S_OK;
}

// A description that cannot be read is the name, cut to the description buffer.
void ReportCollection(ConfigObject& object, IHVCollection& collection, WalkBuffers& buffers) {
  if (FetchStrict(collection, &IHVCollection::GetDescription, buffers.description) != S_OK) {
    buffers.description.CopyCut(buffers.name.Text());
  }
  object.AddCollection(buffers.name.Text(), buffers.description.Text());
  buffers.name.Empty();
}

HRESULT ReadCollection(ConfigObject& object, IHVCollection& collection, bool first,
                       WalkBuffers& buffers) {
  HRESULT result = FetchStrict(collection, &IHVCollection::GetName, buffers.name);
  if (first && result == S_OK) result = ReportSettings(object, collection, buffers);
  if (result == S_OK && !buffers.name.IsEmpty()) ReportCollection(object, collection, buffers);
  return result;
}

// A failure on a later collection is forgiven; one on the first, or of the list itself, ends
// the walk.
HRESULT Walk(ConfigObject& object, IHVCollectionList& list, WalkBuffers& buffers) {
  HRESULT result = S_OK;
  for (bool first = true; result == S_OK; first = false) {
    ComPtr<IHVCollection> collection;
    result = list.Next(collection.Out());
    if (result != S_OK) return result;
    if (!collection) return E_POINTER;
    result = ReadCollection(object, *collection, first, buffers);
    if (!first) result = S_OK;
  }
  return result;
}

HRESULT Read(ConfigObject& object) {
  ComPtr<IHVCollectionList> list =
      ComPtr<IHVCollectionList>::Attach(Outside().createCollectionList());
  if (!list) return E_OUTOFMEMORY;
  HRESULT result = list->Open(0);
  if (FAILED(result)) return result;
  result = list->Prepare();
  if (FAILED(result)) return result;
  WalkBuffers buffers;
  return Walk(object, *list, buffers);
}

}  // namespace

HRESULT ReadConfiguration(ConfigObject& object) {
  try {
    return Read(object);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}
