// What the registry says about classes: the module of a class, and the class
// of a ProgID, both read from default values below HKEY_CLASSES_ROOT.
#include "class_registry.h"

#include <algorithm>
#include <new>

#include "platform/registry.h"
#include "platform/text.h"

namespace {

class KeyCloser {
 public:
  explicit KeyCloser(HKEY key) : key_(key) {}
  ~KeyCloser() { RegCloseKey(key_); }
  KeyCloser(const KeyCloser&) = delete;
  KeyCloser& operator=(const KeyCloser&) = delete;

 private:
  HKEY key_;
};

// The text of a key's default value below HKEY_CLASSES_ROOT.
LONG ReadDefaultText(const std::string& subKey, std::string* value) {
  HKEY key = nullptr;
  LONG result = RegOpenKeyExA(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_READ, &key);
  if (result != ERROR_SUCCESS) return result;
  KeyCloser closer(key);
  DWORD type = REG_NONE;
  DWORD size = 0;
  result = RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size);
  if (result != ERROR_SUCCESS) return result;
  if (type != REG_SZ) return ERROR_FILE_NOT_FOUND;
  std::string data(size, '\0');
  result =
      RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
  if (result != ERROR_SUCCESS) return result;
  data.resize(std::min<std::size_t>(size, data.size()));
  while (!data.empty() && data.back() == '\0') data.pop_back();
  *value = std::move(data);
  return ERROR_SUCCESS;
}

// Absent keys and values mean "not registered"; anything else is a registry
// that could not be read.
HRESULT LookupFailure(LONG error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? REGDB_E_CLASSNOTREG
                                                                        : REGDB_E_READREGDB;
}

}  // namespace

HRESULT RegisteredServerPath(REFCLSID clsid, std::string* path) {
  const std::string key = "CLSID\\" + GuidToString(clsid) + "\\InProcServer32";
  const LONG result = ReadDefaultText(key, path);
  if (result != ERROR_SUCCESS) return LookupFailure(result);
  return path->empty() ? REGDB_E_CLASSNOTREG : S_OK;
}

HRESULT CLSIDFromProgID(const char16_t* progId, CLSID* out) {
  try {
    if (progId == nullptr || out == nullptr) return E_INVALIDARG;
    std::string text;
    const LONG result = ReadDefaultText(Utf16ToUtf8(progId) + "\\CLSID", &text);
    if (result != ERROR_SUCCESS) return LookupFailure(result);
    return !text.empty() && text.front() == '{' && GuidFromString(text, out) ? S_OK
                                                                             : CO_E_CLASSSTRING;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}
