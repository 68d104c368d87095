/*
 * Walks folders one entry per call, keeping its place between calls in a stack of open searches
 * and in current_, the path of the folder being read. Step opens or advances the top search,
 * Accepts filters the entry and Report builds the text to return; an exhausted folder is left
 * through LeaveLevel, which resumes its parent. Report does not open a folder itself: it extends
 * current_ and sets firstCall_, and the next Step opens the search. The stack and current_
 * therefore have to grow and shrink together.
 */
#include "file_enumerator.h"

#include <unistd.h>

#include <climits>

#include "path_mask.h"
#include "path_text.h"

namespace {

// The attributes that a search delivers only when the caller's mask asks for them.
constexpr DWORD kExcludedUnlessAsked = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                       FILE_ATTRIBUTE_VOLUME_LABEL | FILE_ATTRIBUTE_DIRECTORY;

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return EnsureTrailing({});
  return EnsureTrailing(ReplaceAll(buffer, "/", "\\"));
}

}  // namespace

// One open folder: its directory search and the entry it stands on.
class FileEnumerator::Level {
 public:
  Level() = default;
  ~Level() {
    if (IsOpen()) FindClose(search_);
  }
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  // The first entry the attribute mask lets through. A folder that cannot be searched leaves
  // the level closed.
  bool Open(const std::string& pattern, DWORD mask) {
    mask_ = mask;
    search_ = FindFirstFileA(pattern.c_str(), &entry_);
    if (search_ == INVALID_HANDLE_VALUE) {
      // Null is the one mark of a closed level that IsOpen and the destructor test, so the failure
      // value is not kept.
      search_ = nullptr;
      return false;
    }
    return Allowed() || Continue();
  }
  bool Continue() {
    if (!IsOpen()) return false;
    while (FindNextFileA(search_, &entry_)) {
      if (Allowed()) return true;
    }
    return false;
  }
  bool IsOpen() const { return search_ != nullptr; }
  const WIN32_FIND_DATAA& Entry() const { return entry_; }

 private:
  // Each special attribute of the entry must be in the mask: with a mask of 0 a plain file passes,
  // while a hidden directory needs both bits.
  bool Allowed() const { return (entry_.dwFileAttributes & kExcludedUnlessAsked & ~mask_) == 0; }

  HANDLE search_ = nullptr;
  DWORD mask_ = 0;
  WIN32_FIND_DATAA entry_{};
};

FileEnumerator::FileEnumerator() : root_(CurrentDirectory()), current_(root_) {}

FileEnumerator::~FileEnumerator() {
  PopAllLevels();
}

std::string FileEnumerator::First() {
  PopAllLevels();
  firstCall_ = true;
  current_ = root_;
  return Step();
}

std::string FileEnumerator::Next() {
  return Step();
}

int FileEnumerator::CurrentAttr() const {
  if (!IsLevelOpen()) return -1;
  return static_cast<int>(levels_.back()->Entry().dwFileAttributes);
}

void FileEnumerator::SetPatterns(const std::vector<std::string>* patterns) {
  PopAllLevels();
  if (patterns != nullptr) patterns_ = *patterns;
  if (patterns_.empty()) patterns_.emplace_back("*.*");
  // Only a single pattern can be handed to the directory search itself; with several, the search
  // lists everything and Accepts does the matching.
  searchMask_ = usePatterns_ && patterns_.size() == 1 ? patterns_.front() : "*.*";
}

void FileEnumerator::SetRoot(const std::string& root) {
  PopAllLevels();
  root_ = EnsureTrailing(root);
  current_ = root_;
}

void FileEnumerator::SetAttributes(DWORD mask) {
  PopAllLevels();
  attributeMask_ = mask;
}

void FileEnumerator::SetOptionA(unsigned char value) {
  PopAllLevels();
  optionA_ = value;
}

void FileEnumerator::SetUsePatterns(bool on) {
  usePatterns_ = on;
  if (!on) searchMask_ = "*.*";
}

void FileEnumerator::SetReturnDirs(bool on) {
  returnDirs_ = on;
  // Switching off leaves the bit set, as recursion may still need it; Accepts then drops the
  // directories.
  if (on) attributeMask_ |= FILE_ATTRIBUTE_DIRECTORY;
}

void FileEnumerator::SetRecurse(bool on) {
  recurse_ = on;
  if (on) attributeMask_ |= FILE_ATTRIBUTE_DIRECTORY;
}

std::string FileEnumerator::Step() {
  bool found = false;
  if (firstCall_) {
    found = OpenLevel();
  } else if (!levels_.empty()) {
    found = ContinueTop();
  } else {
    return {};
  }
  firstCall_ = false;
  for (;;) {
    while (found && !Accepts(levels_.back()->Entry())) found = ContinueTop();
    if (found) return Report(levels_.back()->Entry());
    if (!LeaveLevel()) return {};
    found = ContinueTop();
  }
}

bool FileEnumerator::OpenLevel() {
  // Pushed even when the search fails, so that LeaveLevel takes away this level and the last
  // folder of current_ together.
  levels_.push_back(std::make_unique<Level>());
  return levels_.back()->Open(current_ + searchMask_, attributeMask_);
}

bool FileEnumerator::ContinueTop() {
  return levels_.back()->Continue();
}

bool FileEnumerator::Accepts(const WIN32_FIND_DATAA& entry) const {
  const std::string name = entry.cFileName;
  // This also drops "." and "..", which would send a recursive walk round in circles.
  if (name.empty() || name.front() == '.') return false;
  if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    // With recursion alone a directory is still accepted, because Report has to see it to descend.
    if (!returnDirs_ && !recurse_) return false;
    return !usePatterns_ || MatchAnyPattern(current_ + name, patterns_);
  }
  return returnFiles_ && MatchAnyPattern(current_ + name, patterns_);
}

// Back to the parent folder when the top level is exhausted; false when the walk is over.
bool FileEnumerator::LeaveLevel() {
  const bool noParentLevel = levels_.size() <= 1;
  if (SameTextIgnoringCase(current_, root_) || noParentLevel) {
    PopAllLevels();
    return false;
  }
  PopLevel();
  // "\docs\sub\" loses its last "\", then the text behind the one before it, which gives "\docs\".
  current_ = RemoveTrailing(current_);
  current_.erase(current_.rfind('\\') + 1);
  return true;
}

std::string FileEnumerator::Report(const WIN32_FIND_DATAA& entry) {
  const std::string name = entry.cFileName;
  const bool directory = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (directory && recurse_) {
    current_ += name + "\\";
    firstCall_ = true;
    // The folder itself is not wanted, so the walk goes straight on to the next result, inside it
    // or behind it.
    if (!returnDirs_) return Step();
    return fullPath ? current_ : name;
  }
  return fullPath ? current_ + name : name;
}

void FileEnumerator::PopLevel() {
  if (!levels_.empty()) levels_.pop_back();
}

void FileEnumerator::PopAllLevels() {
  while (!levels_.empty()) PopLevel();
}

bool FileEnumerator::IsLevelOpen() const {
  return !levels_.empty() && levels_.back()->IsOpen();
}
