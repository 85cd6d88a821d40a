#include "core/adjust/sequencestep.h"

namespace tavrel {

bool SequenceStep::isUntouched() const
{
    // Texts compare exactly, so "000" counts as touched; ButNo, No, ButtonTitle and Action are not
    // compared.
    return Page == QLatin1String("0") && Addr == QLatin1String("00")
        && Data == QLatin1String("00") && Mask == QLatin1String("00") && Comment.isEmpty()
        && Ok == 0 && Ng == 0 && Times == 0 && Interval == 0 && Wait == 0;
}

} // namespace tavrel
