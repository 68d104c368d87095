// Which streams of a compound document the host skips: unsupported formats, and a Word file's
// "Data" stream.
#include "sub_stream_choice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/host.h"
#include "file_document_source.h"
#include "platform/com.h"
#include "platform/com_ptr.h"

namespace {

// A stream known only by its name.
class NamedStream final : public IStream {
 public:
  explicit NamedStream(std::u16string name) : name_(std::move(name)) {}
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The tests keep this object on the stack, so the counts are constant and Release never deletes
  // it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT Seek(std::int64_t, DWORD, std::uint64_t*) override { return E_NOTIMPL; }
  HRESULT SetSize(std::uint64_t) override { return E_NOTIMPL; }
  HRESULT CopyTo(IStream*, std::uint64_t, std::uint64_t*, std::uint64_t*) override {
    return E_NOTIMPL;
  }
  HRESULT Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT Revert() override { return E_NOTIMPL; }
  HRESULT LockRegion(std::uint64_t, std::uint64_t, DWORD) override { return E_NOTIMPL; }
  HRESULT UnlockRegion(std::uint64_t, std::uint64_t, DWORD) override { return E_NOTIMPL; }
  // The one call that gives an answer, apart from the fixed reference counts; the choice has to be
  // made from the name without reading any content.
  HRESULT Stat(STATSTG* stat, DWORD) override {
    *stat = STATSTG{};
    // Room for the terminating zero as well: "Data" takes (4 + 1) * 2 = 10 bytes. By COM's rule
    // the caller frees the name with CoTaskMemFree, so it must come from CoTaskMemAlloc.
    const std::size_t bytes = (name_.size() + 1) * sizeof(char16_t);
    stat->name = static_cast<char16_t*>(CoTaskMemAlloc(bytes));
    std::memcpy(stat->name, name_.c_str(), bytes);
    stat->type = STGTY_STREAM;
    return S_OK;
  }
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }

 private:
  std::u16string name_;
};

TEST(SubStreamChoice, SkipsUnsupportedFormatsAndTheWordDataStream) {
  struct Case {
    const char16_t* name;
    FormatType format;
    bool skipped;
  };
  // The unsupported flag skips a stream whatever its name, while the binary flag alone does not.
  // The name rule is exact and case-sensitive: "Data" is skipped even as text, but "data" and
  // "Data1" are kept.
  const Case cases[] = {
      {u"Contents", FMT_TEXT, false},
      {u"Contents", FMT_FLAG_BINARY | FMT_TEXT, false},
      {u"Contents", FMT_FLAG_UNSUPPORTED | FMT_TEXT, true},
      {u"Contents", FMT_FLAGS_BINARY_UNSUPPORTED, true},
      {u"Data", FMT_TEXT, true},
      {u"data", FMT_TEXT, false},
      {u"Data1", FMT_TEXT, false},
  };
  for (const Case& c : cases) {
    NamedStream stream(c.name);
    EXPECT_EQ(SkipsSubStream(&stream, c.format), c.skipped)
        << std::hex << c.format << " "
        << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
  }
}

TEST(SubStreamChoice, TheDocumentSourceAnswersWithIt) {
  ComPtr<FileDocumentSource> source;
  // The folder serves just to create the source; the streams below are objects in memory.
  ASSERT_EQ(FileDocumentSource::Create({"/tmp"}, source.Out()), S_OK);
  NamedStream data(u"Data");
  NamedStream text(u"Text");
  FormatType format = FMT_TEXT;
  // Skipping is a success code of its own, distinct from the S_OK that lets the text stream
  // through.
  EXPECT_EQ(source->FilterSubStream(&data, &format, nullptr), SOURCE_S_SKIP_STREAM);
  EXPECT_EQ(source->FilterSubStream(&text, &format, nullptr), S_OK);
  EXPECT_EQ(format, FMT_TEXT) << "the format is left as it is";
  EXPECT_EQ(source->FilterSubStream(&text, nullptr, nullptr), E_POINTER);
}

}  // namespace
