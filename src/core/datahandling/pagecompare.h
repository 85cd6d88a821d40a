#pragma once

#include "core/app/result.h"
#include "core/transfer/pageimage.h"
#include "core/transfer/pagetransfer.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavrel {

class CurrentCamcorder;
class PageStore;
class RunHost;

/// The pages of the camcorder read for a comparison or a backup, beside the grids.
struct CamcorderRead {
    /// LinkFailed: linkFailure says why; Failed or Stopped: reason says why.
    CommandOutcome outcome = CommandOutcome::Failed;
    QString reason;
    /// Why the link check failed, for the front end to tell.
    Error linkFailure;
    /// The pages read: those the current model shows on its tabs.
    QList<int> pages;
};

/// Reads all pages of the current model from the camcorder, as READ of all pages does (its
/// link check, write-enable on and off), into store, which is not the grids' store: what
/// the grids show stays as it is.
CamcorderRead readModelPages(const CurrentCamcorder &camcorder, RunHost &host, PageStore &store);

/// The same for the pages named as on their tabs ("5", "17").
CamcorderRead readPages(const CurrentCamcorder &camcorder, RunHost &host, PageStore &store,
                        const QStringList &pageTexts);

/// The same, as an image.
CamcorderRead readCamcorderImage(const CurrentCamcorder &camcorder, RunHost &host,
                                 PageImage &image);

/// A page data file as an image; the reason when it cannot be read or is no page data file.
Result<PageImage> pageImageOfFile(const QString &path);

} // namespace tavrel
