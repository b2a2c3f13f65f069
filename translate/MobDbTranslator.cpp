#include "translate/DatabaseTranslation.h"
#include "translate/Translators.h"

namespace vt {

void TranslateMobDb(LineList& text, const NameTables& tables, Prompt& prompt, Log& log) {
  TranslateDatabase(text, {tables.MobNames, "Index Error - MOB_DB", /*stopAtBadId=*/true}, prompt, log);
}

}  // namespace vt
