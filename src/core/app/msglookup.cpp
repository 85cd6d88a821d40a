#include "core/app/msglookup.h"

#include "core/app/texttable.h"

#include <algorithm>
#include <initializer_list>

namespace tavrel {

namespace {

bool listed(int n, std::initializer_list<int> ns)
{
    return std::find(ns.begin(), ns.end(), n) != ns.end();
}

/// The text of japaneseBase + n - 1 in the language when n is listed, else empty.
QString groupText(int language, int japaneseBase, int n, bool isListed)
{
    return isListed ? text(language, japaneseBase, n - 1) : QString();
}

} // namespace

QString MsgConfirm(int language, int n)
{
    return groupText(language, 1300, n, n >= 1 && n <= 4);
}

QString MsgSettingFile(int language, int n)
{
    return groupText(language, 1530, n, (n >= 1 && n <= 3) || (n >= 6 && n <= 13));
}

QString MsgDbMaker(int language, int n)
{
    const bool isListed = (n >= 1 && n <= 10) || listed(n, {12, 13}) || (n >= 15 && n <= 18);
    return groupText(language, 3100, n, isListed);
}

QString MsgDbInput(int language, int n)
{
    return groupText(language, 3300, n, n >= 1 && n <= 4);
}

QString MsgGeneral(int language, int n)
{
    // The name prompt never made it into the table; it reads the same in both languages.
    if (n == 10)
        return QStringLiteral("Please input the name data base.");
    return groupText(language, 4000, n, (n >= 1 && n <= 9) || (n >= 11 && n <= 22));
}

QString unitErrorText(int language, int code)
{
    if (code > -1 || code < -10)
        return {};
    return text(language, 1100, -code - 1);
}

QString linkErrorText(int language, int code)
{
    switch (code) {
    case -5:
        // Shown in English whatever the language: the communication failure text of the
        // transfers, worded apart from the table's own link error text.
        return QStringLiteral("Communication error.There is no power supply of the camera or "
                              "the communication cable is not connected. The communication "
                              "address is not correct.");
    case -3:
        return text(language, 1123, 0);
    case -4:
        return text(language, 1124, 0);
    case -6:
        return text(language, 1126, 0);
    case -8:
        return text(language, 1128, 0);
    case -9:
        return text(language, 1129, 0);
    case -21:
        return text(language, 1122, 0);
    default:
        return {};
    }
}

MsgIcon linkErrorIcon(int code)
{
    // A lost camcorder or a refused write is an error; the others ask the technician for
    // something (a serial number, a model name, a file).
    return code == -4 || code == -5 ? MsgIcon::Critical : MsgIcon::Exclamation;
}

} // namespace tavrel
