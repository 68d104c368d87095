// What a search looks for: query texts in the query language, the collections to search, the
// languages wanted and where and when the documents lie.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/language_id.h"
#include "bridges/outside_library.h"
#include "host_object.h"
#include "placeholder_slots.h"

struct QueryOptions {
  // The caller takes its page of hits (start and count) from the enumerator itself.
  INT maxHits = 0;
  INT startNumber = 0;
  bool searchSubDirs = false;
  std::optional<std::string> dirFilter;   // an absolute folder
  std::optional<std::string> fileFilter;  // a file-name mask: '*' and '?', case ignored
  std::optional<HVDateFilter> dateFilter;
  bool sortResults = false;  // merge the collections' hits by score
};

class HVQuery final : public HostObject<HVQuery, HVQuerySlots> {
 public:
  static HVQuery* Create() noexcept;

  HRESULT AddText(const char16_t* text, INT relevance) override;
  HRESULT SetLanguage(INT language) override;
  HRESULT AddCollection(const char16_t* name) override;
  HRESULT SetOptions(INT maxHits, INT startNumber, INT searchSubDirs, const char16_t* dirFilter,
                     const char16_t* fileFilter, const HVDateFilter* dateFilter,
                     INT sortResults) override;
  // The texts joined as alternatives; empty when none was added.
  std::u16string Text() const;
  const std::vector<std::string>& Collections() const { return collections_; }
  const std::vector<LanguageId>& Languages() const { return languages_; }
  const QueryOptions& Options() const { return options_; }

 private:
  friend class HostObject<HVQuery, HVQuerySlots>;
  HVQuery() = default;
  ~HVQuery() = default;

  std::vector<std::u16string> texts_;
  std::vector<std::string> collections_;
  std::vector<LanguageId> languages_;
  QueryOptions options_;
};
