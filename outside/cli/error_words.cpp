#include "error_words.h"

#include <array>
#include <cstdio>

namespace {

struct CodeWords {
  HRESULT code;
  std::string_view words;
};

constexpr std::array kCodeWords = {
    CodeWords{STG_E_FILENOTFOUND, "no such file"},
    CodeWords{STG_E_PATHNOTFOUND, "no such folder"},
    CodeWords{STG_E_ACCESSDENIED, "permission denied"},
    CodeWords{E_ACCESSDENIED, "permission denied"},
    CodeWords{STG_E_INVALIDFUNCTION, "not a regular file"},
    CodeWords{STG_E_READFAULT, "read error"},
    CodeWords{STG_E_WRITEFAULT, "write error"},
    CodeWords{STG_E_SEEKERROR, "seek error"},
    CodeWords{STG_E_MEDIUMFULL, "disk full"},
    CodeWords{STG_E_INSUFFICIENTMEMORY, "out of memory"},
    CodeWords{E_OUTOFMEMORY, "out of memory"},
    CodeWords{STG_E_INVALIDPARAMETER, "invalid argument"},
    CodeWords{E_INVALIDARG, "invalid argument"},
    CodeWords{E_POINTER, "invalid pointer"},
    CodeWords{E_NOTIMPL, "not implemented"},
    CodeWords{E_NOINTERFACE, "interface not supported"},
    CodeWords{E_UNEXPECTED, "unexpected failure"},
    CodeWords{REGDB_E_CLASSNOTREG, "component not registered"},
    CodeWords{REGDB_E_READREGDB, "cannot read the registry"},
    CodeWords{CLASS_E_CLASSNOTAVAILABLE, "component does not serve this class"},
    CodeWords{CO_E_DLLNOTFOUND, "component library not found"},
    CodeWords{CO_E_ERRORINDLL, "component library is damaged"},
    CodeWords{CO_E_NOTINITIALIZED, "component runtime not started"},
};

}  // namespace

std::string_view ErrorWords(HRESULT code) {
  for (const CodeWords& entry : kCodeWords) {
    if (entry.code == code) return entry.words;
  }
  return "failed";
}

std::string ErrorMessage(std::string_view what, HRESULT code) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
  std::string message = "tessary: cannot ";
  message.append(what).append(": ").append(ErrorWords(code));
  message.append(" (").append(hex).append(")");
  return message;
}
