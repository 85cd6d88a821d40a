#pragma once

#include <QString>

namespace tavrel {

/// The program's own version: major 3, minor 1, revision 1.
inline constexpr int kVersionMajor = 3;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionRevision = 1;

/// The number a stored data version is compared with: major.minor.
inline constexpr double kVersionNumber = 3.1;
static_assert(kVersionNumber == kVersionMajor + kVersionMinor / 10.0);

/// The version as shown: major, a point, then minor and revision with nothing between ("3.11").
inline QString displayVersion()
{
    return QString::number(kVersionMajor) + QLatin1Char('.') + QString::number(kVersionMinor)
           + QString::number(kVersionRevision);
}

/// The version line Language.dat holds for this program ("Version=3.1").
inline QString programVersionLine()
{
    return QStringLiteral("Version=") + QString::number(kVersionMajor) + QLatin1Char('.')
           + QString::number(kVersionMinor);
}

/// The main window caption ("Tavrel 3.11 01/03").
inline QString programCaption()
{
    return QStringLiteral("Tavrel ") + displayVersion() + QStringLiteral(" 01/03");
}

} // namespace tavrel
