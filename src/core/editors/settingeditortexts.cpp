/*
 * Builds the model setting editor's message texts for a language code. Each function chooses
 * between two fixed texts with a single comparison and fills in the values it is given. None of
 * them keeps any state.
 */
#include "core/editors/settingeditortexts.h"

namespace tavrel {

QString settingSelectToChangeText(int language)
{
    return language == 1 ? QStringLiteral("変更するﾃﾞｰﾀをﾘｽﾄから選択して下さい。")
                         : QStringLiteral("Please select the data which wants to change from "
                                          "the list. ");
}

QString settingSelectToDeleteText(int language)
{
    return language == 1 ? QStringLiteral("削除するﾃﾞｰﾀをﾘｽﾄから選択して下さい。")
                         : QStringLiteral("Please select the data which wants to delete from "
                                          "the list. ");
}

QString settingTooManyPagesText(int language, int checked, int most)
{
    // The checked count fills %1 and the maximum fills %2 in both languages: 20 and 16 give "20
    // pages are checked. The data screen shows 16 pages at most."
    return language == 1
               ? QStringLiteral("%1個のPageがﾁｪｯｸされています。ﾃﾞｰﾀ処理画面のPageは%2個までです。")
                     .arg(checked)
                     .arg(most)
               : QStringLiteral("%1 pages are checked. The data screen shows %2 pages at most.")
                     .arg(checked)
                     .arg(most);
}

QString settingSaveBeforeLeavingText(int language)
{
    return language == 1 ? QStringLiteral("機種設定を保存してから終了しますか。")
                         : QStringLiteral("Save the model setting before leaving?");
}

QString settingOpenedLabelText(int language, const QString &system, const QString &destination)
{
    // Both languages put the system first and the destination second, inside parentheses and
    // separated by a comma.
    if (language == 1)
        return QStringLiteral("(ｼｽﾃﾑ :") + system + QStringLiteral(" , ") + QStringLiteral(" 仕向:")
               + destination + QLatin1Char(')');
    return QStringLiteral("(System :") + system + QStringLiteral(" , ") + QStringLiteral(" Dest:")
           + destination + QLatin1Char(')');
}

QString settingOpenFailedText(int language, const QString &reason)
{
    // The reason goes on its own line after the fixed sentence, so the read error's text appears
    // unchanged below it.
    return (language == 1 ? QStringLiteral("設定ﾌｧｲﾙを開けません。")
                          : QStringLiteral("The setting file cannot be opened."))
           + QLatin1Char('\n') + reason;
}

} // namespace tavrel
