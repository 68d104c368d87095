// What the library tells of a found document beyond its path and score: its file's size and time
// of change, and its language as the detect component identifies it, read as `tessary detect`
// reads it.
#pragma once

#include <string>

#include "api/detect.h"
#include "file_document_source.h"
#include "hit_list.h"
#include "hv_hits.h"
#include "platform/com_ptr.h"

class HitDetails {
 public:
  HRESULT Open();
  HitRecord Describe(const Hit& hit, INT collectionNumber);

 private:
  LanguageId LanguageOf(const std::string& path);

  ComPtr<IDetect> detector_;
  ComPtr<FileDocumentSource> source_;
};
