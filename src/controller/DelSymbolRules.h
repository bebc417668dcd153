#pragma once

#include <string>

#include "CellText.h"

namespace orv {

// What the removal symbol's box makes of the text in it (UTF-8), against the
// symbol in force.
struct TypedDelSymbol {
  enum class Verdict {
    Unchanged,  // the box shows the symbol in force
    Refused,    // the box goes back to the symbol in force, with `refusal` told
    Changed,    // `symbol` is the new removal symbol
  };
  Verdict verdict = Verdict::Unchanged;
  const char* refusal = nullptr;
  unsigned char symbol = 0;
};

TypedDelSymbol JudgeTypedDelSymbol(const std::string& typed, const std::string& current);

// A symbol from the settings store: its first character, or "X" when it is one
// that no saved game could carry (the box refuses those).
CellText StoredDelSymbol(const std::string& stored);

}  // namespace orv
