// Makes global-memory allocations fail while an instance lives, for the out-of-memory paths.
// The test program's calls to GlobalAlloc are routed through a wrapper at link time.
#pragma once

class AllocationFailure {
 public:
  // The first `successes` allocations still succeed; every later one fails.
  explicit AllocationFailure(int successes = 0);
  ~AllocationFailure();
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;
};
