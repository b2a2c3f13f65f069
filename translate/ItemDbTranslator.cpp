/*
 * Runs the shared database engine over item databases with the item name table.
 */
#include "translate/ItemDbTranslator.h"

#include "translate/DatabaseTranslation.h"

namespace vt {

void TranslateItemDb(LineList& text, const NameTables& tables, Prompt& prompt, Log& log) {
  // Bad IDs are shown, and translation goes on past them.
  TranslateDatabase(text, {tables.ItemNames, "Index Error - Item_DB", /*stopAtBadId=*/false}, prompt, log);
}

}  // namespace vt
