#include "registrar_app.h"

#include <array>
#include <string_view>

namespace {

// The keywords are matched in exactly these spellings.
constexpr std::array<std::string_view, 3> kHideSpellings = {"HIDE", "hide", "Hide"};
constexpr std::array<std::string_view, 3> kUnregisterSpellings = {"UNREGISTER", "unregister",
                                                                  "Unregister"};

constexpr char kDashLead = '-';
constexpr char kSlashLead = '/';

template <std::size_t N>
bool IsSpelling(std::string_view word, const std::array<std::string_view, N>& spellings) {
  for (std::string_view spelling : spellings) {
    if (word == spelling) return true;
  }
  return false;
}

bool StartsWith(std::string_view text, char lead) {
  return !text.empty() && text.front() == lead;
}

// The parameter without its switch lead, "/" or "-", when it has one.
std::string_view WithoutLead(std::string_view parameter) {
  if (StartsWith(parameter, kDashLead) || StartsWith(parameter, kSlashLead))
    parameter.remove_prefix(1);
  return parameter;
}

// A leading "/" is dropped only from a keyword: anywhere else it begins an
// absolute path. A leading "-" is never part of the path.
std::string PathPart(std::string_view parameter) {
  return std::string(StartsWith(parameter, kDashLead) ? WithoutLead(parameter) : parameter);
}

}  // namespace

void CRegistrarCommandLineInfo::ParseParam(const std::string& parameter, CRegistrarApp& app) {
  const std::string_view word = WithoutLead(parameter);
  if (IsSpelling(word, kHideSpellings)) {
    app.SetHideFlag(1);
  } else if (IsSpelling(word, kUnregisterSpellings)) {
    app.SetUnregisterFlag(1);
  } else {
    app.SetPath(PathPart(parameter));
  }
}

void CRegistrarApp::ParseCommandLine(const std::vector<std::string>& parameters) {
  for (const std::string& parameter : parameters)
    CRegistrarCommandLineInfo::ParseParam(parameter, *this);
}
