// Makes the platform's GlobalAlloc fail after a number of successes, for as long as the object
// lives. The test executable is linked with GlobalAlloc wrapped.
#pragma once

class AllocationFailure {
 public:
  explicit AllocationFailure(int successes);
  ~AllocationFailure();
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;
};
