// The tests' own registry file, so that the component runtime finds exactly the modules a test
// registers: typesniff, itembag and the word-stream stand-ins.
#pragma once

// Registers the module (a file name beside the platform library); aborts the test on failure.
void RegisterModule(const char* module);
void UnregisterModule(const char* module);

inline constexpr const char* kDetectModule = "typesniff.dll";
inline constexpr const char* kDataItemModule = "itembag.dll";
inline constexpr const char* kPlainStandIn = "item_fake_textpump.dll";
inline constexpr const char* kLinguisticStandIn = "item_fake_lingpump.dll";
