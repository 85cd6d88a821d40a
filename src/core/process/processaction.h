#pragma once

#include "core/app/result.h"

#include <QString>

namespace tavrel {

struct ProcessStep;

/// One step of a button's process read for running: its kind (from ModeNo and Page) and its
/// values as numbers. Steps are read strictly, so a step is sent as stored or not at all.
struct ProcessAction {
    enum class Kind { Command, Write, Judge, WaitTime, WaitKey };

    /// Command groups: a camera command ("Cam") or any other (a VCR command).
    static constexpr int VcrGroup = 24;
    static constexpr int CameraGroup = 40;
    static constexpr int MaxSeconds = 9999;

    Kind kind = Kind::WaitTime;
    int group = 0;   ///< command: VcrGroup or CameraGroup
    int code = 0;    ///< command: its code
    int seconds = 0; ///< command: seconds to hold it; wait for time: seconds to wait
    int page = 0;    ///< write and judge: camcorder page 0..F
    int address = 0; ///< write and judge: 00..FF
    int data = 0;    ///< write: the byte written; judge: the byte expected

    /// Reads a step: a page of one hex digit, an address, data or code of two, seconds as
    /// 0..9999 (empty is 0). A step that does not read so, or whose ModeNo is none of 0, 1
    /// and 2, is ErrorKind::Refused with the field and its text named.
    static Result<ProcessAction> parse(const ProcessStep &step);

    /// "Command", "Write", "Judge", "Wait", "Key": the kinds as the run report names them.
    static QString kindText(Kind kind);
};

} // namespace tavrel
