#pragma once

#include "core/app/currentselection.h"

namespace tavrel {

class MessageService;
class Clock;
class InterfaceUnit;

/// Program-wide state and the services every part of the program reaches through: the
/// current selection and flags, the message/dialog service, the clock and the interface unit.
/// One lives as long as the program; tests make their own with fakes.
class AppContext {
public:
    AppContext(MessageService &messages, Clock &clock, InterfaceUnit &unit)
        : m_messages(&messages), m_clock(&clock), m_unit(&unit)
    {
    }

    MessageService &messages() const { return *m_messages; }
    Clock &clock() const { return *m_clock; }
    InterfaceUnit &unit() const { return *m_unit; }
    /// Replaces the unit, e.g. after the configuration chose another back-end.
    void setUnit(InterfaceUnit &unit) { m_unit = &unit; }

    CurrentSelection selection;
    /// 0 or 2: 2 once the technician confirmed the model for this run.
    int ModelConfirmed = 0;
    /// While true the page transfers retry failed reads.
    bool ReadRetry = false;

private:
    MessageService *m_messages;
    Clock *m_clock;
    InterfaceUnit *m_unit;
};

} // namespace tavrel
