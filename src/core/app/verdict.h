#pragma once

#include <QString>

namespace tavrel {

/// How a step or a run was judged, in rising order: a run's verdict is the largest of its
/// steps'. Error ranks above Stopped: when a unit error and a stop meet in one run, the error
/// is what the technician must look at, the stop only says the run is incomplete.
enum class Verdict { NotSet = 0, Ok = 1, Ng = 2, Stopped = 3, Error = 4 };

/// The larger of two verdicts.
constexpr Verdict combineVerdicts(Verdict a, Verdict b)
{
    return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

/// "NotSet", "OK", "NG", "Stopped", "Error": the texts of the report files.
QString verdictText(Verdict verdict);

} // namespace tavrel
