// The two builds of the module, loaded as their callers load them.
#include <gtest/gtest.h>

#include <cstring>

#include "lexmod_api/request.h"
#include "platform/module.h"

namespace {

struct Build {
  const char* module;
  std::uint16_t instanceSize;
};

// Both builds answer the same request code and are told apart by the instance size they report,
// 7169 or 7041 bytes.
TEST(ModuleExports, BothBuildsServeInfoByNameAndOrdinal) {
  for (const Build& build : {Build{"lexmod.dll", 7169}, Build{"altspell.dll", 7041}}) {
    HMODULE module = LoadLibraryA(build.module);
    ASSERT_NE(module, nullptr) << build.module;
    auto byName =
        reinterpret_cast<LxmRequestHandler>(GetProcAddress(module, kLxmRequestHandlerExport));
    // The ordinal travels in the pointer argument itself, which GetProcAddress tells from a name
    // by its zero high part. Both lookups must reach the same function.
    auto byOrdinal = reinterpret_cast<LxmRequestHandler>(
        GetProcAddress(module, MAKEINTRESOURCEA(kLxmRequestHandlerOrdinal)));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName, byOrdinal);
    LxmRequest info;
    std::memset(&info, 0, sizeof info);
    info.code = LXM_RQ_INFO;
    byName(&info);
    EXPECT_EQ(info.code, LXM_ST_OK);
    EXPECT_EQ(info.reply.first, build.instanceSize) << build.module;
    FreeLibrary(module);
  }
}

}  // namespace
