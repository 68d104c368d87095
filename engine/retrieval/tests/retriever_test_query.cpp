/*
 * Creates query and retriever objects through the class framework and hands each out by interface
 * pointer, checking each step with expectations that do not stop the test.
 */
#include "retriever_test_query.h"

#include <gtest/gtest.h>

#include "framework/class_factory.h"
#include "query_object.h"
#include "retriever.h"

ComPtr<IQuery> MakeQuery(const char16_t* text, const char16_t* summary) {
  ComPtr<IQuery> query;
  EXPECT_EQ(QueryCreatedObject(NewComObject<Query>(nullptr), IID_IQuery, query.OutVoid()), S_OK);
  EXPECT_EQ(query->Init(nullptr, 0), S_OK);
  // An empty string is still set; only null skips the call.
  if (text != nullptr) {
    EXPECT_EQ(query->SetText(text), S_OK);
  }
  if (summary != nullptr) {
    EXPECT_EQ(query->SetSummaryText(summary), S_OK);
  }
  return query;
}

ComPtr<IRetriever> MakeRetriever() {
  ComPtr<IRetriever> retriever;
  EXPECT_EQ(
      QueryCreatedObject(NewComObject<Retriever>(nullptr), IID_IRetriever, retriever.OutVoid()),
      S_OK);
  return retriever;
}
