/*
 * Looks up the script constant for a job number in a fixed 46-entry table indexed by that number.
 * Also tests whether a text can stand as a script identifier. JobNameFor returns an empty view for
 * any number outside 0 to 45, so callers can tell a missing name from a real one.
 */
#include "dict/JobNames.h"

#include <algorithm>

#include "text/TextOps.h"

namespace vt {

const std::array<std::string_view, kJobCount> JobNames = {
    "Job_Novice",          "Job_Swordman",       "Job_Mage",          "Job_Archer",
    "Job_Acolyte",         "Job_Merchant",       "Job_Thief",         "Job_Knight",
    "Job_Priest",          "Job_Wizard",         "Job_Blacksmith",    "Job_Hunter",
    "Job_Assassin",        "Job_Knight2",        "Job_Crusader",      "Job_Monk",
    "Job_Sage",            "Job_Rogue",          "Job_Alchem",        "Job_Bard",
    "Job_Dancer",          "Job_Crusader2",      "Wedding Class? WTF?!", "Job_SuperNovice",
    "Job_Novice_High",     "Job_Swordman_High",  "Job_Mage_High",     "Job_Archer_High",
    "Job_Acolyte_High",    "Job_Merchant_High",  "Job_Thief_High",    "Job_Lord_Knight",
    "Job_High_Priest",     "Job_High_Wizard",    "Job_Whitesmith",    "Job_Sniper",
    "Job_Assassin_Cross",  "Job_Lord_Knight2",   "Job_Paladin",       "Job_Champion",
    "Job_Professor",       "Job_Stalker",        "Job_Creator",       "Job_Clown",
    "Job_Gypsy",           "Job_Paladin2",
};

std::string_view JobNameFor(int job) {
  // The range check comes before the cast, because a negative int cast to size_t would become a
  // huge index.
  if (job < 0 || job >= kJobCount) return {};
  return JobNames[static_cast<size_t>(job)];
}

bool IsIdentifier(std::string_view text) {
  // A leading digit has to be refused here, because the all_of test below judges each byte on its
  // own, whatever its position.
  if (text.empty() || (text.front() >= '0' && text.front() <= '9')) return false;
  return std::all_of(text.begin(), text.end(), IsWordCharacter);
}

}  // namespace vt
