/*
 * Runs the shared database engine over monster databases with monster names.
 */
#include "translate/MobDbTranslator.h"

#include "translate/DatabaseTranslation.h"

namespace vt {

void TranslateMobDb(LineList& text, const NameTables& tables, Prompt& prompt, Log& log) {
  // The first bad ID ends the run.
  TranslateDatabase(text, {tables.MobNames, "Index Error - MOB_DB", /*stopAtBadId=*/true}, prompt, log);
}

}  // namespace vt
