#pragma once
// Translating the newer database forms in place: the Name value of each entry
// of a YAML or libconfig database, and no other byte.
#include "dict/DatabaseEntries.h"
#include "text/WholeText.h"
#include "translate/DatabaseTranslation.h"

namespace vt {

// The whole text is parsed before anything is rewritten: an entry's name may
// come before its Id. A file that does not parse throws CommandError and
// changes nothing; a Name written over several lines is left as it is, with
// a problem in the log.
void TranslateEntryNames(WholeText& text, DatabaseForm form, const DatabaseRules& rules, Prompt& prompt, Log& log);

}  // namespace vt
