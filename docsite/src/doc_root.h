// The document root: a folder on disk and the URL a browser reaches it by, read from docsite.ini
// beside the module, and the mappings between the two.
//
//   [COLLECTION]
//   BasePath=/srv/docs      the folder; empty or missing: the temporary folder
//   BaseURL=http://host/    its URL; read only when BasePath is given
//
// Both are kept with "/" separators and a trailing "/".
#pragma once

#include <string>

struct DocRoot {
  std::string path;
  std::string url;
};

// Reads the configuration file and makes the root's folder (with its parents) when missing.
DocRoot LoadDocRoot(const std::string& configFile);

// url's part behind the root URL, within the root folder; empty when url lies outside the root
// or steps out of it with "..".
std::string MapURLToPath(const DocRoot& root, const std::string& url);
// The same the other way.
std::string MapPathToURL(const DocRoot& root, const std::string& path);
// The folder + "P" + the number with at least four digits + ".HTM".
std::string MakePrintFileName(const DocRoot& root, int number);
// The mask of the print pages that deleteTempFiles removes for a number: "P????" + number + ".HTM".
std::string PrintFileMask(int number);
// A file URL for a folder, with the bytes that a URL cannot hold as they are escaped.
std::string FileURLOf(const std::string& folder);
