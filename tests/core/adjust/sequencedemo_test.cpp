/*
 * Checks the built-in demonstration sequences. Every step's fields must fit the formats its action
 * allows and the sequence table's field sizes. Taken together, the sequences must use every
 * action, end in both verdicts, loop back, retry and wait. A created demo home must hold them in a
 * password-protected database per model, and reading it back must give the same titles, actions,
 * comments and Ok targets.
 */
#include "core/adjust/sequencedemo.h"

#include "core/adjust/sequencedbfiles.h"
#include "core/adjust/sequencedbreader.h"
#include "core/adjust/sequenceselection.h"
#include "core/app/settings.h"
#include "core/context/demohome.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"

#include "support/temphome.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

bool matches(const char *pattern, const QString &text)
{
    // The pattern is wrapped in ^(?:...)$, so it must match the whole text, and alternatives such
    // as "OK|NG" stay inside the group.
    return QRegularExpression(QStringLiteral("^(?:%1)$").arg(QLatin1String(pattern)))
        .match(text)
        .hasMatch();
}

/// The steps of each sequence, by ButNo.
QMap<int, QList<SequenceStep>> bySequence(const QList<SequenceStep> &steps)
{
    // QMap keeps the sequences sorted by ButNo, so lastKey is the highest button, and the steps
    // within a button keep their list order.
    QMap<int, QList<SequenceStep>> sequences;
    for (const SequenceStep &s : steps)
        sequences[s.ButNo] << s;
    return sequences;
}

} // namespace

TEST(SequenceDemo, EveryActionAppearsWithFieldsItsRunCanRead)
{
    QSet<QString> actions;
    const QMap<int, QList<SequenceStep>> sequences = bySequence(SequenceDemo::steps());
    for (auto it = sequences.cbegin(); it != sequences.cend(); ++it) {
        const QList<SequenceStep> &steps = it.value();
        const std::string seq = steps.first().ButtonTitle.toStdString();
        // Each title must end in a verdict in brackets, (OK), (NG) or (OK or NG), and fit the
        // 60-character ButtonTitle field.
        EXPECT_TRUE(matches(".*\\((OK|NG|OK or NG)\\)", steps.first().ButtonTitle)) << seq;
        EXPECT_LE(steps.first().ButtonTitle.size(), 60);
        for (int i = 0; i < steps.size(); ++i) {
            const SequenceStep &s = steps.at(i);
            const std::string where = seq + " No " + std::to_string(s.No);
            actions.insert(s.Action);
            // Steps must be numbered 1, 2, 3 and so on in list order, with no gaps.
            EXPECT_EQ(s.No, i + 1) << where;
            EXPECT_EQ(s.ButtonTitle, steps.first().ButtonTitle) << where;
            // Ok and Ng targets may not exceed the step count, and 0 passes.
            EXPECT_LE(s.Ok, steps.size()) << where;
            EXPECT_LE(s.Ng, steps.size()) << where;
            EXPECT_LE(s.Comment.size(), 75) << where;
            EXPECT_FALSE(s.Comment.isEmpty()) << where;
            EXPECT_TRUE(matches("[0-9A-F]", s.Page)) << where;
            if (s.Action == QLatin1String("Calcu")) {
                // A Calcu step's comment starts with its Mask and then '=', so a Mask of M1 needs
                // a comment beginning "M1=". The Mask itself must be D or M1 to M9.
                EXPECT_TRUE(s.Comment.startsWith(s.Mask + QLatin1Char('='))) << where;
                EXPECT_TRUE(matches("D|M[1-9]", s.Mask)) << where;
            } else if (s.Action == QLatin1String("2ByteChk")) {
                // When Addr or Data is "--", the 2ByteChk mask is two hex digits, and otherwise it
                // is four. For example, Addr 10 with Data 20 needs a Mask such as 0020.
                const bool half = s.Addr == QLatin1String("--") || s.Data == QLatin1String("--");
                EXPECT_TRUE(matches(half ? "[0-9A-F]{2}" : "[0-9A-F]{4}", s.Mask)) << where;
                EXPECT_TRUE(matches("[0-9A-F]{2}|--", s.Addr)) << where;
                EXPECT_TRUE(matches("[0-9A-F]{2}|--", s.Data)) << where;
            } else {
                EXPECT_TRUE(matches("[0-9A-F]{2}", s.Mask)) << where;
                EXPECT_TRUE(matches("[0-9A-F]{2}", s.Data)) << where;
                const char *addr =
                    s.Action == QLatin1String("Check") ? "[0-9A-F]{2}|M[1-9]" : "[0-9A-F]{2}";
                EXPECT_TRUE(matches(addr, s.Addr)) << where;
            }
            if (s.Action == QLatin1String("CheckBit") || s.Action == QLatin1String("WriteBit")) {
                EXPECT_TRUE(s.Data == QLatin1String("00") || s.Data == QLatin1String("01"))
                    << where;
            }
        }
    }
    // The set must be exactly these nine actions, so a missing action or an extra unknown one
    // fails.
    EXPECT_EQ(actions, (QSet<QString>{QStringLiteral("Write"), QStringLiteral("WriteBit"),
                                      QStringLiteral("Check"), QStringLiteral("CheckBit"),
                                      QStringLiteral("InputKey"), QStringLiteral("2ByteChk"),
                                      QStringLiteral("Store"), QStringLiteral("Calcu"),
                                      QStringLiteral("Jump")}));
}

TEST(SequenceDemo, SequencesEndInBothVerdictsAndOneLoopsBack)
{
    int ok = 0;
    int ng = 0;
    bool loopsBack = false;
    bool retries = false;
    bool waits = false;
    for (const SequenceStep &s : SequenceDemo::steps()) {
        if (s.No == 1) {
            // Only step 1 of each sequence is counted, so each sequence's verdict counts once, and
            // a title ending in (OK or NG) counts as neither.
            ok += s.ButtonTitle.endsWith(QLatin1String("(OK)"));
            ng += s.ButtonTitle.endsWith(QLatin1String("(NG)"));
        }
        // A jump backwards, an Ok target below the step's own No, counts as a loop.
        loopsBack = loopsBack || (s.Ok > 0 && s.Ok < s.No);
        retries = retries || (s.Times > 0 && s.Interval > 0);
        waits = waits || s.Wait > 0;
    }
    EXPECT_GE(ok, 3);
    EXPECT_GE(ng, 2);
    EXPECT_TRUE(loopsBack);
    EXPECT_TRUE(retries);
    EXPECT_TRUE(waits);
}

TEST(SequenceDemo, DemoHomeHasAProtectedSequenceDatabasePerModel)
{
    test::TempHome home;
    ASSERT_TRUE(DemoHome::create(home.path()).ok());
    const Settings settings(home.file(QStringLiteral("Tavrel.ini")));
    const RecordDatabaseOpener databases(settings);
    const QMap<int, QList<SequenceStep>> expected = bySequence(SequenceDemo::steps());
    for (const QString &model : DemoHome::models()) {
        const QString file = home.file(QStringLiteral("Model/AutoAdj/%1.adb").arg(model));
        // Opening each model's file with a wrong password must fail.
        EXPECT_FALSE(RecordDatabase::open(file, QStringLiteral("wrong")).ok());

        SequenceSelection selection;
        const QString folder = sequenceDbFolder(home.file(QStringLiteral("Model")));
        // openDefault fills the selection with the model's database path and sequence table, which
        // must be Main.
        ASSERT_TRUE(SequenceDbFiles(databases, folder).openDefault(selection, model).ok());
        EXPECT_EQ(selection.SequenceTable, QStringLiteral("Main"));
        const SequenceDbReader reader(databases, selection.DbPath, selection.SequenceTable);
        const Result<SequenceButtons> buttons = reader.buttons();
        ASSERT_TRUE(buttons.ok());
        EXPECT_EQ(buttons->highestButNo, expected.lastKey());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            EXPECT_EQ(buttons->titleOf(it.key()), it.value().first().ButtonTitle);
            const Result<QList<SequenceStep>> steps = reader.steps(it.key());
            ASSERT_TRUE(steps.ok());
            ASSERT_EQ(steps->size(), it.value().size());
            for (int i = 0; i < steps->size(); ++i) {
                EXPECT_EQ(steps->at(i).Action, it.value().at(i).Action);
                EXPECT_EQ(steps->at(i).Comment, it.value().at(i).Comment);
                EXPECT_EQ(steps->at(i).Ok, it.value().at(i).Ok);
            }
        }
    }
}
