#pragma once

#include "core/app/result.h"

#include <QString>
#include <QStringList>

namespace tavrel {

class CamcorderImage;
struct ModelSetting;

/// A complete Tavrel home to try the program on: two camcorder models with NTSC and PAL
/// destinations, their setting files and user folders, model information texts in both
/// languages, the shared folders, the help pages, Language.dat, Tavrel.ini (the first model
/// chosen, the simulated unit), a camcorder image per model for the simulated unit and an
/// adjustment sequence database per model (AutoAdj/<model>.adb, see SequenceDemo) and the
/// process database Process/Demo.prs (see ProcessDemo).
class DemoHome {
public:
    /// The demo models.
    static QStringList models();
    /// The destinations of a system ("NTSC" or "PAL").
    static QStringList destinations(const QString &system);

    /// Creates the home in dir (made when missing). Refuses a folder that already holds a
    /// Tavrel home, so a real one is never overwritten.
    static Result<void> create(const QString &dir);

    /// The setting file of a demo model: pages 0..F, the write-enable list, the sub page
    /// switch and the key input prohibition bit.
    static ModelSetting settingOf(const QString &model);
    /// The camcorder of a demo model: plausible adjustment bytes, sub pages, and a few
    /// addresses without data.
    static CamcorderImage imageOf(const QString &model);
};

} // namespace tavrel
