/*
 * Holds one program-wide PageFileState, created on first use.
 */
#include "core/datahandling/pagefilestate.h"

namespace tavrel {

PageFileState &programPageFileState()
{
    static PageFileState state;
    return state;
}

} // namespace tavrel
