// The 8-bit texts that the convention probe hands to the VM, by number.
#pragma once

// 0 plain ASCII, 1 null, 2 Latin-1 (not UTF-8), 3 UTF-8.
const char* ProbeText(int which);
