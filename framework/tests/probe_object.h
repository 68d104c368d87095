// A small component class for the framework's tests: two interfaces, and
// hooks that record its destruction.
#pragma once

#include "framework/com_class.h"

// {6A1F0E01-5B2C-4D3E-9F40-7A8B9C0D1E21}
inline constexpr IID IID_IProbe = {
    0x6A1F0E01, 0x5B2C, 0x4D3E, {0x9F, 0x40, 0x7A, 0x8B, 0x9C, 0x0D, 0x1E, 0x21}};
// {6A1F0E02-5B2C-4D3E-9F40-7A8B9C0D1E21}
inline constexpr IID IID_IProbeSide = {
    0x6A1F0E02, 0x5B2C, 0x4D3E, {0x9F, 0x40, 0x7A, 0x8B, 0x9C, 0x0D, 0x1E, 0x21}};
// {6A1F0E03-5B2C-4D3E-9F40-7A8B9C0D1E21}: answered by no class.
inline constexpr IID IID_INobody = {
    0x6A1F0E03, 0x5B2C, 0x4D3E, {0x9F, 0x40, 0x7A, 0x8B, 0x9C, 0x0D, 0x1E, 0x21}};

class IProbe : public IUnknown {
 public:
  virtual int Kind() = 0;  // slot 3

 protected:
  ~IProbe() = default;
};

class IProbeSide : public IUnknown {
 public:
  virtual int Side() = 0;  // slot 3

 protected:
  ~IProbeSide() = default;
};

// What the tests watch: destructions, and whether the destructor should take
// and drop a reference of its own, as one that passes the object to a
// function holding it for a while does.
struct ProbeWatch {
  int destroyed = 0;
  bool touchInDestructor = false;
};
inline ProbeWatch probeWatch;

inline constexpr int kProbeKind = 7;
inline constexpr int kProbeSide = 11;

class Probe final
    : public ComClass<Probe, Exposes<IProbe, IID_IProbe>, Exposes<IProbeSide, IID_IProbeSide>> {
 public:
  explicit Probe(IUnknown* outer) : ComClass(outer) {}
  ~Probe() {
    ++probeWatch.destroyed;
    if (probeWatch.touchInDestructor) {
      AddRef();
      Release();
    }
  }

  int Kind() override { return kProbeKind; }
  int Side() override { return kProbeSide; }
};
