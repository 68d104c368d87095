// LXM_RQ_OPEN and LXM_RQ_CLOSE: the instance's state is made at open and freed at close, so a
// block holds a state exactly while it is open.
#include <memory>
#include <new>

#include "dispatch.h"
#include "mor_loader.h"

namespace {

// The dialects both, as the loader takes a request that names no country.
constexpr std::uint16_t kBothDialects = mor::kDialectBoth;

// Which country names which language; returned by LXM_RQ_OPEN for callers to read.
constexpr std::uint16_t kCountryLanguageTable[] = {
    0xFFFF,
    0,
    LxmLetterPair('U', 'S'),
    LxmLetterPair('E', 'N'),
    LxmLetterPair('U', 'K'),
    LxmLetterPair('E', 'N'),
    LxmLetterPair('C', 'E'),
    LxmLetterPair('E', 'N'),
    LxmLetterPair('E', 'J'),
    LxmLetterPair('E', 'N'),
    LxmLetterPair('O', 'Z'),
    LxmLetterPair('E', 'N'),
    LxmLetterPair('F', 'R'),
    LxmLetterPair('F', 'R'),
    LxmLetterPair('C', 'F'),
    LxmLetterPair('F', 'R'),
    LxmLetterPair('D', 'E'),
    LxmLetterPair('D', 'E'),
    LxmLetterPair('S', 'D'),
    LxmLetterPair('D', 'E'),
    LxmLetterPair('B', 'R'),
    LxmLetterPair('P', 'O'),
    LxmLetterPair('P', 'O'),
    LxmLetterPair('P', 'O'),
    LxmLetterPair('E', 'S'),
    LxmLetterPair('E', 'S'),
    LxmLetterPair('E', 'A'),
    LxmLetterPair('E', 'S'),
    0,
    0,
};

void Close(InstanceBlock& block) {
  std::unique_ptr<InstanceState> state(block.State());
  block.Attach(nullptr);
  if (!state) return;
  LxmCloseFile(state->file);
  LxmCloseFile(state->linkFile);
}

std::unique_ptr<InstanceState> OpenParameters(const LxmOpenParameters& open) {
  std::unique_ptr<InstanceState> state(new (std::nothrow) InstanceState);
  if (!state) return nullptr;
  state->stored = open.stored;
  state->fileName = open.file;
  state->language = open.language;
  state->extra = (open.flags & LXM_OPEN_EXTRA) ? open.extra : 0;
  state->requestedCountry =
      ((open.flags & LXM_OPEN_COUNTRY) && open.country != 0) ? open.country : kBothDialects;
  return state;
}

std::uint16_t OpenFiles(InstanceState& state) {
  state.file = LxmOpenFile(state.fileName, LXM_FILE_READ_ONLY);
  if (!state.file) return LXM_ST_OPEN_FAILED;
  std::uint8_t header[mor::header::kSize];
  std::size_t got = 0;
  if (LxmFileRead(*state.file, mor::header::kOffset, sizeof header, header, got) != 0) {
    return LXM_ST_READ_ERROR;
  }
  state.linkFile = LxmOpenFile(state.fileName, LXM_FILE_READ_ONLY);
  if (!state.linkFile) return LXM_ST_OPEN_FAILED;
  return MorCheckHeader(header);
}

std::uint16_t Open(LxmRequest& request, InstanceBlock& block) {
  const LxmOpenParameters parameters = request.open;
  // A second open closes the first, so that nothing of it stays open or allocated.
  Close(block);
  std::unique_ptr<InstanceState> state = OpenParameters(parameters);
  std::uint16_t status = LXM_ST_NO_MEMORY;
  if (state) status = OpenFiles(*state);
  if (status == LXM_ST_OK) {
    status = MorLoadTables(*state->file, state->language, state->requestedCountry, state->tables);
  }
  if (status == LXM_ST_OK) status = LexiconPrepare(state->tables, state->lexicon);
  request.countryTable = kCountryLanguageTable;
  request.open.capabilities = state ? state->tables.capabilities : 0;
  if (status != LXM_ST_OK) return status;
  block.Attach(state.release());
  return LXM_ST_OK;
}

std::uint16_t CloseRequest(LxmRequest&, InstanceBlock& block) {
  Close(block);
  return LXM_ST_OK;
}

}  // namespace

void AddInstanceHandlers(LxmDispatchTable& table) {
  table.Add(LXM_RQ_OPEN, Open);
  table.Add(LXM_RQ_CLOSE, CloseRequest);
}
