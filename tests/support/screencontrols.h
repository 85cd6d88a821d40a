#pragma once

#include "support/findcontrol.h"

#include <QLatin1String>
#include <QList>
#include <QObject>
#include <QString>

class QLineEdit;

namespace tavrel::test {

/// A screen test's driver of its screen's controls: get<T>("Name") finds the control by
/// objectName in the screen the test has open now (controlsOwner()). A missing control ends
/// the test program, as findControl does.
class ScreenControls {
public:
    virtual ~ScreenControls() = default;

    template<typename T = QLineEdit>
    T *get(const QString &name) const
    {
        return findControl<T>(controlsOwner(), name);
    }
    template<typename T = QLineEdit>
    T *get(const char *name) const
    {
        return get<T>(QLatin1String(name));
    }

protected:
    /// The screen or dialog whose controls get() finds.
    virtual const QObject *controlsOwner() const = 0;
};

} // namespace tavrel::test
