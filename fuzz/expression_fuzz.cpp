// Feeds arbitrary bytes to every step of the Calcu expression chain. Built as a libFuzzer
// target with -DTAVREL_FUZZ=ON (clang); the corpus replay program calls the same entry.

#include "core/adjust/calcu.h"
#include "core/adjust/expressionevaluator.h"
#include "core/adjust/expressiontext.h"
#include "fuzzcheck.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using tavrel::fuzz::require;

tavrel::CalcMemory memoriesFrom(const std::uint8_t *data, std::size_t size)
{
    tavrel::CalcMemory memories{};
    for (std::size_t i = 0; i < memories.size(); ++i) {
        const std::uint8_t byte = size > 0 ? data[i % size] : 0;
        // Small bytes, negatives and the extremes all reach the operands.
        memories[i] = i == 7 ? INT32_MIN : (i == 8 ? INT32_MAX : byte - 128);
    }
    return memories;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data),
                                           static_cast<qsizetype>(size));
    const tavrel::CalcMemory memories = memoriesFrom(data, size);
    const int byte = size > 0 ? data[0] - 16 : 0; // negative now and then: a failed read

    int reads = 0;
    const auto readD = [&reads, byte] {
        ++reads;
        return byte;
    };
    const tavrel::CalcuOutcome out = tavrel::evaluateCalcu(text, memories, readD);
    require(reads <= 1, "the camcorder is read at most once");
    require(out.messages.size() <= 1, "one message at most");
    require(!out.ok || (out.messages.isEmpty() && out.memory >= 0 && out.memory <= 9),
            "a result has no message and names memory 0..9");

    tavrel::CalcMemory applied = memories;
    const bool judged = tavrel::applyCalcu(out, applied, [](int value) { return value; });
    require(!judged || (out.ok && out.value >= 0 && out.value <= 254),
            "only a valid result in 0..254 is applied");

    tavrel::evaluateRightSide(text);
    tavrel::replaceHexLiterals(text);
    reads = 0;
    tavrel::replaceOperands(text, memories, readD);
    require(reads <= 1, "operands read the camcorder at most once");
    tavrel::checkExpressionFormat(text);
    return 0;
}
