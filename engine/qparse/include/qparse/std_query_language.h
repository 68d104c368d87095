// The built-in language: the standard English keyword texts.
#pragma once

#include "api/query.h"

// A new standard language with one reference; null when memory runs out.
IQueryLanguage* NewStdQueryLanguage();
