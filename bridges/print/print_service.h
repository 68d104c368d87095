// Temporary print pages in the document root, the same for both flavours: one print file is
// current at a time, for the whole process, and docsite names, maps and deletes the pages.
#pragma once

#include <cstddef>
#include <string>

// The results of nativeCreateFile and nativeWrite.
inline constexpr int kPrintDone = 0;
inline constexpr int kPrintNoFile = 1;
inline constexpr int kPrintShortWrite = 2;

// Binds docsite and its four exports; false when any is missing, and the bridge library then
// refuses to load.
bool AttachDocsite();
void DetachDocsite();

// Makes the page of a number the current print file, closing the one before.
int CreatePrintFile(int number);
// Writes the first `length` of the `available` bytes of a Java byte array.
int WritePrintFile(const unsigned char* bytes, std::size_t available, int length);
// The URL of the current print file, which is closed then.
std::string TakePrintFileURL();
// With a URL, deletes the page it names; with null, every page of the number.
void DeletePrintFiles(const char* url, int number);
