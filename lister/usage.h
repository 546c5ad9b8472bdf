#pragma once
// The texts of `belkun --help` and `belkun --version`, for the operator at a terminal; their
// lines end in a line feed alone.
#include <string_view>

namespace belkun {

extern const std::string_view usageText;
extern const std::string_view versionText;

}  // namespace belkun
