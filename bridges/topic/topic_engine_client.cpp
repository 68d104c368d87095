/*
 * Holds one topic engine obtained through COM and forwards calls to it, turning COM failures into
 * GQ_ codes. Create with TOPIC_CLIENT_CREATE_ENGINE set has to come first, because until then
 * there is no engine and the forwarding calls answer a fixed value instead. Creation, release and
 * destruction share two pieces of state: the engine pointer and the mark that the runtime was
 * started. The engine can be released and created again while the runtime stays started until the
 * client is destroyed.
 */
#include "topic_engine_client.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/com.h"

namespace {

// Modes 6 and 7 check and collect words with an engine of their own.
constexpr CLSID kWordEngineClass = {
    0x91D47E3E, 0x5E1F, 0x11D1, {0xB6, 0xC8, 0x00, 0xC0, 0x4F, 0xD9, 0xA1, 0xE2}};
constexpr CLSID kFrenchEngineClass = {
    0xC4A19B90, 0x2D8E, 0x11D0, {0x93, 0xC1, 0x00, 0xA0, 0xC9, 0xE4, 0xF2, 0xB7}};
constexpr CLSID kGermanEngineClass = {
    0xC4A19BC0, 0x2D8E, 0x11D0, {0x93, 0xC1, 0x00, 0xA0, 0xC9, 0xE4, 0xF2, 0xB7}};
constexpr CLSID kDutchEngineClass = {
    0xC4A19BB0, 0x2D8E, 0x11D0, {0x93, 0xC1, 0x00, 0xA0, 0xC9, 0xE4, 0xF2, 0xB7}};
constexpr CLSID kSpanishEngineClass = {
    0xC4A19BA0, 0x2D8E, 0x11D0, {0x93, 0xC1, 0x00, 0xA0, 0xC9, 0xE4, 0xF2, 0xB7}};
constexpr CLSID kEnglishAliasEngineClass = {
    0xC4A19BD0, 0x2D8E, 0x11D0, {0x93, 0xC1, 0x00, 0xA0, 0xC9, 0xE4, 0xF2, 0xB7}};

// GqErrorText indexes this table with the code itself, so the order is the mapping: an entry
// inserted or moved shifts the texts after it. Removing one without lowering the 24 would leave a
// null pointer at the end.
constexpr std::array<const char*, 24> kErrorTexts = {
    "GQ_OK This is what we all aspire for.",
    "GQ_ERR Unknown (generic) error.",
    "GQ_NOMEMORY Not enough memory for mallocs, etc.",
    "GQ_OPENFAIL Unable to open a specified file.",
    "GQ_BADMODE Mode specified not supported.",
    "GQ_REGERR Error reading registry.",
    "GQ_READFAIL Unable to read a specified file.",
    "GQ_WRITEFAIL Unable to write to a specified file.",
    "GQ_BADINPUTBUFFER ANSI buffer from Client invalid.",
    "GQ_COM_NOMEMORY Memory problem loading the COM dll.",
    "GQ_COM_CLASSNOTREG\tCOM error: the class requested for is not registered or is not "
    "supported in the dll",
    "GQ_COM_DLLNOTFOUND\tCOM error: the dll could not be found",
    "GQ_COM_ERR Generic fatal error loading the COM dll.",
    "GQ_BADLANGUAGE Unsupported language code.",
    "GQ_EMPTY_OUTPUT Empty output buffer after call to calculate.",
    "GQ_EOB End of Buffer: not really error, used to avoid conflicts with VOSK_EOB",
    "GQ_OPENFAIL_INDEX Unable to open a specified file.",
    "GQ_OPENFAIL_MORPH Unable to open a specified file.",
    "GQ_OPENFAIL_RULE Unable to open a specified file.",
    "GQ_OPENFAIL_ADVICE Unable to open a specified file.",
    "GQ_OPENFAIL_GQ Unable to open a specified file.",
    "GQ_OPENFAIL_PP Unable to open a specified file.",
    "GQ_NTK_LOADFAIL Loading the morphology dll failed.",
    "GQ_NTK_NO_REQUESTHANDLER The morphology dll doesn't export the requesthandler function",
};

// A reference is returned so that SetTopicEngineCreator can replace the stored function. The one
// static is shared by all clients, and its initializer runs at the first call.
TopicEngineCreator& Creator() {
  static TopicEngineCreator creator = CoCreateInstance;
  return creator;
}

// Called for results other than S_OK and S_FALSE. A thread that already runs in another apartment
// mode (RPC_E_CHANGED_MODE) ends up as GQ_COM_ERR.
int CodeOfRuntimeStart(HRESULT result) {
  return result == E_OUTOFMEMORY ? GQ_COM_NOMEMORY : GQ_COM_ERR;
}

// Also receives success codes when the creator reported success but gave no engine; S_OK matches
// none of the tests and becomes GQ_COM_ERR.
int CodeOfCreation(HRESULT result) {
  if (result == REGDB_E_CLASSNOTREG) return GQ_COM_CLASSNOTREG;
  if (result == CO_E_DLLNOTFOUND) return GQ_COM_DLLNOTFOUND;
  if (result == E_OUTOFMEMORY) return GQ_COM_NOMEMORY;
  return GQ_COM_ERR;
}

}  // namespace

// Null puts CoCreateInstance back. The change affects later creations; an engine that a client
// already holds stays as it is.
void SetTopicEngineCreator(TopicEngineCreator creator) {
  Creator() = creator == nullptr ? CoCreateInstance : creator;
}

const CLSID& TopicEngineClassFor(int mode, int language) {
  // The mode is tested before the language, so French with MODE_WORD_CHECK gets kWordEngineClass,
  // not kFrenchEngineClass. A language without a case is no error at this point: it gets
  // CLSID_TopicEngine.
  if (mode == MODE_WORD_CHECK || mode == MODE_KEY_TERMS) return kWordEngineClass;
  switch (language) {
    case TOPIC_LANGUAGE_FRENCH:
      return kFrenchEngineClass;
    case TOPIC_LANGUAGE_GERMAN:
      return kGermanEngineClass;
    case TOPIC_LANGUAGE_DUTCH:
      return kDutchEngineClass;
    case TOPIC_LANGUAGE_SPANISH:
      return kSpanishEngineClass;
    case TOPIC_LANGUAGE_ENGLISH_ALIAS:
      return kEnglishAliasEngineClass;
    default:
      return CLSID_TopicEngine;
  }
}

// The table ends at 23: later codes, such as GQ_WORDS_COLLECTED, have no text.
const char* GqErrorText(int code) {
  // Code 23 reads the last entry; 24 and -1 both give the empty text, so a caller never gets a
  // null pointer or an access outside the table.
  if (code < 0 || static_cast<std::size_t>(code) >= kErrorTexts.size()) return "";
  return kErrorTexts[static_cast<std::size_t>(code)];
}

TopicEngineClient::~TopicEngineClient() {
  // The engine has to go before the runtime closes, since COM may then unload the library its code
  // is in. Left to the member's own destructor, the release would come after CoUninitialize.
  ReleaseEngine();
  if (startedRuntime_) CoUninitialize();
}

int TopicEngineClient::CreateEngine(int mode, int language) {
  if (!startedRuntime_) {
    const HRESULT started = CoInitialize(nullptr);
    // S_FALSE means that COM was already started on this thread. It still counts as a start that
    // needs its own CoUninitialize, so it is accepted like S_OK.
    if (started != S_OK && started != S_FALSE) return CodeOfRuntimeStart(started);
    // Set before the engine is made, so that the destructor balances the start even if creation
    // fails, and a second attempt does not start the runtime again.
    startedRuntime_ = true;
  }
  const HRESULT created = Creator()(TopicEngineClassFor(mode, language), nullptr,
                                    CLSCTX_INPROC_SERVER, IID_ITopicEngine, engine_.OutVoid());
  // A success code with no pointer is treated as a failure too. The reset leaves HasEngine false
  // after either.
  if (FAILED(created) || !engine_) {
    engine_.Reset();
    return CodeOfCreation(created);
  }
  return GQ_OK;
}

int TopicEngineClient::Create(int mode, int language, const char* options, int reserved,
                              int /*ignored*/, const char* ruleFilePath, int extra, int flags) {
  if ((flags & TOPIC_CLIENT_CREATE_ENGINE) != 0) {
    // A creation error is returned before Initialize is reached. If Initialize itself fails, the
    // new engine stays held and can be opened again without the flag.
    if (const int code = CreateEngine(mode, language); code != GQ_OK) return code;
  }
  if (!engine_) return GQ_ERR;
  return engine_->Initialize(mode, language, options, reserved, ruleFilePath, extra);
}

// Stops at an error, at a piece the engine takes nothing of, and once the whole length (or
// more) is consumed. The status of the last piece is the answer, errors included.
int TopicEngineClient::ProcessTextChunked(const char* text, std::int32_t* length, int tag) {
  if (!engine_) return GQ_ERR;
  // A negative length counts as 0: the loop is skipped, `*length` becomes 0 and the answer is
  // GQ_OK. Without an engine, `*length` is left untouched.
  const std::int32_t total = std::max<std::int32_t>(*length, 0);
  std::int32_t done = 0;
  int status = GQ_OK;
  while (done < total) {
    // The copy gives the piece its own terminating zero, because ProcessText is passed no length.
    // If the engine takes all it is given, 70000 bytes go as 32767, 32767 and 4466; if it takes
    // 30000 of the first piece, the second starts at 30000.
    const std::string piece(text + done, static_cast<std::size_t>(std::min<std::int32_t>(
                                             kTopicTextPiece, total - done)));
    int consumed = 0;
    status = engine_->ProcessText(piece.c_str(), &consumed, tag);
    // Added before the status is looked at, so bytes taken by a failing call are still reported in
    // `*length`.
    if (consumed > 0) done += consumed;
    if (status != GQ_OK || consumed <= 0) break;
  }
  *length = done;
  return status;
}

int TopicEngineClient::ProcessText(const char* text, int* consumed, int tag) {
  return engine_ ? engine_->ProcessText(text, consumed, tag) : GQ_ERR;
}

int TopicEngineClient::ProcessFile(const char* path, int tag) {
  return engine_ ? engine_->ProcessFile(path, tag) : GQ_ERR;
}

int TopicEngineClient::GetResults(ITopicList** list) {
  return engine_ ? engine_->GetResults(list) : GQ_ERR;
}

int TopicEngineClient::SetParameters(const std::int32_t* values, int count) {
  return engine_ ? engine_->SetParameters(values, count) : GQ_ERR;
}

int TopicEngineClient::GetParameters(std::int32_t* values, int count, int defaults) {
  return engine_ ? engine_->GetParameters(values, count, defaults) : GQ_ERR;
}

int TopicEngineClient::SetTextSource(int reserved, ITextSource* source) {
  return engine_ ? engine_->SetTextSource(reserved, source) : GQ_ERR;
}

int TopicEngineClient::SetOutputName(const char* name) {
  return engine_ ? engine_->SetOutputName(name) : GQ_ERR;
}

int TopicEngineClient::SetOptions(int flags, void* value) {
  return engine_ ? engine_->SetOptions(flags, value) : GQ_ERR;
}

int TopicEngineClient::Reserved(int a, int b) {
  return engine_ ? engine_->Reserved(a, b) : GQ_ERR;
}

// Having no engine counts as success here, since there are no results to release. The argument is
// dropped and the engine is given 0.
int TopicEngineClient::ReleaseResults(int /*ignored*/) {
  return engine_ ? engine_->ReleaseResults(0) : GQ_OK;
}

int TopicEngineClient::DiscardResults(int a, int b) {
  return engine_ ? engine_->DiscardResults(a, b) : GQ_ERR;
}

// The runtime stays started, so a later Create with the flag makes a new engine without another
// CoInitialize.
void TopicEngineClient::ReleaseEngine() {
  engine_.Reset();
}

void TopicEngineClient::SetFlag() {
  if (engine_) engine_->SetFlag();
}

std::uint16_t TopicEngineClient::GetStatus() {
  return engine_ ? engine_->GetStatus() : TOPIC_CLIENT_NO_STATUS;
}

const char* TopicEngineClient::ErrorText(int code) {
  return GqErrorText(code);
}

int TopicEngineClient::SetOutputCallback(TopicOutputCallback callback, void* user) {
  return engine_ ? engine_->SetOutputCallback(callback, user) : GQ_ERR;
}
