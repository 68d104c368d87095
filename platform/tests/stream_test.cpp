// Streams over memory and over files.
#include "platform/stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/com.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "test_files.h"

namespace {

// Lets a unique_ptr hold one COM reference: Release gives it up, where delete would bypass the
// count. The deleter isn't run for a null pointer, so a creation that left null needs no check
// here.
struct StreamDeleter {
  void operator()(IStream* stream) const { stream->Release(); }
};
using StreamPtr = std::unique_ptr<IStream, StreamDeleter>;

// The null handle makes the stream allocate its own block, and TRUE has that block freed with the
// last reference, so callers have only the stream to release.
StreamPtr MemoryStream() {
  IStream* stream = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  return StreamPtr(stream);
}

// EXPECT is used because gtest's ASSERT macros compile only in functions that return void. A
// failed open therefore doesn't stop the caller, and a test that can't go on must check the
// pointer itself.
StreamPtr FileStream(const std::string& path, DWORD mode) {
  IStream* stream = nullptr;
  EXPECT_EQ(CreateStreamOnFile(path.c_str(), mode, &stream), S_OK) << path;
  return StreamPtr(stream);
}

// A failed ASSERT here leaves this helper only; the test that called it runs on.
void WriteText(IStream* stream, const std::string& text) {
  ULONG written = 0;
  ASSERT_EQ(stream->Write(text.data(), static_cast<ULONG>(text.size()), &written), S_OK);
  ASSERT_EQ(written, text.size());
}

// Makes a single Read of up to count bytes and cuts the text to what arrived. A count larger than
// what is left is therefore a way to read to the end, and S_OK is expected for the short read too.
std::string ReadText(IStream* stream, ULONG count) {
  std::string text(count, '\0');
  ULONG read = 0;
  EXPECT_EQ(stream->Read(text.data(), count, &read), S_OK);
  text.resize(read);
  return text;
}

// The position starts with all bits set, so a Seek that succeeds without storing a position can't
// pass for a real offset.
std::uint64_t SeekTo(IStream* stream, std::int64_t move, DWORD origin) {
  std::uint64_t position = ~0ull;
  EXPECT_EQ(stream->Seek(move, origin, &position), S_OK);
  return position;
}

// STATFLAG_NONAME asks for no name, so the name must stay null and there is nothing for the caller
// to free.
std::uint64_t SizeOf(IStream* stream) {
  STATSTG stat{};
  EXPECT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.name, nullptr);
  EXPECT_EQ(stat.type, static_cast<DWORD>(STGTY_STREAM));
  return stat.size;
}

// What every stream does, whatever its medium.
void ExerciseStream(IStream* stream) {
  WriteText(stream, "hello world");
  EXPECT_EQ(SeekTo(stream, 0, STREAM_SEEK_CUR), 11u);
  // The end is at 11, so -5 lands on 6, the "w" of "world".
  EXPECT_EQ(SeekTo(stream, -5, STREAM_SEEK_END), 6u);
  EXPECT_EQ(ReadText(stream, 100), "world");
  EXPECT_EQ(ReadText(stream, 10), "");  // at the end: nothing, and no error

  // A seek before the start fails and leaves the pointer alone.
  std::uint64_t position = 0;
  // From the end at 11, -12 would give -1. The origin 7 below is none of the three that Seek
  // knows, so it fails even with a move of 0.
  EXPECT_EQ(stream->Seek(-12, STREAM_SEEK_END, &position), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(stream->Seek(0, 7, &position), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(SeekTo(stream, 0, STREAM_SEEK_CUR), 11u);

  // Writing past the end fills the gap with zeros.
  SeekTo(stream, 13, STREAM_SEEK_SET);
  // The size was 11, so bytes 11 and 12 become the zero gap, "!" lands at 13 and the stream grows
  // to 14 bytes.
  WriteText(stream, "!");
  SeekTo(stream, 0, STREAM_SEEK_SET);
  // The length is spelled out because a string built from the literal alone would stop at the
  // first zero.
  EXPECT_EQ(ReadText(stream, 100), std::string("hello world\0\0!", 14));

  // Cutting to 5 and growing to 8 shows that the old bytes don't come back: positions 5 to 7 held
  // " wo" and must now read as zeros.
  EXPECT_EQ(stream->SetSize(5), S_OK);
  EXPECT_EQ(SizeOf(stream), 5u);
  EXPECT_EQ(stream->SetSize(8), S_OK);
  SeekTo(stream, 0, STREAM_SEEK_SET);
  EXPECT_EQ(ReadText(stream, 100), std::string("hello\0\0\0", 8));

  // A clone shares the bytes and starts at the same place, then moves alone.
  SeekTo(stream, 1, STREAM_SEEK_SET);
  IStream* raw = nullptr;
  ASSERT_EQ(stream->Clone(&raw), S_OK);
  StreamPtr clone(raw);
  EXPECT_EQ(ReadText(clone.get(), 4), "ello");
  EXPECT_EQ(SeekTo(stream, 0, STREAM_SEEK_CUR), 1u);
  // The clone read bytes 1 to 4 and stands at 5, so the "X" replaces the first zero there. The
  // original stays at 1 but sees the new byte.
  WriteText(clone.get(), "X");
  SeekTo(stream, 0, STREAM_SEEK_SET);
  EXPECT_EQ(ReadText(stream, 6), std::string("helloX", 6));

  // CopyTo moves the rest of the stream into another one.
  SeekTo(stream, 1, STREAM_SEEK_SET);
  StreamPtr target = MemoryStream();
  std::uint64_t read = 0;
  std::uint64_t written = 0;
  // Bytes 1 to 3, "ell", go first. The second call asks for 1000, gets the 4 bytes left of 8 and
  // still succeeds. It appends, because the target's own pointer moved on to 3, which makes 7
  // bytes in all.
  EXPECT_EQ(stream->CopyTo(target.get(), 3, &read, &written), S_OK);
  EXPECT_EQ(read, 3u);
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(stream->CopyTo(target.get(), 1000, &read, &written), S_OK);
  EXPECT_EQ(read, 4u);
  SeekTo(target.get(), 0, STREAM_SEEK_SET);
  EXPECT_EQ(ReadText(target.get(), 100), std::string("elloX\0\0", 7));

  EXPECT_EQ(stream->Commit(0), S_OK);
  EXPECT_EQ(stream->Revert(), S_OK);
  EXPECT_EQ(stream->LockRegion(0, 1, 0), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(stream->UnlockRegion(0, 1, 0), STG_E_INVALIDFUNCTION);
}

TEST(Streams, MemoryStreamBehavesAsAStream) {
  StreamPtr stream = MemoryStream();
  ExerciseStream(stream.get());
}

TEST(Streams, FileStreamBehavesAsAStream) {
  TemporaryFolder folder;
  // The folder is declared before the stream, so if the test ends early the stream is released
  // before its folder is removed.
  StreamPtr stream = FileStream(folder.Path("data.bin"), kFileStreamCreate);
  ExerciseStream(stream.get());
  // The file is read back after the stream has let go of it. It must hold the 8 bytes set by
  // SetSize, with the clone's "X" at 5.
  stream.reset();
  EXPECT_EQ(ReadWholeFile(folder.Path("data.bin")), std::string("helloX\0\0", 8));
}

TEST(Streams, AnswersItsInterfacesOnly) {
  StreamPtr stream = MemoryStream();
  const std::pair<IID, HRESULT> cases[] = {{IID_IUnknown, S_OK},
                                           {IID_ISequentialStream, S_OK},
                                           {IID_IStream, S_OK},
                                           {IID_IClassFactory, E_NOINTERFACE}};
  for (const auto& [iid, expected] : cases) {
    // A pointer that is neither null nor the stream, so a refused query has to store the null
    // itself.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(stream->QueryInterface(iid, &out), expected);
    if (expected == S_OK) {
      EXPECT_EQ(out, stream.get());
      // Release returns the count that remains: the reference QueryInterface added is gone and the
      // one in StreamPtr is left.
      EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 1u);
    } else {
      EXPECT_EQ(out, nullptr);
    }
  }
}

TEST(Streams, MemoryStreamReadsTheBlockItIsGiven) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_NE(block, nullptr);
  // A movable block is known by its handle, so it must be locked to get an address for the copy.
  std::memcpy(GlobalLock(block), "abcd", 4);
  GlobalUnlock(block);
  IStream* raw = nullptr;
  // TRUE passes the block to the stream, which is why the test doesn't free it.
  ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &raw), S_OK);
  StreamPtr stream(raw);
  EXPECT_EQ(SizeOf(stream.get()), 4u);
  EXPECT_EQ(ReadText(stream.get(), 10), "abcd");
}

TEST(Streams, FileStreamNamesItsFileAndKeepsItsMode) {
  TemporaryFolder folder;
  WriteWholeFile(folder.Path("Notes.TXT"), "content");
  // Either separator, and the file name in another case.
  std::string path = folder.Path("notes.txt");
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  StreamPtr stream = FileStream(path, kFileStreamRead);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(ReadText(stream.get(), 100), "content");
  // Starts at 1, so the 0 expected after the refused write must have been stored by the call.
  ULONG written = 1;
  EXPECT_EQ(stream->Write("x", 1, &written), STG_E_ACCESSDENIED);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(stream->SetSize(0), STG_E_ACCESSDENIED);

  STATSTG stat{};
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_DEFAULT), S_OK);
  ASSERT_NE(stat.name, nullptr);
  // Stat must give the name as it stands on disk, not the spelling with backslashes and lower case
  // that opened the file.
  EXPECT_EQ(Utf16ToUtf8(stat.name), folder.Path("Notes.TXT"));
  EXPECT_EQ(stat.size, 7u);
  EXPECT_EQ(stat.mode, static_cast<DWORD>(STGM_READ));
  EXPECT_NE(stat.modified.high, 0u);
  // With STATFLAG_DEFAULT the name is allocated for the caller, who frees it with the COM
  // allocator.
  CoTaskMemFree(stat.name);
}

TEST(Streams, FileStreamOpeningFailuresHaveTheirCodes) {
  TemporaryFolder folder;
  WriteWholeFile(folder.Path("file"), "x");
  // The three failures differ in kind: a missing last component, a path that goes through a file
  // as if it were a folder, and the folder itself, which is what Path gives for an empty name.
  const std::pair<std::string, HRESULT> cases[] = {
      {folder.Path("absent"), STG_E_FILENOTFOUND},
      {folder.Path("file/inside"), STG_E_PATHNOTFOUND},
      {folder.Path(""), STG_E_ACCESSDENIED},
  };
  for (const auto& [path, expected] : cases) {
    IStream* stream = reinterpret_cast<IStream*>(1);
    EXPECT_EQ(CreateStreamOnFile(path.c_str(), kFileStreamReadWrite, &stream), expected) << path;
    EXPECT_EQ(stream, nullptr);
  }
  IStream* stream = nullptr;
  // The file exists here, so the refusal is due to the mode alone.
  EXPECT_EQ(CreateStreamOnFile(folder.Path("file").c_str(), 9, &stream), STG_E_INVALIDPARAMETER);
}

}  // namespace
