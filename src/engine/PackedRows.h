#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Board rows in their packed form, as a saved game holds them: the nine cells of
// a row followed by one separator byte, ten bytes a row.
namespace orv::packedrows {

inline constexpr std::size_t kRowCells = 9;
inline constexpr std::size_t kPitch = 10;

// Packs `rows` rows of `cells` (nine bytes a row, 0 for an empty cell) into `out`:
// each 0 becomes `emptyByte` and each row ends with `separator`.
void Pack(const unsigned char* cells, std::size_t rows, unsigned char* out, unsigned char emptyByte,
          unsigned char separator);

// The reverse, for as long as the rows are regular: a row's tenth byte is
// `separator`, and none of its cells is 0, `separator` or `stop`. Each `emptyByte`
// becomes 0. Returns how many rows were unpacked; nothing is written for the rest.
std::size_t Unpack(const unsigned char* packed, std::size_t rows, unsigned char* cells, unsigned char emptyByte,
                   unsigned char separator, unsigned char stop);

// One way of doing both, for tests and benchmarks to hold against each other.
struct Form {
  const char* name;
  void (*pack)(const unsigned char* cells, std::size_t rows, unsigned char* out, unsigned char emptyByte,
               unsigned char separator);
  std::size_t (*unpack)(const unsigned char* packed, std::size_t rows, unsigned char* cells, unsigned char emptyByte,
                        unsigned char separator, unsigned char stop);
};

// The forms this processor runs, the one Pack and Unpack use first.
std::vector<Form> AvailableForms();

// Makes Pack and Unpack use the named form from now on, so a benchmark can time a
// whole load in each; false, changing nothing, when this processor has no such form.
bool ForceForm(std::string_view name);

}  // namespace orv::packedrows
