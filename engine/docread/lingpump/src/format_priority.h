// How good a source of document properties (title, summary, author, topics) each format is.
#pragma once

#include "api/format_type.h"

// Lower is better: 1 for a property set, 10 for a format that carries none.
int PropertyPriority(FormatType formatNumber);
