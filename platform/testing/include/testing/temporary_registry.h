// A registry file of a test's own, named through TESSARY_REGISTRY for as long as the object
// lives, so that a test never touches the build's registry.
#pragma once

#include <string>

class TemporaryRegistry {
 public:
  // Starts as an empty file.
  TemporaryRegistry();
  ~TemporaryRegistry();
  TemporaryRegistry(const TemporaryRegistry&) = delete;
  TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

  const std::string& Path() const { return path_; }
  // Replaces the file's whole content.
  void Overwrite(const std::string& content) const;

 private:
  std::string path_;
  std::string previous_;
  bool hadPrevious_ = false;
};
