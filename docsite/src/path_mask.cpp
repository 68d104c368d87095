/*
 * Decides whether a path fits a wildcard mask by rebuilding the path from the mask and comparing
 * the two texts. MatchPathMask splits both, cuts the path's directory down to what the mask speaks
 * of, and has Expand fill each wildcard with the path's own characters. A part that cannot fit
 * ends the match early; the rest is settled by one comparison of the joined parts, ignoring case.
 * PathDepth and LastPathComponents serve the directory step.
 */
#include "path_mask.h"

#include <optional>

#include "path_text.h"

namespace {

struct PathParts {
  std::string drive;      // "C:", or empty
  std::string directory;  // without the drive, with its trailing "\"
  std::string name;       // the file name without its extension
  std::string extension;  // without its dot
  // Tells "page." (a dot with an empty extension) from "page", which the extension text alone
  // cannot do.
  bool hasExtension = false;
};

// "C:": a letter and a colon.
std::string_view DriveOf(std::string_view path) {
  constexpr std::size_t kDriveLength = 2;
  return path.size() >= kDriveLength && path[1] == ':' ? path.substr(0, kDriveLength)
                                                       : std::string_view{};
}

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  parts.drive = DriveOf(path);
  const std::string_view rest = path.substr(parts.drive.size());
  const std::size_t slash = rest.rfind('\\');
  const std::size_t fileStart = slash == std::string_view::npos ? 0 : slash + 1;
  parts.directory = rest.substr(0, fileStart);
  const std::string_view file = rest.substr(fileStart);
  // The dot is looked for behind the last "\", so a dot in a folder name starts no extension; of
  // several dots the last one counts, and "a.b.htm" has the name "a.b".
  const std::size_t dot = file.rfind('.');
  parts.hasExtension = dot != std::string_view::npos;
  parts.name = file.substr(0, parts.hasExtension ? dot : file.size());
  if (parts.hasExtension) parts.extension = file.substr(dot + 1);
  return parts;
}

enum class PartKind { kDrive, kDirectory, kName, kExtension };

// The mask part expanded against the path's part, or nullopt as soon as it cannot match.
std::optional<std::string> Expand(std::string_view mask, std::string_view path, PartKind kind) {
  std::string expansion;
  std::size_t position = 0;
  for (const char c : mask) {
    if (c == '?') {
      if (position >= path.size()) return std::nullopt;
      expansion += path[position++];
    } else if (c == '*' && kind != PartKind::kDirectory) {
      // In an extension, literals may already have moved the position past the end of the path's
      // part; substr would throw there without the limit.
      expansion += path.substr(std::min(position, path.size()));
      break;
    } else if (c == '*') {
      // Stops before the next "\", so that the mask's own "\" has to meet it: "*\" expands against
      // "SUB\" to "SUB", then "SUB\".
      const std::size_t end = std::min(path.find('\\', position), path.size());
      if (position < end) expansion += path.substr(position, end - position);
      position = std::max(position, end);
    } else {
      expansion += c;
      ++position;
    }
    // An extension is not checked along the way; a difference there shows in the final comparison
    // of MatchPathMask.
    if (kind != PartKind::kExtension &&
        !SameTextIgnoringCase(expansion, path.substr(0, std::min(expansion.size(), path.size())))) {
      return std::nullopt;
    }
    if (kind != PartKind::kExtension && expansion.size() > path.size()) return std::nullopt;
  }
  return expansion;
}

// The cast keeps bytes from 0x80 up from turning negative where char is signed, which would trim
// them as controls. The result is a view into the caller's text.
std::string_view TrimmedOfControls(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// The path's directory as the mask's directory compares it, or nullopt when the depths differ.
std::optional<std::string> ComparableDirectory(const PathParts& path, const PathParts& mask) {
  // Dropping the path's directory here is what lets a bare file mask match in any folder.
  if (mask.directory.empty()) return std::string();
  std::string directory = path.directory;
  const bool relative =
      mask.directory.front() != '\\' || (mask.directory.size() > 1 && mask.directory[1] == ':');
  // For the mask directory "SUB\" the depth is 1, and "\docs\SUB\" is cut to "SUB\". A path with
  // too few folders keeps its smaller depth and is refused by the next check.
  if (relative) directory = LastPathComponents(directory, PathDepth(mask.directory));
  if (PathDepth(directory) != PathDepth(mask.directory)) return std::nullopt;
  return directory;
}

}  // namespace

std::size_t PathDepth(std::string_view path) {
  if (path.empty()) return 0;
  std::string_view rest = path.substr(DriveOf(path).size());
  if (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
  std::size_t depth = 0;
  for (const char c : rest) depth += c == '\\' ? 1 : 0;
  // "C:\docs\sub\" counts 2 by its separators; "docs\x" has one separator and gets its second
  // count here.
  if (path.back() != '\\') ++depth;
  return depth;
}

std::string LastPathComponents(std::string_view path, std::size_t count) {
  const std::string drive(DriveOf(path));
  std::string rest = EnsureTrailing(std::string(path.substr(drive.size())));
  // Behind the trailing "\", each further "\" from the end opens one more folder.
  std::size_t start = rest.size() - 1;
  for (std::size_t folders = 0; folders < count && start > 0; ++folders) {
    const std::size_t previous = rest.rfind('\\', start - 1);
    start = previous == std::string::npos ? 0 : previous;
    if (previous == std::string::npos) break;
  }
  std::string last = rest.substr(start);
  if (!last.empty() && last.front() == '\\') last.erase(0, 1);
  return last;
}

bool MatchPathMask(std::string_view path, std::string_view mask) {
  const PathParts maskParts = SplitPath(mask);
  PathParts pathParts = SplitPath(path);
  if (maskParts.drive.empty()) pathParts.drive.clear();
  const std::optional<std::string> directory = ComparableDirectory(pathParts, maskParts);
  if (!directory) return false;
  pathParts.directory = *directory;

  const auto drive = Expand(maskParts.drive, pathParts.drive, PartKind::kDrive);
  const auto folder = Expand(maskParts.directory, pathParts.directory, PartKind::kDirectory);
  const auto name = Expand(maskParts.name, pathParts.name, PartKind::kName);
  const auto extension = Expand(maskParts.extension, pathParts.extension, PartKind::kExtension);
  if (!drive || !folder || !name || !extension) return false;

  std::string expanded = *drive + *folder + *name;
  // No dot is added for an empty expansion, so "*.*" also matches "README", which has no
  // extension.
  if (!extension->empty()) expanded += "." + *extension;
  std::string joined = pathParts.drive + pathParts.directory + pathParts.name;
  if (pathParts.hasExtension) joined += "." + pathParts.extension;
  return SameTextIgnoringCase(expanded, TrimmedOfControls(joined));
}

bool MatchAnyPattern(std::string_view path, const std::vector<std::string>& masks) {
  for (const std::string& mask : masks) {
    if (MatchPathMask(path, mask)) return true;
  }
  return false;
}
