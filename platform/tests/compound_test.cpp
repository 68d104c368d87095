// The compound-file reader: storages, streams and enumerators over files the test writer makes,
// and damaged files that end with a status and print nothing.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/com.h"
#include "platform/com_ptr.h"
#include "platform/module.h"
#include "platform/storage.h"
#include "testing/compound_writer.h"

namespace {

// Takes the bytes by value, so callers can pass a temporary or keep their own copy, and moves them
// into the reader.
HRESULT Open(std::vector<std::uint8_t> bytes, ComPtr<IStorage>* out, DWORD mode = STGM_READ) {
  return OpenCompoundBytes(std::move(bytes), out->Out(), mode);
}

// A copy of the STATSTG fields the tests compare. It owns its name, so it stays valid after the
// enumerator's string is freed.
struct Element {
  std::u16string name;
  DWORD type;
  std::uint64_t size;
  bool operator==(const Element&) const = default;
};

// Drains an enumerator one entry at a time, in the order the storage gives. The name in each
// STATSTG is allocated for the caller, so it is copied first and then freed.
std::vector<Element> Elements(IStorage* storage) {
  ComPtr<IEnumSTATSTG> elements;
  EXPECT_EQ(storage->EnumElements(0, nullptr, 0, elements.Out()), S_OK);
  std::vector<Element> out;
  STATSTG stat{};
  ULONG fetched = 0;
  while (elements->Next(1, &stat, &fetched) == S_OK) {
    EXPECT_EQ(fetched, 1u);
    out.push_back({stat.name, stat.type, stat.size});
    CoTaskMemFree(stat.name);
  }
  return out;
}

// Reads a stream to its end in small pieces. The buffer is shorter than most of the contents, so
// the read position has to carry over: the 20 bytes of Contents arrive as 7, 7 and 6 when each
// read fills what it can. A read of zero bytes ends the loop.
std::string ReadAll(IStorage* storage, const char16_t* name) {
  ComPtr<IStream> stream;
  EXPECT_EQ(storage->OpenStream(name, nullptr, STGM_SHARE_EXCLUSIVE, 0, stream.Out()), S_OK);
  if (!stream) return {};
  std::string text;
  char buffer[7];
  ULONG got = 0;
  while (stream->Read(buffer, sizeof buffer, &got) == S_OK && got > 0) text.append(buffer, got);
  return text;
}

// The tree the tests share: two streams and a storage at the top, and inside Parts a small stream,
// an empty storage and a large stream. The tests depend on these names, lengths and counts.
std::vector<std::uint8_t> SampleFile() {
  const std::string big(5000, 'x');  // beyond the small-block limit, in big blocks
  return WriteCompoundFile({
      CompoundElement::Stream(u"Contents", BytesOf("hello compound world")),
      CompoundElement::Storage(u"Parts", {CompoundElement::Stream(u"One", BytesOf("first")),
                                          CompoundElement::Storage(u"Empty", {}),
                                          CompoundElement::Stream(u"Big", BytesOf(big))}),
      CompoundElement::Stream(u"\x05SummaryInformation", BytesOf("props")),
  });
}

// The first test of the file, so that nothing has opened a compound file before it.
TEST(CompoundFile, ReaderIsLoadedOnlyWhenAFileIsOpened) {
  const std::string reader = ModuleFolder() + "libtessary-compound.so";
  // With RTLD_NOLOAD, dlopen gives a handle only if the library is already in the process, so null
  // proves that the reader is not loaded yet.
  EXPECT_EQ(::dlopen(reader.c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
  ComPtr<IStorage> root;
  ASSERT_EQ(Open(SampleFile(), &root), S_OK);
  void* loaded = ::dlopen(reader.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  EXPECT_NE(loaded, nullptr);
  // A successful RTLD_NOLOAD call still adds a reference, which has to be given back.
  if (loaded != nullptr) ::dlclose(loaded);
}

TEST(CompoundFile, ReadsTheTreeWritten) {
  ComPtr<IStorage> root;
  ASSERT_EQ(Open(SampleFile(), &root), S_OK);
  std::vector<Element> top = Elements(root.Get());
  // Sorted so that the comparison does not depend on the enumeration order. The name starting with
  // \x05 comes before the letters.
  std::sort(top.begin(), top.end(), [](auto& a, auto& b) { return a.name < b.name; });
  EXPECT_EQ(top, (std::vector<Element>{{u"\x05SummaryInformation", STGTY_STREAM, 5},
                                       {u"Contents", STGTY_STREAM, 20},
                                       {u"Parts", STGTY_STORAGE, 0}}));
  EXPECT_EQ(ReadAll(root.Get(), u"Contents"), "hello compound world");
  EXPECT_EQ(ReadAll(root.Get(), u"\x05SummaryInformation"), "props");

  ComPtr<IStorage> parts;
  ASSERT_EQ(root->OpenStorage(u"Parts", nullptr, STGM_SHARE_EXCLUSIVE, nullptr, 0, parts.Out()),
            S_OK);
  EXPECT_EQ(ReadAll(parts.Get(), u"One"), "first");
  EXPECT_EQ(ReadAll(parts.Get(), u"Big"), std::string(5000, 'x'));
  ComPtr<IStorage> empty;
  ASSERT_EQ(parts->OpenStorage(u"Empty", nullptr, STGM_SHARE_EXCLUSIVE, nullptr, 0, empty.Out()),
            S_OK);
  EXPECT_TRUE(Elements(empty.Get()).empty());
}

TEST(CompoundFile, StreamsSeekAndStat) {
  ComPtr<IStorage> root;
  ASSERT_EQ(Open(SampleFile(), &root), S_OK);
  ComPtr<IStream> stream;
  ASSERT_EQ(root->OpenStream(u"Contents", nullptr, STGM_SHARE_EXCLUSIVE, 0, stream.Out()), S_OK);
  std::uint64_t position = 0;
  // Five bytes before the end of 20 is position 15, where "world" starts.
  ASSERT_EQ(stream->Seek(-5, STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position, 15u);
  char tail[10] = {};
  ULONG got = 0;
  ASSERT_EQ(stream->Read(tail, sizeof tail, &got), S_OK);
  EXPECT_EQ(std::string(tail, got), "world");
  // At the end of the stream a read still gives S_OK, with a count of zero. ReadAll and WalkAll
  // need the count to know when to stop.
  ASSERT_EQ(stream->Read(tail, sizeof tail, &got), S_OK);
  EXPECT_EQ(got, 0u);

  ComPtr<IStream> clone;
  ASSERT_EQ(stream->Clone(clone.Out()), S_OK);
  // Offset 6 is just past "hello ", so the next eight bytes are "compound".
  ASSERT_EQ(clone->Seek(6, STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(clone->Read(tail, 8, &got), S_OK);
  EXPECT_EQ(std::string(tail, got), "compound");

  STATSTG stat{};
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_DEFAULT), S_OK);
  EXPECT_EQ(std::u16string(stat.name), u"Contents");
  EXPECT_EQ(stat.type, STGTY_STREAM);
  EXPECT_EQ(stat.size, 20u);
  CoTaskMemFree(stat.name);

  // Starts as 7, so the check below shows that a refused write sets the count to zero.
  ULONG written = 7;
  EXPECT_EQ(stream->Write("x", 1, &written), STG_E_ACCESSDENIED);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(stream->SetSize(1), STG_E_ACCESSDENIED);
}

TEST(CompoundFile, EnumeratorSkipsResetsAndClones) {
  ComPtr<IStorage> root;
  ASSERT_EQ(Open(SampleFile(), &root), S_OK);
  ComPtr<IEnumSTATSTG> elements;
  ASSERT_EQ(root->EnumElements(0, nullptr, 0, elements.Out()), S_OK);
  STATSTG batch[4] = {};
  ULONG fetched = 0;
  // Four entries are asked for and three exist, so the call gives S_FALSE but still fills three,
  // whose names the caller must free.
  ASSERT_EQ(elements->Next(4, batch, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 3u);
  std::vector<std::u16string> names;
  for (ULONG i = 0; i < fetched; ++i) {
    names.emplace_back(batch[i].name);
    CoTaskMemFree(batch[i].name);
  }
  EXPECT_EQ(elements->Reset(), S_OK);
  EXPECT_EQ(elements->Skip(2), S_OK);
  ComPtr<IEnumSTATSTG> clone;
  // The clone takes over the position after the two skipped entries, so it yields the third name
  // and then reports the end.
  ASSERT_EQ(elements->Clone(clone.Out()), S_OK);
  STATSTG last{};
  ASSERT_EQ(clone->Next(1, &last, nullptr), S_OK);
  EXPECT_EQ(std::u16string(last.name), names[2]);
  CoTaskMemFree(last.name);
  EXPECT_EQ(clone->Next(1, &last, nullptr), S_FALSE);
  // Reading from the clone has not moved this enumerator. One entry is left, so skipping five runs
  // past the end and gives S_FALSE.
  EXPECT_EQ(elements->Skip(5), S_FALSE);
}

TEST(CompoundFile, RefusesWritingAndMissingElements) {
  ComPtr<IStorage> root;
  // Write access is refused when the file is opened, and the pointer stays empty.
  EXPECT_EQ(Open(SampleFile(), &root, STGM_READWRITE), STG_E_ACCESSDENIED);
  EXPECT_FALSE(root);
  ASSERT_EQ(Open(SampleFile(), &root), S_OK);
  ComPtr<IStream> stream;
  EXPECT_EQ(root->OpenStream(u"Nothing", nullptr, STGM_SHARE_EXCLUSIVE, 0, stream.Out()),
            STG_E_FILENOTFOUND);
  // Parts exists but is a storage. An element of the wrong kind is reported like a missing one,
  // here and for OpenStorage on Contents below.
  EXPECT_EQ(root->OpenStream(u"Parts", nullptr, STGM_SHARE_EXCLUSIVE, 0, stream.Out()),
            STG_E_FILENOTFOUND);
  EXPECT_EQ(root->OpenStream(u"Contents", nullptr, STGM_READWRITE, 0, stream.Out()),
            STG_E_ACCESSDENIED);
  ComPtr<IStorage> storage;
  EXPECT_EQ(
      root->OpenStorage(u"Contents", nullptr, STGM_SHARE_EXCLUSIVE, nullptr, 0, storage.Out()),
      STG_E_FILENOTFOUND);
  EXPECT_EQ(root->CreateStream(u"New", STGM_READWRITE, 0, 0, stream.Out()), STG_E_ACCESSDENIED);
  EXPECT_EQ(root->DestroyElement(u"Contents"), STG_E_ACCESSDENIED);
  EXPECT_EQ(root->Commit(0), STG_E_ACCESSDENIED);
}

TEST(CompoundFile, TellsOtherBytesFromDamagedFiles) {
  ComPtr<IStorage> root;
  // This code stands for bytes that are no compound file, the empty file included. The 100 bytes
  // below keep the start of a real file but stop inside its 512-byte header, so they count as
  // damaged instead.
  EXPECT_EQ(Open(BytesOf("plain text, no compound file"), &root), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(Open({}, &root), STG_E_FILEALREADYEXISTS);
  std::vector<std::uint8_t> header = SampleFile();
  header.resize(100);
  EXPECT_EQ(Open(header, &root), STG_E_DOCFILECORRUPT);
}

// Walks everything a storage holds, as a reader would; only the end matters.
void WalkAll(IStorage* storage, int depth) {
  ComPtr<IEnumSTATSTG> elements;
  // The depth limit ends the walk when a damaged directory makes a storage contain itself. Without
  // it the recursion might not end.
  if (depth > 20 || FAILED(storage->EnumElements(0, nullptr, 0, elements.Out()))) return;
  STATSTG stat{};
  while (elements->Next(1, &stat, nullptr) == S_OK) {
    if (stat.type == STGTY_STORAGE) {
      ComPtr<IStorage> child;
      if (SUCCEEDED(storage->OpenStorage(stat.name, nullptr, STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                         child.Out())))
        WalkAll(child.Get(), depth + 1);
    } else {
      ComPtr<IStream> stream;
      if (SUCCEEDED(
              storage->OpenStream(stat.name, nullptr, STGM_SHARE_EXCLUSIVE, 0, stream.Out()))) {
        char buffer[512];
        ULONG got = 0;
        // The loop body is empty because the reading itself is the test; the bytes are not looked
        // at.
        while (stream->Read(buffer, sizeof buffer, &got) == S_OK && got > 0) {
        }
      }
    }
    // Freed after the branches above, which still use the name to open the element.
    CoTaskMemFree(stat.name);
  }
}

TEST(CompoundFile, CutAndMutatedFilesEndQuietly) {
  const std::vector<std::uint8_t> file = SampleFile();
  testing::internal::CaptureStderr();
  // Cuts the file at 0, 61, 122 bytes and so on, so the ends fall within headers and sectors as
  // well as between them.
  for (std::size_t length = 0; length < file.size(); length += 61) {
    ComPtr<IStorage> root;
    const std::vector<std::uint8_t> cut(file.begin(), file.begin() + length);
    if (SUCCEEDED(Open(cut, &root))) WalkAll(root.Get(), 0);
  }
  // A fixed seed gives the same 300 damaged files on each run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint8_t> mutated = file;
    for (int i = 0; i < 4; ++i) {
      // The arithmetic wraps at 32 bits. The first step turns 12345 into 3554416254, whose top
      // byte, 211, is written at the offset that the bits above the lowest eight select, modulo
      // the file size. Four such steps change at most four bytes.
      seed = seed * 1103515245u + 12345u;
      mutated[(seed >> 8) % mutated.size()] = static_cast<std::uint8_t>(seed >> 24);
    }
    ComPtr<IStorage> root;
    if (SUCCEEDED(Open(mutated, &root))) WalkAll(root.Get(), 0);
  }
  // Whether a damaged file opens is left open; what counts is that the process survives and writes
  // nothing to stderr.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
