/*
 * Decides whether one described hit passes the query's filters; a filter that was not set passes
 * everything. The tests are chained, so the first that fails ends the check. Date and language
 * come from the record, so HitDetails::Describe must have run before.
 */
#include "hit_filters.h"

#include <fnmatch.h>

#include <algorithm>
#include <ctime>

#include "file_walk.h"

namespace {

constexpr int kTmYearOf1980 = 80;

bool InFolder(const std::string& path, const QueryOptions& options) {
  if (!options.dirFilter) return true;
  const std::string folder = path.substr(0, path.rfind('/'));
  // Without searchSubDirs the folder must equal the filter: "/docs" then drops "/docs/a/x.txt",
  // whose folder is "/docs/a".
  return options.searchSubDirs ? IsUnder(folder, *options.dirFilter) : folder == *options.dirFilter;
}

bool MatchesFileMask(const std::string& path, const QueryOptions& options) {
  if (!options.fileFilter) return true;
  const std::string name = path.substr(path.rfind('/') + 1);
  // FNM_NOESCAPE makes a backslash in the mask an ordinary character.
  return ::fnmatch(options.fileFilter->c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

bool ChangedSince(const HitRecord& hit, const QueryOptions& options) {
  if (!options.dateFilter) return true;
  const HVDateFilter& date = *options.dateFilter;
  std::tm parts{};
  // tm_year counts from 1900, so 44 years since 1980 gives 124, which is 2024.
  parts.tm_year = kTmYearOf1980 + date.yearsSince1980;
  parts.tm_mon = date.month - 1;
  parts.tm_mday = date.day;
  parts.tm_hour = date.hours;
  parts.tm_min = date.minutes;
  parts.tm_sec = date.seconds;
  // timegm reads the parts as UTC, as modifiedSeconds is; an equal time passes.
  return hit.modifiedSeconds >= static_cast<std::int64_t>(timegm(&parts));
}

bool InLanguage(const HitRecord& hit, const std::vector<LanguageId>& languages) {
  return languages.empty() ||
         std::find(languages.begin(), languages.end(), hit.language) != languages.end();
}

}  // namespace

bool KeepsHit(const HitRecord& hit, const std::string& path, const HVQuery& query) {
  const QueryOptions& options = query.Options();
  return InFolder(path, options) && MatchesFileMask(path, options) && ChangedSince(hit, options) &&
         InLanguage(hit, query.Languages());
}
