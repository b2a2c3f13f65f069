#pragma once
// Job class constants by job number, for "jobchange" in scripts.
#include <array>
#include <string_view>

namespace vt {

inline constexpr int kJobCount = 46;  // job numbers 0 to 45

extern const std::array<std::string_view, kJobCount> JobNames;

// The constant of a job number, or nothing for a number outside the table.
std::string_view JobNameFor(int job);

// Whether a text can stand in script code as a constant (letters, digits and
// "_", not starting with a digit). Entry 22 cannot.
bool IsIdentifier(std::string_view text);

}  // namespace vt
