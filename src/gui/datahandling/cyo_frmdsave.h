#pragma once

#include "gui/datahandling/pagefiledialog.h"

namespace tavrel {

/// The save dialog of the data screen: the technician names the page data file; SAVE
/// leaves the name and path for the screen to write, after asking before an overwrite.
class Cyo_FrmDsave : public PageFileDialog {
    Q_OBJECT
public:
    /// The longest name the name box takes.
    static constexpr int MaxNameLength = 50;

    Cyo_FrmDsave(AppContext &ctx, PageFileState &state, QWidget *parent = nullptr);

protected:
    void act() override;
};

} // namespace tavrel
