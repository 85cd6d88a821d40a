#pragma once

#include <array>
#include <cstdint>

namespace tavrel {

/// The nine calculation memories M1..M9 of one run (index 0 is M1); a run starts them at 0.
using CalcMemory = std::array<std::int32_t, 9>;

} // namespace tavrel
