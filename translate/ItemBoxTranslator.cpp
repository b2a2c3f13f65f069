/*
 * Runs the shared list engine over item-box text with the item name table.
 */
#include "translate/ItemBoxTranslator.h"

#include "translate/ListTranslation.h"

namespace vt {

void TranslateItemBox(LineList& text, const NameTables& tables, Prompt& prompt) {
  TranslateList(text, {tables.ItemNames, "Index Error - Item_DB", "Unknown Item"}, prompt);
}

}  // namespace vt
