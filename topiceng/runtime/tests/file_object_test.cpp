/*
 * Exercises file name records and the file objects opened from them, against a real file in the
 * test's temporary directory. A name is made first, passed to each open, and freed once the last
 * object is closed.
 */
#include "topiceng_runtime/file_object.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

TEST(FileName, MakesCopiesAndRefusesEmptyTexts) {
  EXPECT_EQ(MakeFileName(nullptr), nullptr);
  EXPECT_EQ(MakeFileName(""), nullptr);
  LxmFileName* name = MakeFileName("HV40ENG.mor");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->word, 0);
  name->word = 7;
  LxmFileName* copy = CopyFileName(name);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->word, 7);
  EXPECT_STREQ(copy->path, "HV40ENG.mor");
  // The paths must be separate buffers, because the original is freed before its copy below.
  EXPECT_NE(copy->path, name->path);
  FreeFileName(name);
  FreeFileName(copy);
  FreeFileName(nullptr);
}

TEST(FileObject, WritesReadsSeeksAndSizes) {
  const std::string path = testing::TempDir() + "/file_object_" + std::to_string(::getpid());
  LxmFileName* name = MakeFileName(path.c_str());
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(OpenFileObject(name, FO_READ), nullptr);  // must exist without create

  FileObject* out = OpenFileObject(name, FO_READ | FO_WRITE | FO_CREATE);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(WriteFileObject(out, "abcdef", 6), 6U);
  EXPECT_EQ(FileObjectSize(out), 6U);
  EXPECT_EQ(SeekFileObject(out, 2, FO_SEEK_BEGIN), 2U);
  char bytes[8] = {};
  EXPECT_EQ(ReadFileObject(out, bytes, 3), 3U);
  EXPECT_STREQ(bytes, "cde");
  // The offset counts from the end: size 6 with -1 gives position 5.
  EXPECT_EQ(SeekFileObject(out, -1, FO_SEEK_END), 5U);
  EXPECT_EQ(CloseFileObject(out), 0);

  // Without FO_CREATE this open relies on the file the first object left behind, and truncation
  // takes its size from 6 to 0.
  FileObject* in = OpenFileObject(name, FO_READ | FO_TRUNCATE | FO_WRITE);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(FileObjectSize(in), 0U);
  EXPECT_EQ(CloseFileObject(in), 0);
  FreeFileName(name);
  std::remove(path.c_str());
}

}  // namespace
