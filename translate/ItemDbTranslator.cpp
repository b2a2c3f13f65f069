#include "translate/DatabaseTranslation.h"
#include "translate/Translators.h"

namespace vt {

void TranslateItemDb(LineList& text, const NameTables& tables, Prompt& prompt) {
  TranslateDatabase(text, {tables.ItemNames, "Index Error - Item_DB", /*stopAtBadId=*/false}, prompt);
}

}  // namespace vt
