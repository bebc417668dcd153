/*
 * Decides which character may be the removal symbol, both for text typed in the box and for a
 * stored setting. Typed text that is refused brings a message for the player, while an unusable
 * stored symbol is silently replaced by the design's default.
 */
#include "DelSymbolRules.h"

#include "Cp1251.h"
#include "Design.h"
#include "OrvFile.h"

namespace orv {

namespace {

constexpr const char* kSymbolIsDigit = "Удаляемый символ не должен быть числом от 1 до 9";
constexpr const char* kSymbolIsBlank =
    "Удаляемый символ не должен быть пробелом или пустотой. Воспользуйтесь выделением для изменения этого "
    "символа. Для ввода символа пробел, введите _ и измените масштаб.";
constexpr const char* kSymbolIsMarker =
    "Этот символ служит разметкой в файле сохранения и не может быть символом удаления.";
constexpr const char* kSymbolNotInCodePage =
    "Этот символ нельзя записать в файл сохранения игры. Выберите другой символ удаления.";

TypedDelSymbol Refused(const char* message) { return {TypedDelSymbol::Verdict::Refused, message, 0}; }

}  // namespace

TypedDelSymbol JudgeTypedDelSymbol(const std::string& typed, const std::string& current) {
  if (typed.size() == 1 && orvfile::IsDigit(static_cast<unsigned char>(typed[0]))) return Refused(kSymbolIsDigit);
  if (typed.empty() || typed == " ") return Refused(kSymbolIsBlank);
  // Tested after the blank check, so empty text is refused even when no symbol is in force, and
  // before the conversion, so the symbol in force is not judged again by the file's rules.
  if (typed == current) return {};
  const auto encoded = Utf8ToCp1251(typed);
  if (!encoded || encoded->empty()) return Refused(kSymbolNotInCodePage);
  // From here only the first character counts: "Xy" is judged as X.
  const auto symbol = static_cast<unsigned char>(encoded->front());
  switch (orvfile::FaultOf(symbol)) {
    case orvfile::SymbolFault::None: return {TypedDelSymbol::Verdict::Changed, nullptr, symbol};
    case orvfile::SymbolFault::Digit: return Refused(kSymbolIsDigit);
    case orvfile::SymbolFault::Marker: return Refused(kSymbolIsMarker);
    case orvfile::SymbolFault::LineBreak: return Refused(kSymbolNotInCodePage);
  }
  return Refused(kSymbolNotInCodePage);
}

CellText StoredDelSymbol(const std::string& stored) {
  const CellText symbol = FirstCharOf(stored);
  // When there is no first character, the empty result is returned as it is; the default replaces
  // only a symbol that is present and unusable.
  if (symbol && orvfile::FaultOf(*symbol) != orvfile::SymbolFault::None) return design::kDelSymbol;
  return symbol;
}

}  // namespace orv
