/*
 * Converts openings to and from text; OpeningFromText accepts exactly 27 characters from '1' to
 * '9', which the classic literal meets, so ClassicOpening dereferences the result without a test.
 */
#include "Opening.h"

namespace orv {

Opening ClassicOpening() {
  static constexpr std::string_view kDigits = "123456789111213141516171819";
  return *OpeningFromText(kDigits);
}

std::string OpeningText(const Opening& opening) { return std::string(opening.begin(), opening.end()); }

std::optional<Opening> OpeningFromText(std::string_view text) {
  Opening opening{};
  if (text.size() != opening.size()) return std::nullopt;
  for (std::size_t i = 0; i < opening.size(); ++i) {
    if (text[i] < '1' || text[i] > '9') return std::nullopt;
    opening[i] = text[i];
  }
  return opening;
}

}  // namespace orv
