// A depth-first walk over a folder tree that hands out one path per call.
//
// Each open folder is a level: a directory search of its own, the top one being the folder the
// walk is in. A directory is reported before its contents, names beginning with "." never, and
// files only when they match the pattern list. Separators are "\".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

class FileEnumerator {
 public:
  // The root is the current directory.
  FileEnumerator();
  ~FileEnumerator();
  FileEnumerator(const FileEnumerator&) = delete;
  FileEnumerator& operator=(const FileEnumerator&) = delete;

  // Restarts the walk at the root: its first entry, or an empty text.
  std::string First();
  // The next entry; an empty text at the end, and again until First.
  std::string Next();
  // The attribute word of the current entry; -1 when no level is open.
  int CurrentAttr() const;

  // Each of these ends a walk under way.
  void SetPatterns(const std::vector<std::string>* patterns);
  void SetRoot(const std::string& root);
  void SetAttributes(DWORD mask);
  void SetOptionA(unsigned char value);

  void SetUsePatterns(bool on);
  bool GetReturnDirs() const { return returnDirs_; }
  // Switching directories or recursion on lets the search deliver directories.
  void SetReturnDirs(bool on);
  bool GetReturnFiles() const { return returnFiles_; }
  void SetReturnFiles(bool on) { returnFiles_ = on; }
  void SetRecurse(bool on);
  void SetOptionC(unsigned char value) { optionC_ = value; }
  // Results are full paths (current directory + name) when on, else bare names.
  bool fullPath = true;

 private:
  class Level;

  std::string Step();
  bool OpenLevel();
  bool ContinueTop();
  bool Accepts(const WIN32_FIND_DATAA& entry) const;
  bool LeaveLevel();
  std::string Report(const WIN32_FIND_DATAA& entry);
  void PopLevel();
  void PopAllLevels();
  bool IsLevelOpen() const;

  std::vector<std::unique_ptr<Level>> levels_;
  std::string searchMask_ = "*.*";
  std::vector<std::string> patterns_;
  std::string root_;
  std::string current_;
  DWORD attributeMask_ = 0;
  unsigned char optionA_ = 2;
  bool recurse_ = false;
  bool usePatterns_ = false;
  unsigned char optionC_ = 0;
  bool returnDirs_ = false;
  bool returnFiles_ = true;
  bool firstCall_ = true;
};
