// One open instance of the morphology module: lexmod.dll loaded beside the platform library,
// its request entry bound by name, and an instance block opened on one data file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lexmod_api/request.h"
#include "platform/module.h"

// Unloads the module when the session ends.
struct ModuleUnloader {
  void operator()(ModuleRecord* module) const { FreeLibrary(module); }
};

class LexmodSession {
 public:
  // What went wrong when a session could not be started.
  struct Failure {
    std::string what;   // "load the morphology module lexmod.dll", ...
    std::string words;  // the reason in words
    std::string code;   // "0x800401F8", "lexmod status 9"
  };

  // Loads the module and opens `dataFile` for the two-letter language code ("EN"). Answers
  // null and fills `failure` when that cannot be done.
  static std::unique_ptr<LexmodSession> Open(const std::string& dataFile, std::uint16_t language,
                                             Failure& failure);

  LexmodSession(const LexmodSession&) = delete;
  LexmodSession& operator=(const LexmodSession&) = delete;
  ~LexmodSession();

  // A request block of `code` on this instance, every other field zero.
  LxmRequest NewRequest(std::uint16_t code);
  // Sends the request; its status is then in `request.code`.
  void Send(LxmRequest& request) { handler_(&request); }

 private:
  LexmodSession() = default;

  std::unique_ptr<ModuleRecord, ModuleUnloader> module_;
  LxmRequestHandler handler_ = nullptr;
  std::unique_ptr<std::max_align_t[]> instance_;
  std::string path_;
  LxmFileName fileName_{};
  bool open_ = false;
};

// A few words for a status of the module ("not a morphology data file").
std::string LexmodStatusWords(std::uint16_t status);
// "lexmod status 16".
std::string LexmodStatusCode(std::uint16_t status);
