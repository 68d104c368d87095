// `tessary topics FILE...`: the topics of text files, through the topic engine.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "api/character_set.h"
#include "api/topic_engine.h"
#include "exit_code.h"

struct TopicsRequest {
  std::vector<std::string> files;
  int mode = MODE_TOPICS;              // one of the engine's TopicEngineMode values
  std::optional<std::string> options;  // the engine's option text, as given
  std::optional<CharacterSetCode> characterSet;
};

// Opens one English engine in the mode with the options, hands it every file that can be read
// as one text each (in pieces the engine can take), and prints what it finds for them all, one
// line each,
//
//   kind \t weight \t text
//
// in the engine's order: `topic`, `subtopic` and `sentence` entries of the topic modes (a
// sentence's weight is its score, its text the sentence itself), and `query` entries of the
// query modes. The modes that write their queries through the output callback give one `query`
// line for each line written, with `-` for the weight they do not have. A file that cannot be
// read is named and skipped; the rest go on. Answers kExitError when the engine cannot be opened
// or a file failed, kExitNothingFound when nothing was found, kExitDone otherwise.
ExitCode RunTopics(const TopicsRequest& request, std::ostream& out, std::ostream& errors);
