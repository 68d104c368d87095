#include <cstdio>

#include "bridges/java_exception.h"

namespace {

// A search failure's message is the low byte of its result.
constexpr unsigned kSearchMessageMask = 0xFF;

JavaFailure Plain(const char* classPath) {
  return {classPath, {}, false};
}

}  // namespace

JavaFailure SearchFailure(HRESULT result) {
  switch (result) {
    case E_OUTOFMEMORY:
      return Plain("Pellucor/JavaWrappers/ZX/ZXMemoryAllocationException");
    case E_INVALIDARG:
      return Plain(kIllegalArgumentException);
    case ZX_E_INDEX_NOT_FOUND:
      return Plain("Pellucor/JavaWrappers/ZX/ZXIndexNotFoundException");
    case ZX_E_CONVERT_MAP_NOT_FOUND:
      return Plain("Pellucor/JavaWrappers/ZX/ZXConvertMapNotFoundException");
    default: {
      // The low byte of the result, in decimal.
      char text[8];
      std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(result) & kSearchMessageMask);
      return {"Pellucor/JavaWrappers/ZX/ZXSearchException", text, true};
    }
  }
}

JavaFailure ConfigFailure(HRESULT result) {
  switch (result) {
    case E_POINTER:
      return Plain(kNullPointerException);
    case E_OUTOFMEMORY:
      return Plain(kOutOfMemoryError);
    case E_INVALIDARG:
      return Plain(kIllegalArgumentException);
    default: {
      // The whole result in hexadecimal, as 0X8000FFFF: a failure always has eight digits,
      // so no width or padding applies.
      char text[16];
      std::snprintf(text, sizeof text, "%#lX",
                    static_cast<unsigned long>(static_cast<std::uint32_t>(result)));
      return {kJavaException, text, true};
    }
  }
}
