/*
 * Turns result codes into the messages that the commands print. ErrorMessage builds the whole line
 * and takes its wording from ErrorWords, which searches one constant table. The number is printed
 * beside the words, so a code without an entry can still be identified. Nothing here keeps state
 * or prints: the caller adds the line end and picks the stream.
 */
#include "error_words.h"

#include <array>
#include <cstdio>

#include "file_walk.h"
#include "host_codes.h"

namespace {

// One row of the table. `words` views a string literal, so it stays valid for the whole run.
struct CodeWords {
  HRESULT code;
  std::string_view words;
};

// The array's length is deduced from its rows, so a new one needs no count changed, but each must
// name CodeWords for that to work. The search takes the first match: a second row for the same
// code would never be reached. Different codes may share their words, as the five rows for
// disagreeing catalogue items do; the printed number then tells them apart. The words follow a
// colon in the message, so they start in lower case and have no full stop.
constexpr std::array kCodeWords = {
    CodeWords{STG_E_FILENOTFOUND, "no such file"},
    CodeWords{STG_E_PATHNOTFOUND, "no such folder"},
    CodeWords{STG_E_ACCESSDENIED, "permission denied"},
    CodeWords{E_ACCESSDENIED, "permission denied"},
    CodeWords{STG_E_INVALIDFUNCTION, "not a regular file"},
    CodeWords{kNameCannotResolve, "a loop of symbolic links"},
    CodeWords{STG_E_READFAULT, "read error"},
    CodeWords{STG_E_WRITEFAULT, "write error"},
    CodeWords{STG_E_SEEKERROR, "seek error"},
    CodeWords{STG_E_MEDIUMFULL, "disk full"},
    CodeWords{STG_E_INSUFFICIENTMEMORY, "out of memory"},
    CodeWords{E_OUTOFMEMORY, "out of memory"},
    CodeWords{STG_E_INVALIDPARAMETER, "invalid argument"},
    CodeWords{E_INVALIDARG, "invalid argument"},
    CodeWords{E_POINTER, "invalid pointer"},
    CodeWords{E_NOTIMPL, "not implemented"},
    CodeWords{E_NOINTERFACE, "interface not supported"},
    CodeWords{E_UNEXPECTED, "unexpected failure"},
    CodeWords{E_ABORT, "interrupted"},
    CodeWords{REGDB_E_CLASSNOTREG, "component not registered"},
    CodeWords{REGDB_E_READREGDB, "cannot read the registry"},
    CodeWords{CLASS_E_CLASSNOTAVAILABLE, "component does not serve this class"},
    CodeWords{CO_E_DLLNOTFOUND, "component library not found"},
    CodeWords{CO_E_ERRORINDLL, "component library is damaged"},
    CodeWords{CO_E_NOTINITIALIZED, "component runtime not started"},
    // The host's own.
    CodeWords{HOST_E_INDEX_BUSY, "the index is busy: another command is changing it"},
    CodeWords{HOST_E_NOT_AN_INDEX, "the folder holds other files and is not an index"},
    CodeWords{HOST_E_BAD_MANIFEST, "the index's manifest is damaged"},
    CodeWords{HOST_E_SYNC_FAILED, "cannot sync to the disk"},
    CodeWords{HOST_E_NO_INDEX, "no index there"},
    // The query language.
    CodeWords{MakeResult(0x8004F007), "an operand is missing at the end"},
    CodeWords{MakeResult(0x8004F00A), "a switch is followed by no term"},
    CodeWords{MakeResult(0x8004F00B), "no such switch or field"},
    CodeWords{MakeResult(0x8004F018), "/WITHIN= needs a number"},
    CodeWords{MakeResult(0x8004F019), "/WITHIN needs =n"},
    CodeWords{MakeResult(0x8004F01A), "/SUMMARY= needs a field"},
    CodeWords{MakeResult(0x8004F01D), "an empty phrase"},
    CodeWords{MakeResult(0x8004F01E), "NOWILDCARD cannot go with PREFIX or PARTIAL_WORD"},
    CodeWords{MakeResult(0x8004F01F), "NOT cannot go with a distance, nor /FIELD with ="},
    CodeWords{MakeResult(0x8004F022), "a / without a switch"},
    CodeWords{MakeResult(0x8004F023), "a term with nothing but punctuation"},
    CodeWords{MakeResult(0x8004F024), "the index holds no field words"},
    CodeWords{MakeResult(0x8004F025), "the index holds no body text"},
    CodeWords{MakeResult(0x8004F027), "file-name terms cannot be searched in this index"},
    CodeWords{MakeResult(0x8004F028), "NOWILDCARD terms cannot be searched in an index"},
    CodeWords{MakeResult(0x8004F029),
              "the index holds no word positions: no distances and no units but DOCUMENT"},
    CodeWords{MakeResult(0x8004F02A), "the query holds no term"},
    CodeWords{MakeResult(0x8004F02D), "an operator before )"},
    CodeWords{MakeResult(0x8004F02F), "a word of 512 characters or more"},
    CodeWords{MakeResult(0x8004F030), "empty parentheses"},
    // Indexes.
    CodeWords{MakeResult(0x8004F000), "out of memory"},
    CodeWords{MakeResult(0x8004F03B), "an index file is missing"},
    CodeWords{MakeResult(0x8004F03C), "something needed is missing"},
    CodeWords{MakeResult(0x8004F03D), "the settings can no longer change"},
    CodeWords{MakeResult(0x8004F03E), "out of memory"},
    CodeWords{MakeResult(0x8004F040), "no index is open"},
    CodeWords{MakeResult(0x8004F041), "a record is too long (a path too deep?)"},
    CodeWords{MakeResult(0x8004F044), "the build was cancelled"},
    CodeWords{MakeResult(0x8004F046), "the index header cannot be read: damaged index"},
    CodeWords{MakeResult(0x8004F050), "the index's groups disagree: damaged index"},
    CodeWords{MakeResult(0x8004F060), "a word entry has an impossible length: damaged index"},
    CodeWords{MakeResult(0x8004F061), "the posting lists are damaged"},
    CodeWords{MakeResult(0x8004F063), "the document records are out of order"},
    CodeWords{MakeResult(0x8004F064), "the word list's block index disagrees with the word list"},
    CodeWords{MakeResult(0x8004F065), "a section's checksum does not match: damaged index"},
    CodeWords{MakeResult(0x8004F067), "not an index of version 4"},
    CodeWords{MakeResult(0x8004F068), "the catalogue's items disagree: damaged index"},
    CodeWords{MakeResult(0x8004F069), "the catalogue's items disagree: damaged index"},
    CodeWords{MakeResult(0x8004F06A), "the catalogue's items disagree: damaged index"},
    CodeWords{MakeResult(0x8004F06C), "the catalogue's items disagree: damaged index"},
    CodeWords{MakeResult(0x8004F039), "the catalogue's items disagree: damaged index"},
    CodeWords{MakeResult(0x8004F035), "the index cannot be read"},
    // Searching.
    CodeWords{MakeResult(0x8081F000), "out of memory"},
    CodeWords{MakeResult(0x8081F01F), "the query is empty"},
    CodeWords{MakeResult(0x8081F036), "nothing to search"},
};

}  // namespace

// Looks through the rows in order, which is enough for a table this short that is read only when
// something has failed. The view returned points at a literal, so callers may keep it.
std::string_view ErrorWords(HRESULT code) {
  for (const CodeWords& entry : kCodeWords) {
    if (entry.code == code) return entry.words;
  }
  // Success codes have no row either and would come out as "failed", so callers test for failure
  // first.
  return "failed";
}

// `what` completes "cannot", so it starts with a verb and names its object: "open /a/b.txt" with
// STG_E_FILENOTFOUND gives "tessary: cannot open /a/b.txt: no such file (0x80030002)".
std::string ErrorMessage(std::string_view what, HRESULT code) {
  char hex[16];
  // Eight digits with leading zeros, so codes have the same width: with "0x" and the ending 0 that
  // takes 11 of the 16 characters.
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
  std::string message = "tessary: cannot ";
  message.append(what).append(": ").append(ErrorWords(code));
  message.append(" (").append(hex).append(")");
  return message;
}
