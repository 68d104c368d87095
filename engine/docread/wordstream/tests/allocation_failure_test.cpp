// A word stream whose filter cannot be allocated: the failure is reported as such, never as an
// encrypted document, and nothing stays held. This binary replaces the no-throw operator new
// to refuse one allocation size.
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "char_source_adapter.h"
#include "fake_host.h"
#include "framework/class_factory.h"
#include "text_filter.h"
#include "word_stream.h"

namespace {

std::size_t refusedSize = 0;

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (refusedSize != 0 && size == refusedSize) return nullptr;
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

namespace {

TEST(WordStreamAllocationTest, ReportsAFilterThatCannotBeAllocatedAsOutOfMemory) {
  for (std::size_t size : {sizeof(CharSourceAdapter), sizeof(TextFilter)}) {
    SCOPED_TRACE(size);
    FakeCharacterInfo info;
    FakeDocumentSource source;
    FakeDetect detect;
    WordStreamParams params{UNIT_BODY, kUnitLevelNoBreaks, 4, 0};
    auto token = std::make_unique<TokenBuffer>();
    ComPtr<IStream> content = StreamOf("some words");
    ComPtr<IWordStream> stream;
    QueryCreatedObject(NewComObject<WordStream>(nullptr), IID_IWordStream, stream.OutVoid());
    WordStreamInit init{FMT_TEXT, kDefaultCharacterSet,
                        &params,  token.get(),
                        &source,  content.Get(),
                        nullptr,  &info,
                        nullptr,  &detect,
                        nullptr};

    refusedSize = size;
    const HRESULT result = stream->Init(&init);
    refusedSize = 0;
    EXPECT_EQ(result, E_OUTOFMEMORY);
    EXPECT_EQ(stream->Next(), E_UNEXPECTED);
    EXPECT_EQ(source.references, 1u);
    EXPECT_EQ(info.references, 1u);
    EXPECT_EQ(detect.references, 1u);

    // With memory back, the same stream starts.
    EXPECT_EQ(stream->Init(&init), S_OK);
    EXPECT_EQ(stream->Next(), S_OK);
  }
}

}  // namespace
