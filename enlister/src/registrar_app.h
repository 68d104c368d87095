// The registrar's application object: what the command line asked for.
#pragma once

#include <string>
#include <vector>

class CRegistrarApp {
 public:
  // 1: no window; the work is done at once and failures go to the console.
  int HideFlag() const { return hide_; }
  void SetHideFlag(int hide) { hide_ = hide; }
  // 1: the dialog starts in unregister mode.
  int UnregisterFlag() const { return unregister_; }
  void SetUnregisterFlag(int unregister) { unregister_ = unregister; }
  // The directory to scan (in hidden mode it may name one component file).
  const std::string& Path() const { return path_; }
  void SetPath(const std::string& path) { path_ = path; }

  // Every parameter after the program name, in order.
  void ParseCommandLine(const std::vector<std::string>& parameters);

 private:
  int hide_ = 0;
  int unregister_ = 0;
  std::string path_;
};

class CRegistrarCommandLineInfo {
 public:
  // One parameter: a keyword in one of its three spellings, with or without a
  // leading "/" or "-", sets a flag; anything else is the path, without a
  // leading "-" but with a leading "/", so that an absolute path is taken as it is.
  static void ParseParam(const std::string& parameter, CRegistrarApp& app);
};
