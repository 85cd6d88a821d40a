#pragma once

#include <QString>

namespace tavrel {

/// What a transfer or a file operation tells the screen while it runs. The data screen
/// implements it with its arrow picture, progress bar and status label; command-line tools
/// and tests use NullTransferView or one of their own, so everything also runs headless.
class TransferView {
public:
    virtual ~TransferView() = default;

    /// 1: arrow camcorder -> computer, 2: computer -> camcorder (both disable Restore, READ
    /// and WRITE), 0: no arrow, buttons enabled again.
    virtual void Set_Picture(int mode) = 0;
    virtual void setProgressMaximum(int maximum) = 0;
    virtual void setProgressValue(int value) = 0;
    /// The status label ("Reading: 3"); an empty text empties it.
    virtual void setStatus(const QString &text) = 0;
    /// Between pages: lets the screen repaint the grid being filled and the label.
    virtual void repaint() = 0;
};

/// A view that shows nothing.
class NullTransferView final : public TransferView {
public:
    void Set_Picture(int) override {}
    void setProgressMaximum(int) override {}
    void setProgressValue(int) override {}
    void setStatus(const QString &) override {}
    void repaint() override {}
};

} // namespace tavrel
