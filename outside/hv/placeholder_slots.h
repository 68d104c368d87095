// The outside library's interfaces with their placeholder slots filled in: they keep the slot
// order and answer E_NOTIMPL. Both the library and its scripted stand-in build on these.
#pragma once

#include "bridges/outside_library.h"

// Pastes the number into the method name: HV_NOT_SERVED(3) defines Reserved3. With override, a
// number that the interface does not declare fails to compile. The closing static_assert takes the
// semicolon written after each use.
#define HV_NOT_SERVED(slot)           \
  HRESULT Reserved##slot() override { \
    return E_NOTIMPL;                 \
  }                                   \
  static_assert(true)

// The numbers left out (4, 5, 45, 48 and 53) have no placeholder here, and the interface's named
// methods are left to the derived class. The order of these lines does not shape the table of
// virtual methods: an override takes the place its interface gave it.
class HVCollectionSlots : public IHVCollection {
 public:
  HV_NOT_SERVED(3);
  HV_NOT_SERVED(6);
  HV_NOT_SERVED(7);
  HV_NOT_SERVED(8);
  HV_NOT_SERVED(9);
  HV_NOT_SERVED(10);
  HV_NOT_SERVED(11);
  HV_NOT_SERVED(12);
  HV_NOT_SERVED(13);
  HV_NOT_SERVED(14);
  HV_NOT_SERVED(15);
  HV_NOT_SERVED(16);
  HV_NOT_SERVED(17);
  HV_NOT_SERVED(18);
  HV_NOT_SERVED(19);
  HV_NOT_SERVED(20);
  HV_NOT_SERVED(21);
  HV_NOT_SERVED(22);
  HV_NOT_SERVED(23);
  HV_NOT_SERVED(24);
  HV_NOT_SERVED(25);
  HV_NOT_SERVED(26);
  HV_NOT_SERVED(27);
  HV_NOT_SERVED(28);
  HV_NOT_SERVED(29);
  HV_NOT_SERVED(30);
  HV_NOT_SERVED(31);
  HV_NOT_SERVED(32);
  HV_NOT_SERVED(33);
  HV_NOT_SERVED(34);
  HV_NOT_SERVED(35);
  HV_NOT_SERVED(36);
  HV_NOT_SERVED(37);
  HV_NOT_SERVED(38);
  HV_NOT_SERVED(39);
  HV_NOT_SERVED(40);
  HV_NOT_SERVED(41);
  HV_NOT_SERVED(42);
  HV_NOT_SERVED(43);
  HV_NOT_SERVED(44);
  HV_NOT_SERVED(46);
  HV_NOT_SERVED(47);
  HV_NOT_SERVED(49);
  HV_NOT_SERVED(50);
  HV_NOT_SERVED(51);
  HV_NOT_SERVED(52);
  HV_NOT_SERVED(54);
  HV_NOT_SERVED(55);

 protected:
  // Protected, so outside code cannot delete an object through a pointer to this class.
  ~HVCollectionSlots() = default;
};

// Fills the unbroken run from 6 to 17; the methods that take texts, languages, collections and
// options are left to HVQuery.
class HVQuerySlots : public IHVQuery {
 public:
  HV_NOT_SERVED(6);
  HV_NOT_SERVED(7);
  HV_NOT_SERVED(8);
  HV_NOT_SERVED(9);
  HV_NOT_SERVED(10);
  HV_NOT_SERVED(11);
  HV_NOT_SERVED(12);
  HV_NOT_SERVED(13);
  HV_NOT_SERVED(14);
  HV_NOT_SERVED(15);
  HV_NOT_SERVED(16);
  HV_NOT_SERVED(17);

 protected:
  ~HVQuerySlots() = default;
};

// The gaps at 15, 19, 23, 25, 35, 37, 39 and 41 are deliberate to keep: adding a number that
// IHVHit does not declare as Reserved breaks the build.
class HVHitSlots : public IHVHit {
 public:
  HV_NOT_SERVED(3);
  HV_NOT_SERVED(4);
  HV_NOT_SERVED(5);
  HV_NOT_SERVED(6);
  HV_NOT_SERVED(7);
  HV_NOT_SERVED(8);
  HV_NOT_SERVED(9);
  HV_NOT_SERVED(10);
  HV_NOT_SERVED(11);
  HV_NOT_SERVED(12);
  HV_NOT_SERVED(13);
  HV_NOT_SERVED(14);
  HV_NOT_SERVED(16);
  HV_NOT_SERVED(17);
  HV_NOT_SERVED(18);
  HV_NOT_SERVED(20);
  HV_NOT_SERVED(21);
  HV_NOT_SERVED(22);
  HV_NOT_SERVED(24);
  HV_NOT_SERVED(26);
  HV_NOT_SERVED(27);
  HV_NOT_SERVED(28);
  HV_NOT_SERVED(29);
  HV_NOT_SERVED(30);
  HV_NOT_SERVED(31);
  HV_NOT_SERVED(32);
  HV_NOT_SERVED(33);
  HV_NOT_SERVED(34);
  HV_NOT_SERVED(36);
  HV_NOT_SERVED(38);
  HV_NOT_SERVED(40);
  HV_NOT_SERVED(42);

 protected:
  ~HVHitSlots() = default;
};

#undef HV_NOT_SERVED
