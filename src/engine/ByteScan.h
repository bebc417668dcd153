#pragma once

#include <cstddef>
#include <vector>

namespace orv::bytescan {

// Scans over a board's raw bytes. A byte is "kept" when it is neither 0 (an
// empty cell) nor `symbol` (a removed cell); pass symbol 0 when there is none.

std::size_t CountKept(const unsigned char* p, std::size_t n, unsigned char symbol);
bool AnyKept(const unsigned char* p, std::size_t n, unsigned char symbol);

// Copies the kept bytes of src[0, n) to dst in order; `kept` is their count
// (CountKept) and dst, not overlapping src, has room for exactly that many.
void CompactKept(const unsigned char* src, std::size_t n, unsigned char* dst, unsigned char symbol,
                 std::size_t kept);

// Every byte `from` of p[0, n) becomes `to`; the others stay.
void Replace(unsigned char* p, std::size_t n, unsigned char from, unsigned char to);

// One way of doing every scan, for tests and benchmarks to hold against each other.
struct Form {
  const char* name;
  std::size_t (*countKept)(const unsigned char* p, std::size_t n, unsigned char symbol);
  bool (*anyKept)(const unsigned char* p, std::size_t n, unsigned char symbol);
  void (*compactKept)(const unsigned char* src, std::size_t n, unsigned char* dst, unsigned char symbol,
                      std::size_t kept);
  void (*replace)(unsigned char* p, std::size_t n, unsigned char from, unsigned char to);
};

// The forms this processor runs, the one the functions above use first.
std::vector<Form> AvailableForms();

}  // namespace orv::bytescan
