#pragma once

#include <QObject>
#include <QString>

#include <cstdlib>

namespace tavrel::test {

/// The child control of parent named name; a missing control ends the test program, since
/// every later step would only fail less clearly.
template<typename T>
T *findControl(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

} // namespace tavrel::test
