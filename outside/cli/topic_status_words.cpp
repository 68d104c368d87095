/*
 * Turns a topic engine status into text for the user. TopicStatusMessage builds the full error
 * line and takes its wording from TopicStatusWords, which searches a fixed table.
 */
#include "topic_status_words.h"

#include <array>

#include "api/topic_engine.h"

namespace {

// The words are views of string literals, which last as long as the program, so callers may keep
// what TopicStatusWords returns.
struct StatusWords {
  int status;
  std::string_view words;
};

// Only the codes the engine itself answers; the others belong to client wrappers.
constexpr std::array kStatusWords = {
    StatusWords{GQ_ERR, "the engine failed"},
    StatusWords{GQ_NOMEMORY, "out of memory, or too many key terms in one text"},
    StatusWords{GQ_OPENFAIL, "a file cannot be opened, or the data folder's path is too long"},
    StatusWords{GQ_BADMODE, "not done in this mode"},
    StatusWords{GQ_READFAIL, "a data file cannot be read, or the morphology module refused it"},
    StatusWords{GQ_BADINPUTBUFFER, "the tuning values are short or out of range"},
    StatusWords{GQ_BADLANGUAGE, "no such language"},
    StatusWords{GQ_EMPTY_OUTPUT, "no topics"},
    StatusWords{GQ_OPENFAIL_INDEX, "the output was refused"},
    StatusWords{GQ_OPENFAIL_MORPH, "the morphology data file is missing"},
    StatusWords{GQ_OPENFAIL_RULE, "the rule file is missing"},
    StatusWords{GQ_NTK_LOADFAIL, "the morphology module cannot be loaded"},
    StatusWords{GQ_NTK_NO_REQUESTHANDLER, "the morphology module has no request handler"},
};

}  // namespace

std::string_view TopicStatusWords(int status) {
  for (const StatusWords& entry : kStatusWords) {
    if (entry.status == status) return entry.words;
  }
  // Codes not in the table share this wording.
  return "failed";
}

// The number is printed along with the words, so codes that all read "failed" can still be told
// apart.
std::string TopicStatusMessage(std::string_view what, int status) {
  std::string message = "tessary: cannot ";
  message.append(what).append(": ").append(TopicStatusWords(status));
  message.append(" (topic engine code ").append(std::to_string(status)).append(")");
  return message;
}
