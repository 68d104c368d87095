/*
 * Tests the character stream and the text source beneath it. The stream tests feed it strings or a
 * scripted client source and check the characters, byte counts, push-back and sentence text that
 * come out. The file tests drive FileTextSource directly with temporary files, where block
 * boundaries and the change from a caller's text to file data matter.
 */
#include "topiceng_runtime/char_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kLineFeed = '\n';
constexpr int kParagraph = '\r';

// Only CHAR_END stops the loop, so a stream whose push-back has overflowed must not be passed in.
std::vector<int> ReadAll(CharStream& stream) {
  std::vector<int> characters;
  for (int c = stream.Get(); c != CHAR_END; c = stream.Get()) characters.push_back(c);
  return characters;
}

struct LineEndCase {
  const char* text;
  std::vector<int> characters;
};

TEST(CharStream, NormalisesLineEndsAndCountsBytes) {
  // In the first case the first CR gives a line feed, and the LF CR LF after it gives one
  // paragraph mark. A single CR LF gives two line feeds, because each of its bytes is a line end
  // by itself.
  const LineEndCase cases[] = {
      {"a\r\n\r\nb", {'a', kLineFeed, kParagraph, 'b'}},
      {"a\n\nb", {'a', kParagraph, 'b'}},
      {"a\rb", {'a', kLineFeed, 'b'}},
      {"a\r\nb", {'a', kLineFeed, kLineFeed, 'b'}},
      {"a\nb", {'a', kLineFeed, 'b'}},
  };
  for (const LineEndCase& c : cases) {
    CharStream stream;
    stream.Reset();
    stream.OwnSource().UseBuffer(c.text);
    EXPECT_EQ(ReadAll(stream), c.characters) << c.text;
    // The widths must add up to the whole text: "a\n\nb" gives three characters but 1 + 2 + 1 = 4
    // bytes.
    EXPECT_EQ(stream.BytePosition(), static_cast<std::int32_t>(std::string(c.text).size()));
    EXPECT_EQ(stream.Get(), CHAR_END);
  }
}

TEST(CharStream, PushBackReplaysAndOverflowsAt33) {
  CharStream stream;
  stream.OwnSource().UseBuffer("xyz");
  stream.StartSentence();
  EXPECT_EQ(stream.Get(), 'x');
  EXPECT_EQ(stream.Get(), 'y');
  stream.PushBack('y');
  // Pushing back also takes the character off the sentence text, so the last index drops from 1 to
  // 0.
  EXPECT_EQ(stream.LastIndex(), 0);
  EXPECT_EQ(stream.CurrentPosition(), 0);  // 'x' was the last character returned
  EXPECT_EQ(stream.Get(), 'y');
  EXPECT_EQ(stream.Get(), 'z');
  EXPECT_EQ(stream.CurrentPosition(), 2);

  // The stack holds 32 characters; the 33rd overflows it, and Get then reports that until Reset.
  for (int i = 0; i < 33; ++i) stream.PushBack('q');
  EXPECT_TRUE(stream.Overflowed());
  EXPECT_EQ(stream.Get(), CHAR_OVERFLOW);
  EXPECT_EQ(stream.Get(), CHAR_OVERFLOW);
  stream.Reset();
  // The pushed-back characters are gone too, not just the overflow mark.
  EXPECT_EQ(stream.Get(), CHAR_END);
}

TEST(CharStream, CopiesSpansOfTheSentenceTextAndGrows) {
  // 700 characters exceed the initial capacity plus one growth step, 100 + 512 = 612.
  std::string text(700, 'k');
  text[0] = 'A';
  CharStream stream;
  stream.OwnSource().UseBuffer(text.c_str());
  stream.StartSentence();
  EXPECT_EQ(ReadAll(stream).size(), text.size());
  EXPECT_EQ(stream.LastIndex(), 699);
  char copy[8];
  EXPECT_EQ(stream.CopyText(copy, 0, 3), 0);
  EXPECT_STREQ(copy, "Akk");
  EXPECT_EQ(stream.CopyText(copy, 697, 3), 0);   // ends on the last character
  EXPECT_EQ(stream.CopyText(copy, 698, 3), -1);  // one past it
  EXPECT_EQ(stream.CopyText(copy, -1, 1), -1);
  stream.StartSentence();
  // The start counts bytes from the beginning of the input, while the last index starts over at -1
  // for an empty sentence.
  EXPECT_EQ(stream.SentenceStart(), 700);
  EXPECT_EQ(stream.LastIndex(), -1);
}

TEST(FileTextSource, ReadsAFileInBlocksAndKeepsTheCallersText) {
  const std::string path = testing::TempDir() + "/text_source_" + std::to_string(::getpid());
  std::string content(10000, 'w');
  // Different characters on both sides of the first block boundary, so that one lost, repeated or
  // swapped there shows up.
  content[4095] = 'e';
  content[4096] = 'f';
  // The temporary stream closes at the end of the statement, so the content is in the file before
  // it is opened.
  std::ofstream(path, std::ios::binary) << content;

  FileTextSource source;
  ASSERT_GE(source.Open(path.c_str()), 0);
  EXPECT_EQ(source.Size(), 10000);
  const char callers[] = "mine";
  // Set after Open, yet read first: the file is not touched until NextChar reaches the end of this
  // text.
  source.UseBuffer(callers);
  int blocks = 0;
  std::string read;
  char c = 0;
  std::int32_t width = 0;
  for (int result = source.NextChar(&c, &width); result != TEXT_END;
       result = source.NextChar(&c, &width)) {
    if (result == TEXT_NEW_BLOCK) {
      // This result carries no character, so c still holds the one before.
      ++blocks;
    } else {
      read.push_back(c);
    }
  }
  EXPECT_EQ(blocks, 3);  // 4096 + 4096 + 1808
  EXPECT_EQ(read, "mine" + content);
  EXPECT_STREQ(callers, "mine");  // file data never lands in the caller's text
  source.Close();
  EXPECT_FALSE(source.IsOpen());
  EXPECT_EQ(source.Refill(), TEXT_END);
  std::remove(path.c_str());
  EXPECT_EQ(source.Open(path.c_str()), -1);
}

// The engine reads a file after a text of its caller: the file's first block is read from its
// start, however far into the caller's text the reading had got.
TEST(FileTextSource, FirstBlockOfAFileStartsAfterAnyText) {
  const std::string path = testing::TempDir() + "/text_after_" + std::to_string(::getpid());
  std::ofstream(path, std::ios::binary) << "file";
  // Longer than the default block of 4096, so a position carried over would lie far beyond the
  // four bytes of the file.
  const std::string callers(5000, 't');
  FileTextSource source;
  source.UseBuffer(callers.c_str());
  char c = 0;
  std::int32_t width = 0;
  // No file is open yet, so the end of the text gives TEXT_END and stops the loop.
  while (source.NextChar(&c, &width) == 1) {
  }
  ASSERT_GE(source.Open(path.c_str()), 0);
  // Calls Read directly, without the position reset that Refill does first, so Read itself must go
  // back to the start.
  EXPECT_EQ(source.Read(), 4);
  std::string read;
  while (source.NextChar(&c, &width) == 1) read.push_back(c);
  EXPECT_EQ(read, "file");
  source.Close();
  std::remove(path.c_str());
}

// A client's source that hands out a fixed text and counts its calls.
class ScriptedSource final : public ITextSource {
 public:
  explicit ScriptedSource(std::string text) : text_(std::move(text)) {}
  void Destroy() override { delete this; }
  int Open(const char*) override { return -1; }
  std::int32_t Read() override { return 0; }
  std::int32_t Seek(std::int32_t, int) override { return -1; }
  std::int32_t Size() override { return static_cast<std::int32_t>(text_.size()); }
  void Close() override {}
  char* SetBufferSize(std::int32_t) override { return nullptr; }
  bool AtEnd(const char*) override { return at_ == text_.size(); }
  bool IsOpen() override { return false; }
  int Refill() override { return TEXT_END; }
  int NextChar(char* character, std::int32_t* width) override {
    // Sent once, after the first character; the stream has to go on reading past it.
    if (!newBlockSent_ && at_ == 1) {  // a block boundary in the middle
      newBlockSent_ = true;
      return TEXT_NEW_BLOCK;
    }
    if (at_ == text_.size()) return TEXT_END;
    *character = text_[at_++];
    *width = 2;
    return 1;
  }
  const char* UseBuffer(const char* text) override { return text; }

 private:
  std::string text_;
  std::size_t at_ = 0;
  bool newBlockSent_ = false;
};

TEST(CharStream, ReadsAClientSourceUntilUnset) {
  // The client is a local object, so nothing may call its Destroy, which deletes it.
  ScriptedSource client("\xE9z");
  CharStream stream;
  EXPECT_EQ(stream.SetSource(&client), 0);
  EXPECT_EQ(stream.Source(), &client);
  // 0xE9 must come out as a positive code; a sign-extended char would give -23.
  EXPECT_EQ(ReadAll(stream), (std::vector<int>{0xE9, 'z'}));
  // Two characters at the reported width of 2 make 4: the stream adds the source's widths and does
  // not count characters.
  EXPECT_EQ(stream.BytePosition(), 4);
  stream.SetSource(nullptr);
  EXPECT_EQ(stream.Source(), &stream.OwnSource());
}

}  // namespace
