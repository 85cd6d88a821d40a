#pragma once

namespace tavrel {

/// A subscriber of the keyboard hook registry (mdlWinHook). The registry keeps a plain
/// pointer: a subscriber removes itself before it goes away.
class clsWinHook {
public:
    virtual ~clsWinHook() = default;

    /// Called for every event of a hook type the subscriber installed itself for.
    /// For the keyboard (type 2) wParam is the Windows virtual-key code and lParam the key
    /// flags (negative while the key goes up). Setting nextProc to false swallows the event:
    /// later subscribers and the program's controls do not see it.
    virtual void HookProc(int hookType, int nCode, int &wParam, int &lParam, bool &nextProc) = 0;
};

} // namespace tavrel
