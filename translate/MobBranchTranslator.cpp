/*
 * Runs the shared list engine over monster-branch lists with the monster name table.
 */
#include "translate/MobBranchTranslator.h"

#include "translate/ListTranslation.h"

namespace vt {

void TranslateMobBranch(LineList& text, const NameTables& tables, Prompt& prompt) {
  TranslateList(text, {tables.MobNames, "Index Error - Mob_Branch", "Unknown Mob"}, prompt);
}

}  // namespace vt
