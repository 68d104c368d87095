// Case of 16-bit characters whose high byte is a character-set number: plain ASCII in set 0,
// and in sets 1 to 15 pairs of codes (an even capital, the odd small letter after it) within
// a range of each set. Codes from 0x1000 on have no case.
#pragma once

char16_t CharToLower16(char16_t character);
char16_t CharToUpper16(char16_t character);
bool CharIsUpper16(char16_t character);
