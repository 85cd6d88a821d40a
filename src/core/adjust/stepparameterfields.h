#pragma once

#include <QString>

namespace tavrel {

/// The four fields of a sequence step that the step parameter box reads and writes: the
/// sequence editor hands them over and stores what comes back.
struct StepParameterFields {
    QString Addr;
    QString Data;
    QString Mask;
    QString Comment;

    bool operator==(const StepParameterFields &) const = default;
};

} // namespace tavrel
