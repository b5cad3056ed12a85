#pragma once
#include <string>
#include <vector>
namespace Bitprobe {
// The program's help text in the about box, one string per line.
const std::vector<std::string>& HelpText();
}  // namespace Bitprobe
