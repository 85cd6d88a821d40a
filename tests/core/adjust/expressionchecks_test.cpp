#include "core/adjust/expressionchecks.h"

#include "core/adjust/calcu.h"
#include "expressiontestsupport.h"
#include "support/scriptedmessageservice.h"

#include <gtest/gtest.h>

namespace {

using tavrel::CalcMemory;
using tavrel::ExpressionError;
using tavrel::ExpressionMessage;
using tavrel::MsgButtons;
using tavrel::test::MessageCall;
using tavrel::test::ScriptedMessageService;
using namespace tavrel::test;

/// The boxes shown, as the expression chain words them; each with an OK button only.
QList<ExpressionMessage> shown(const ScriptedMessageService &service)
{
    QList<ExpressionMessage> boxes;
    for (const MessageCall &call : service.calls()) {
        EXPECT_EQ(call.kind, MessageCall::Kind::Message);
        EXPECT_EQ(call.buttons, MsgButtons::Ok);
        boxes.append({call.text, call.title, call.icon});
    }
    return boxes;
}

TEST(ExpressionChecks, InpStrCheckReportsTheCharacterOnce)
{
    ScriptedMessageService service;
    EXPECT_EQ(str(tavrel::InpStrCheck(service, QStringLiteral("D=1x+y"))), "X");
    EXPECT_EQ(shown(service), QList<ExpressionMessage>{badCharacterMessage});

    service.clear();
    EXPECT_TRUE(tavrel::InpStrCheck(service, QStringLiteral("d=&hff")).isEmpty());
    EXPECT_TRUE(service.empty());
}

TEST(ExpressionChecks, FormatCheckShowsExactlyOneAnswer)
{
    const struct {
        const char *expression;
        ExpressionError error;
        ExpressionMessage message;
    } cases[] = {
        {"M3=D*2", ExpressionError::None,
         {QStringLiteral("OK"), QStringLiteral("Tavrel"), tavrel::MsgIcon::None}},
        {"A=1", ExpressionError::LeftSide, leftSideMessage},
        {"D==1", ExpressionError::NoSingleEquals, noEqualsMessage},
        {"5+1", ExpressionError::NoSingleEquals, noEqualsMessage},
        {"D=X", ExpressionError::BadCharacter, badCharacterMessage},
        {"X=1=2", ExpressionError::BadCharacter, badCharacterMessage},
    };
    for (const auto &c : cases) {
        ScriptedMessageService service;
        EXPECT_EQ(tavrel::Check_ExpressionFormat(service, QString::fromUtf8(c.expression)),
                  c.error)
            << c.expression;
        EXPECT_EQ(shown(service), QList<ExpressionMessage>{c.message}) << c.expression;
    }
}

TEST(ExpressionChecks, ReplaceHexLiteralsGoesOnAfterItsMessage)
{
    ScriptedMessageService service;
    EXPECT_EQ(str(tavrel::Replace_HexLiterals(service, QStringLiteral("&1+&H10+&2"))),
              "&1+16+&2");
    EXPECT_EQ(shown(service), QList<ExpressionMessage>{inputErrorMessage});

    // What stayed is refused again by the evaluator, never computed with.
    service.clear();
    const QString glued = tavrel::Replace_HexLiterals(service, QStringLiteral("2&H10"));
    EXPECT_EQ(shown(service), QList<ExpressionMessage>{notUnderstoodMessage});
    service.clear();
    EXPECT_FALSE(tavrel::CalcTavrel(service, glued));
    EXPECT_EQ(shown(service), QList<ExpressionMessage>{badCharacterMessage});
}

TEST(ExpressionChecks, ReplaceOperandsFailsWithItsMessageOrSilently)
{
    CalcMemory memories{};
    memories[4] = 12;
    ScriptedMessageService service;
    EXPECT_EQ(tavrel::Replace_Operands(service, QStringLiteral("M5+D"), memories,
                                       [] { return 3; }),
              QStringLiteral("12+3"));
    EXPECT_TRUE(service.empty());

    EXPECT_FALSE(tavrel::Replace_Operands(service, QStringLiteral("M0"), memories, {}));
    EXPECT_EQ(shown(service), QList<ExpressionMessage>{inputErrorMessage});

    service.clear();
    EXPECT_FALSE(tavrel::Replace_Operands(service, QStringLiteral("D"), memories,
                                          [] { return -1; }));
    EXPECT_TRUE(service.empty());
}

TEST(ExpressionChecks, CalcTavrelShowsEachFaultOnce)
{
    const struct {
        const char *right;
        ExpressionMessage message;
    } cases[] = {
        {"(1+2", parenthesesMessage},
        {"1.2.3", decimalPointMessage},
        {"2*-3", notUnderstoodMessage},
        {"1+X", badCharacterMessage},
    };
    for (const auto &c : cases) {
        ScriptedMessageService service;
        EXPECT_FALSE(tavrel::CalcTavrel(service, QString::fromUtf8(c.right))) << c.right;
        EXPECT_EQ(shown(service), QList<ExpressionMessage>{c.message}) << c.right;
    }
    ScriptedMessageService service;
    EXPECT_FALSE(tavrel::CalcTavrel(service, sumOfOnes(26)));
    EXPECT_EQ(shown(service), QList<ExpressionMessage>{tooLongMessage});

    service.clear();
    EXPECT_FALSE(tavrel::CalcTavrel(service, QStringLiteral("2147483648"))); // silently
    EXPECT_EQ(tavrel::CalcTavrel(service, QStringLiteral("-(3)")), -3);
    EXPECT_TRUE(service.empty());
}

TEST(ExpressionChecks, HelpersWithoutMessages)
{
    EXPECT_EQ(tavrel::LookForMoji(QStringLiteral("D=1=2"), QLatin1Char('=')), 2);
    EXPECT_EQ(tavrel::Henkan16(QStringLiteral("1-")), 16);
}

TEST(ExpressionChecks, TheRunShowsACalcuOutcomesMessagesOnce)
{
    ScriptedMessageService service;
    const auto out = tavrel::evaluateCalcu(QStringLiteral("D=&1+2"), {}, {});
    tavrel::showExpressionMessages(service, out.messages);
    EXPECT_EQ(shown(service), QList<ExpressionMessage>{inputErrorMessage});
}

} // namespace
