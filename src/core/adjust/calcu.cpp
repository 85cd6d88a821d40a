/*
 * Works out a Calcu expression of the form "target = right side", then applies it. evaluateCalcu
 * checks the expression and computes the value, and applyCalcu stores that value in a memory or
 * writes it through writeD. Each refusal records its ExpressionError and, when one exists, its
 * message.
 */
#include "core/adjust/calcu.h"

#include "core/adjust/expressionevaluator.h"
#include "core/adjust/expressiontext.h"

namespace tavrel {

CalcuOutcome evaluateCalcu(const QString &expression, const CalcMemory &memories,
                           const std::function<int()> &readD)
{
    CalcuOutcome out;
    // Every refusal leaves ok false and returns at once, so no later stage runs.
    const auto refuse = [&out](ExpressionError error) {
        out.error = error;
        if (const auto message = expressionMessage(error))
            out.messages.append(*message);
        return out;
    };
    if (!firstForbiddenCharacter(expression).isEmpty())
        return refuse(ExpressionError::BadCharacter);
    // Exactly one '=' is required: an expression with none or with two is refused.
    if (countCharacter(expression, QLatin1Char('=')) != 1)
        return refuse(ExpressionError::NoSingleEquals);
    const qsizetype equals = expression.indexOf(QLatin1Char('='));
    // The left side is judged before the right side is worked out, so a step that could
    // never store its value reads nothing from the camcorder.
    const auto target = leftSideTarget(expression.left(equals));
    if (!target)
        return refuse(ExpressionError::LeftSide);
    // Hex literals are replaced first, then the memory and readD operands, so the evaluator sees
    // the result of both.
    const ExpressionText hex = replaceHexLiterals(expression.mid(equals + 1));
    if (!hex.ok())
        return refuse(hex.error);
    // readD is handed over only at this stage, after every earlier check has passed.
    const ExpressionText operands = replaceOperands(hex.text, memories, readD);
    if (!operands.ok())
        return refuse(operands.error);
    const ExpressionValue value = evaluateRightSide(operands.text);
    if (!value.ok())
        return refuse(value.error);
    out.ok = true;
    out.memory = *target;
    out.value = value.value;
    return out;
}

bool applyCalcu(const CalcuOutcome &outcome, CalcMemory &memories,
                const std::function<int(int)> &writeD)
{
    // Only values 0..254 are applied; 255 or a negative value returns false and changes nothing.
    if (!outcome.ok || outcome.value < 0 || outcome.value > 254)
        return false;
    // Target 0 writes the value through writeD; an empty writeD or a negative return counts as
    // failure.
    if (outcome.memory == 0)
        return writeD && writeD(outcome.value) >= 0;
    if (outcome.memory < 1 || outcome.memory > 9)
        return false;
    // Memories 1..9 sit at indices 0..8: target 3 stores into memories[2].
    memories[static_cast<std::size_t>(outcome.memory - 1)] = outcome.value;
    return true;
}

} // namespace tavrel
