#pragma once

#include "core/transfer/transferview.h"

namespace tavrel {

/// Progress of a transfer or file operation on standard error: each status line ("Reading:
/// 3") and the progress in steps of a tenth. Quiet shows nothing.
class StderrTransferView final : public TransferView {
public:
    explicit StderrTransferView(bool quiet) : m_quiet(quiet) {}

    void Set_Picture(int) override {}
    void setProgressMaximum(int maximum) override;
    void setProgressValue(int value) override;
    void setStatus(const QString &text) override;
    void repaint() override {}

private:
    bool m_quiet;
    int m_maximum = 0;
    int m_lastTenth = -1;
};

} // namespace tavrel
