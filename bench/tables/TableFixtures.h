#pragma once
// Six content tables of the shipped size, made from a fixed seed so every run measures the
// same bytes: 2000 levels (4 rows of up to 12), 400 special levels (5-8 rows), 366 daily
// boards, 40 skins, 4 boxes and 6 activity rewards.

#include <map>
#include <string>

namespace Vesmora::Bench {

std::map<std::string, std::string> MakeTables(unsigned seed);

}  // namespace Vesmora::Bench
