// The class and interface of the component runtime's test server.
#pragma once

#include "platform/unknown.h"

// {5A0C1E20-3F41-4B7D-9C2E-7D1B6A4F0E11}
inline constexpr CLSID CLSID_TestValue = {
    0x5A0C1E20, 0x3F41, 0x4B7D, {0x9C, 0x2E, 0x7D, 0x1B, 0x6A, 0x4F, 0x0E, 0x11}};
// {5A0C1E21-3F41-4B7D-9C2E-7D1B6A4F0E11}
inline constexpr IID IID_ITestValue = {
    0x5A0C1E21, 0x3F41, 0x4B7D, {0x9C, 0x2E, 0x7D, 0x1B, 0x6A, 0x4F, 0x0E, 0x11}};
inline constexpr int kTestValue = 4711;

class ITestValue : public IUnknown {
 public:
  virtual int Value() = 0;  // slot 3

 protected:
  ~ITestValue() = default;
};
