// Data items made through the component runtime from the tests' own registry, over a small
// host.
#pragma once

#include <gtest/gtest.h>

#include "api/class_ids.h"
#include "api/data_item.h"
#include "fake_host.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "test_registry.h"

class DataItemTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterModule(kDetectModule);
    RegisterModule(kDataItemModule);
    RegisterModule(kPlainStandIn);
    RegisterModule(kLinguisticStandIn);
  }

  void SetUp() override {
    ASSERT_EQ(CoCreateInstance(CLSID_DataItem, nullptr, CLSCTX_INPROC_SERVER, IID_IDataItem,
                               item.OutVoid()),
              S_OK);
  }
  void TearDown() override {
    // The item must go before the count is read, since it holds the source while it lives.
    item.Reset();
    EXPECT_EQ(source.references, 1) << "the item let go of its source";
  }

  // Kept out of SetUp so that a test can also try an item that has no source yet.
  void GiveSource() { ASSERT_EQ(item->SetSource(&source, nullptr, nullptr), S_OK); }

  FakeSource source;
  ComPtr<IDataItem> item;
};
