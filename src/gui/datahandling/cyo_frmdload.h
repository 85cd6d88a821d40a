#pragma once

#include "gui/datahandling/pagefiledialog.h"

namespace tavrel {

/// The load dialog of the data screen: the technician picks a page data file of the user
/// folder; LOAD leaves its name and path for the screen to load.
class Cyo_FrmDload : public PageFileDialog {
    Q_OBJECT
public:
    Cyo_FrmDload(AppContext &ctx, PageFileState &state, QWidget *parent = nullptr);

    static QString noFolderText();
    static QString noNameText();

protected:
    void act() override;
};

} // namespace tavrel
