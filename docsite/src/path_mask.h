// Path masks: whether a path matches a mask such as "P????12.HTM", "SUB\*.HTM" or "*.*".
//
// Both are split into drive, directory, name and extension, and the mask is expanded against
// the path part by part: "?" takes one character, "*" the rest of a drive, name or extension
// part (what follows it in that part has no effect) or, in the directory, one folder name. A
// mask without drive and directory matches by file name in any directory; a relative mask
// directory matches the path's last folders. Letter case is ignored. Separators are "\".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

bool MatchPathMask(std::string_view path, std::string_view mask);
// Whether the path matches one of the masks; an empty list matches nothing.
bool MatchAnyPattern(std::string_view path, const std::vector<std::string>& masks);

// The folders of a path, not counting a "\" right behind its drive; a path that does not end
// in "\" counts its last part too. 0 for an empty text.
std::size_t PathDepth(std::string_view path);
// The last `count` folders of a directory path, with a trailing "\" and no leading one.
std::string LastPathComponents(std::string_view path, std::size_t count);
