/*
 * Starts a session with the morphology module in a fixed order: load the library, find its request
 * entry, ask how large an instance is, allocate that much, and open the data file in it. Each
 * exchange is a request block whose code field is overwritten with the status. A step that fails
 * fills `failure` and drops the half-built session, whose destructor undoes what was done.
 */
#include "lexmod_session.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kModuleName[] = "lexmod.dll";

struct StatusWords {
  std::uint16_t status;
  const char* words;
};

constexpr std::array kStatusWords = {
    StatusWords{LXM_ST_BAD_WORD, "the word is not known"},
    StatusWords{LXM_ST_READ_ERROR, "read error"},
    StatusWords{LXM_ST_BAD_REQUEST, "the module does not serve this request"},
    StatusWords{LXM_ST_OPEN_FAILED, "cannot open the file"},
    StatusWords{LXM_ST_BAD_SPAN, "the word is empty or longer than 63 characters"},
    StatusWords{LXM_ST_NO_MEMORY, "out of memory"},
    StatusWords{LXM_ST_BAD_MAGIC, "not a morphology data file"},
    StatusWords{LXM_ST_SEARCH_FAILED, "read error during the search"},
    StatusWords{LXM_ST_BAD_KIND, "not a speller data file"},
    StatusWords{LXM_ST_BAD_VERSION, "a morphology data file of another version"},
};

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

}  // namespace

std::string LexmodStatusWords(std::uint16_t status) {
  for (const StatusWords& entry : kStatusWords) {
    if (entry.status == status) return entry.words;
  }
  // The table is searched first, so a status listed there keeps its own words even if it lies in
  // this range.
  if (status >= LXM_ST_OS_ERROR && status <= LXM_ST_OS_ERROR_LAST) return "file system error";
  return "failed";
}

std::string LexmodStatusCode(std::uint16_t status) {
  return "lexmod status " + std::to_string(status);
}

std::unique_ptr<LexmodSession> LexmodSession::Open(const std::string& dataFile,
                                                   std::uint16_t language, Failure& failure) {
  std::unique_ptr<LexmodSession> session(new LexmodSession);
  session->module_.reset(LoadLibraryA(kModuleName));
  if (!session->module_) {
    failure = {std::string("load the morphology module ") + kModuleName,
               "component library not found", Hex(static_cast<unsigned>(CO_E_DLLNOTFOUND))};
    return nullptr;
  }
  session->handler_ = reinterpret_cast<LxmRequestHandler>(
      GetProcAddress(session->module_.get(), kLxmRequestHandlerExport));
  if (session->handler_ == nullptr) {
    failure = {std::string("use the morphology module ") + kModuleName,
               std::string("it has no entry ") + kLxmRequestHandlerExport,
               Hex(static_cast<unsigned>(CO_E_ERRORINDLL))};
    return nullptr;
  }

  LxmRequest info;
  std::memset(&info, 0, sizeof info);
  info.code = LXM_RQ_INFO;
  session->Send(info);
  if (info.code != LXM_ST_OK) {
    failure = {"ask the morphology module for its instance size", LexmodStatusWords(info.code),
               LexmodStatusCode(info.code)};
    return nullptr;
  }
  // The byte count is rounded up to whole aligned blocks: with 32-byte blocks, 100 bytes give (100
  // + 31) / 32 = 4. The blocks start zeroed.
  const std::size_t blocks =
      (info.reply.first + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  session->instance_ = std::make_unique<std::max_align_t[]>(blocks);

  // The file name block points into path_, so the path is copied into the session first and must
  // not change afterwards.
  session->path_ = dataFile;
  session->fileName_ = {0, session->path_.c_str()};
  LxmRequest open = session->NewRequest(LXM_RQ_OPEN);
  open.open.file = &session->fileName_;
  open.open.language = language;
  session->Send(open);
  // A failed open leaves the instance closed; closing it again is harmless.
  session->open_ = true;
  if (open.code != LXM_ST_OK) {
    failure = {"open the morphology data file " + dataFile, LexmodStatusWords(open.code),
               LexmodStatusCode(open.code)};
    return nullptr;
  }
  return session;
}

LexmodSession::~LexmodSession() {
  // False when Open gave up before sending the open request, perhaps with no handler to call.
  // Otherwise the close is sent here, before the members go; module_ is declared first and so
  // unloaded last, after the instance is freed.
  if (!open_) return;
  LxmRequest close = NewRequest(LXM_RQ_CLOSE);
  Send(close);
}

LxmRequest LexmodSession::NewRequest(std::uint16_t code) {
  LxmRequest request;
  std::memset(&request, 0, sizeof request);
  request.code = code;
  request.instance = reinterpret_cast<LxmInstance*>(instance_.get());
  return request;
}
