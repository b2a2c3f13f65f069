#include "translate/ListTranslation.h"
#include "translate/Translators.h"

namespace vt {

void TranslateItemBox(LineList& text, const NameTables& tables, Prompt& prompt) {
  TranslateList(text, {tables.ItemNames, "Index Error - Item_DB", "Unknown Item"}, prompt);
}

}  // namespace vt
