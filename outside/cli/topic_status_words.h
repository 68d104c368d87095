// The topic engine's status codes in words, for the messages the command line prints.
#pragma once

#include <string>
#include <string_view>

// A few words for a status code ("the rule file is missing"), or "failed" for a code without
// its own words.
std::string_view TopicStatusWords(int status);

// "tessary: cannot WHAT: <words> (topic engine code 18)", without a line end.
std::string TopicStatusMessage(std::string_view what, int status);
