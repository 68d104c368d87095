// The retriever, and the query object of the query component, made in-process for the
// retriever's tests.
#pragma once

#include "api/query.h"
#include "api/retriever.h"
#include "platform/com_ptr.h"

// A query with the given text and summary text; a null text is left unset.
ComPtr<IQuery> MakeQuery(const char16_t* text, const char16_t* summary = nullptr);

// A retriever with one reference, not yet initialised.
ComPtr<IRetriever> MakeRetriever();
