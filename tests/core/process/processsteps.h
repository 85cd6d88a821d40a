/*
 * Builds ProcessStep values as the button setup stores them, one helper per step kind, for the run
 * tests to put together into a button. Page, Time and Data mean different things per kind: a write
 * or judge keeps its page, address and byte; a command keeps "N", its hold seconds and its code; a
 * wait keeps "T" with seconds, or "K" with a prompt. button() numbers the steps 1..n in order, so
 * No and NextStep refer to places.
 */
#pragma once

#include "core/process/processstep.h"

#include <QList>

#include <initializer_list>

namespace tavrel::test {

/// Steps of a button as the button setup stores them.
inline ProcessStep commandStep(const char *mode, const char *code, const char *seconds)
{
    ProcessStep s;
    s.Mode = QString::fromLatin1(mode);
    s.ModeNo = 0;
    s.Action = QStringLiteral("%1 %2").arg(s.Mode, QLatin1String(code));
    s.Page = QStringLiteral("N");
    s.Time = QString::fromLatin1(seconds);
    s.Data = QString::fromLatin1(code);
    return s;
}

inline ProcessStep writeStep(const char *page, const char *address, const char *data)
{
    ProcessStep s;
    s.Mode = QStringLiteral("Write");
    s.Action = QStringLiteral("Write %1:%2 = %3").arg(QLatin1String(page), QLatin1String(address),
                                                      QLatin1String(data));
    s.Page = QString::fromLatin1(page);
    s.Time = QString::fromLatin1(address);
    s.Data = QString::fromLatin1(data);
    return s;
}

inline ProcessStep judgeStep(const char *page, const char *address, const char *expected,
                             int nextStep = 0)
{
    // A judge reuses the write's page, address and data, the data as the expected byte.
    ProcessStep s = writeStep(page, address, expected);
    s.Mode = QStringLiteral("Judge");
    s.ModeNo = 1;
    s.Action = QStringLiteral("Judge %1:%2 = %3").arg(QLatin1String(page),
                                                      QLatin1String(address),
                                                      QLatin1String(expected));
    s.NextStep = nextStep;
    return s;
}

inline ProcessStep waitStep(const char *seconds)
{
    ProcessStep s;
    s.Mode = QStringLiteral("Wait");
    s.ModeNo = 2;
    s.Action = QStringLiteral("Wait %1 s").arg(QLatin1String(seconds));
    s.Page = QStringLiteral("T");
    s.Time = QString::fromLatin1(seconds);
    s.Data = QStringLiteral("0");
    return s;
}

inline ProcessStep keyStep(const char *prompt)
{
    ProcessStep s;
    s.Mode = QStringLiteral("Wait");
    s.ModeNo = 2;
    s.Action = QString::fromUtf8(prompt);
    s.Page = QStringLiteral("K");
    s.Data = QStringLiteral("-");
    return s;
}

/// The steps numbered 1..n of button 1.
inline QList<ProcessStep> button(std::initializer_list<ProcessStep> steps)
{
    QList<ProcessStep> list;
    // Each step is a copy, so stamping No, button and title leaves the caller's steps untouched.
    for (ProcessStep s : steps) {
        s.No = int(list.size()) + 1;
        s.ButtonNo = 1;
        s.ButtonTitle = QStringLiteral("Test button");
        list.append(s);
    }
    return list;
}

/// Write-enable on (0:F0 = 5A, 0:F1 = A5) and off again.
inline ProcessStep enableF0(bool on) { return writeStep("0", "F0", on ? "5A" : "00"); }
inline ProcessStep enableF1(bool on) { return writeStep("0", "F1", on ? "A5" : "00"); }

} // namespace tavrel::test
