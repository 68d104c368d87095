// One full-text query through the outside search library, the same for both flavours: each
// flavour reads the ZX and ZXQuery objects and calls ZX back through a SearchObject.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/types.h"

// A hit's result string in the buffer it arrives in: its characters up to the terminator.
struct HitTexts {
  std::u16string location;  // slot 35
  std::u16string title;     // slot 37
  std::u16string author;    // slot 41
  std::u16string summary;   // slot 39
  std::u16string topics;    // slot 43
};

// One hit as addHitToResults takes it.
struct DeliveredHit {
  INT index;
  const HitTexts* texts;
  INT year;   // years since 1900
  INT month;  // 0-11
  INT day;
  INT hour;
  INT minute;
  INT second;
  const char* languageCode;  // two letters, or empty
  INT score;
  INT number;
};

// A Java date as java.util.Date counts it: years since 1900, months 0-11.
struct JavaDate {
  INT year;
  INT month;
  INT day;
  INT hours;
  INT minutes;
  INT seconds;
};

struct QuerySettings {
  INT maxHits = 0;
  INT startNumber = 0;
  INT searchSubDirs = 0;
  INT sortResults = 0;
  std::u16string dirFilter;   // empty: no filter
  std::u16string fileFilter;  // empty: no filter
};

// The ZX object and the ZXQuery it runs, as the algorithm sees them.
class SearchObject {
 public:
  virtual QuerySettings Settings() = 0;
  virtual std::optional<JavaDate> DateFilter() = 0;
  virtual INT QueryCount() = 0;
  virtual INT QueryRelevance(INT index) = 0;
  // A null string reads as an empty one.
  virtual std::u16string QueryString(INT index) = 0;
  virtual INT CollectionCount() = 0;
  virtual std::u16string Collection(INT index) = 0;
  virtual INT LanguageCount() = 0;
  // The language filter's code: E_OUTOFMEMORY for a null filter, E_UNEXPECTED for a null code.
  virtual HRESULT LanguageCode(INT index, std::string* code) = 0;
  virtual void AddHit(const DeliveredHit& hit) = 0;
  virtual void SetHitsExhausted() = 0;
  // Around library calls that touch no Java object, the RNI flavour lets the VM collect.
  virtual void AllowCollection(bool allowed) = 0;

 protected:
  ~SearchObject() = default;
};

// The run's last result: 0 when it stopped at the maximum number of hits, the enumerator's end
// result when the hits ran out first, or the failure. A failure's exception is the caller's to
// raise (SearchFailure).
HRESULT RunQuery(SearchObject& object);
