#include "translate/DatabaseTranslation.h"
#include "translate/Translators.h"

namespace vt {

void TranslateItemDb(LineList& text, const NameTables& tables, Prompt& prompt, Log& log) {
  TranslateDatabase(text, {tables.ItemNames, "Index Error - Item_DB", /*stopAtBadId=*/false}, prompt, log);
}

}  // namespace vt
