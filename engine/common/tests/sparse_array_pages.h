// Counts the sparse arrays' page allocations and frees, and makes allocations fail on demand.
// The test program's calls to the page seam are routed through wrappers at link time.
#pragma once

#include <cstddef>
#include <vector>

// Counts from zero while an instance lives.
class PageCounter {
 public:
  PageCounter();
  ~PageCounter();
  PageCounter(const PageCounter&) = delete;
  PageCounter& operator=(const PageCounter&) = delete;

  int allocated() const;
  int freed() const;
  // The sizes of the pages made, in order.
  const std::vector<std::size_t>& sizes() const;
};

// The first `successes` page allocations still succeed while an instance lives; every later
// one fails.
class PageFailure {
 public:
  explicit PageFailure(int successes = 0);
  ~PageFailure();
  PageFailure(const PageFailure&) = delete;
  PageFailure& operator=(const PageFailure&) = delete;
};
