#pragma once

namespace tavrel {

/// The model's sub page switch byte and its values for the two modes.
struct PageModeSwitch {
    int page = 0;
    int address = 0;
    int subValue = 0;
    int normalValue = 0;
};

} // namespace tavrel
