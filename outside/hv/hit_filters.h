// Which found documents a query keeps: by folder (and its subfolders when asked), by file-name
// mask, by time of change (from the filter's date on, UTC) and by language.
#pragma once

#include "hv_hits.h"
#include "hv_query.h"

bool KeepsHit(const HitRecord& hit, const std::string& path, const HVQuery& query);
