/*
 * Hands out text one character at a time, from a caller's string or from blocks of a file, and
 * folds line ends on the way. NextChar drives it: at the terminating zero it calls Refill, which
 * has Read load the next block. The handle and the buffer are independent, so a caller's text is
 * read to its end before an open file supplies a block.
 */
#include "topiceng_runtime/file_text_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <new>

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
// A blank line is handed out as one carriage return: the paragraph mark.
constexpr char kParagraphMark = '\r';

int Whence(int origin) {
  if (origin == 1) return SEEK_CUR;
  if (origin == 2) return SEEK_END;
  return SEEK_SET;
}

}  // namespace

FileTextSource::~FileTextSource() {
  Close();
}

int FileTextSource::Open(const char* path) {
  Close();
  handle_ = path == nullptr ? -1 : ::open(path, O_RDONLY | O_CLOEXEC);
  return handle_;
}

char* FileTextSource::AllocateOwnBuffer(std::int32_t length) {
  // One byte more than the length, so that a full block still has room for its terminating zero.
  ownBuffer_.reset(new (std::nothrow) char[static_cast<std::size_t>(length) + 1]);
  if (ownBuffer_ != nullptr) {
    ownBuffer_[0] = '\0';
    bufferSize_ = length;
  }
  buffer_ = ownBuffer_.get();
  return ownBuffer_.get();
}

std::int32_t FileTextSource::Read() {
  // A caller's text is never written over: file data always goes into a buffer of our own.
  if (ownBuffer_ == nullptr || buffer_ != ownBuffer_.get()) {
    // UseBuffer frees the own buffer, so the first block after a caller's text needs a new one, of
    // the size last set.
    if (ownBuffer_ == nullptr) AllocateOwnBuffer(bufferSize_);
    buffer_ = ownBuffer_.get();
    if (ownBuffer_ == nullptr) return 0;
  }
  const ssize_t count =
      handle_ < 0 ? -1 : ::read(handle_, ownBuffer_.get(), static_cast<std::size_t>(bufferSize_));
  ownBuffer_[count < 0 ? 0 : count] = '\0';
  // A new block is read from its start, wherever the text before it had left off.
  position_ = 0;
  return count < 0 ? 0 : static_cast<std::int32_t>(count);
}

std::int32_t FileTextSource::Seek(std::int32_t offset, int origin) {
  if (handle_ < 0) return -1;
  return static_cast<std::int32_t>(::lseek(handle_, offset, Whence(origin)));
}

std::int32_t FileTextSource::Size() {
  if (handle_ < 0) return -1;
  // Measuring moves the file offset to the end; unless it is put back, the next Read finds
  // nothing.
  const off_t here = ::lseek(handle_, 0, SEEK_CUR);
  const off_t end = ::lseek(handle_, 0, SEEK_END);
  ::lseek(handle_, here, SEEK_SET);
  return static_cast<std::int32_t>(end);
}

void FileTextSource::Close() {
  if (handle_ >= 0) ::close(handle_);
  handle_ = -1;
}

char* FileTextSource::SetBufferSize(std::int32_t length) {
  if (length < 1) return nullptr;
  return AllocateOwnBuffer(length);
}

bool FileTextSource::AtEnd(const char* position) {
  return position == nullptr || *position == '\0';
}

bool FileTextSource::IsOpen() {
  return handle_ >= 0;
}

int FileTextSource::Refill() {
  if (!IsOpen()) return TEXT_END;
  position_ = 0;
  if (Read() > 0) return TEXT_NEW_BLOCK;
  if (ownBuffer_ != nullptr) ownBuffer_[0] = '\0';
  return TEXT_END;
}

std::int32_t FileTextSource::LineEndWidth() const {
  // Expects a line feed at the position. LF LF is 2 wide, LF CR LF is 3. at[2] is read only when
  // at[1] is a carriage return, so the look-ahead stops at the terminating zero.
  const char* at = buffer_ + position_;
  if (at[1] == kLineFeed) return 2;
  if (at[1] == kCarriageReturn && at[2] == kLineFeed) return 3;
  return 1;
}

int FileTextSource::NextChar(char* character, std::int32_t* width) {
  lastChar_ = '\0';
  lastWidth_ = 1;
  if (AtEnd(buffer_ == nullptr ? nullptr : buffer_ + position_)) {
    // No character comes with this result and the outputs stay unwritten; after TEXT_NEW_BLOCK the
    // caller asks again.
    lastRefill_ = Refill();
    return lastRefill_;
  }
  char c = buffer_[position_];
  // CR LF CR LF thus gives a line feed 1 wide, a paragraph mark 3 wide.
  if (c == kCarriageReturn) {
    c = kLineFeed;
  } else if (c == kLineFeed) {
    lastWidth_ = LineEndWidth();
    if (lastWidth_ > 1) c = kParagraphMark;
  }
  lastChar_ = c;
  *character = c;
  *width = lastWidth_;
  position_ += lastWidth_;
  return 1;
}

const char* FileTextSource::UseBuffer(const char* text) {
  ownBuffer_.reset();
  // The text is not copied, so it must outlive the reading.
  buffer_ = text;
  position_ = 0;
  return text;
}
