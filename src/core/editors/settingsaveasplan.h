#pragma once

#include "core/modelcfg/modelsetting.h"

#include <QString>
#include <QStringList>

namespace tavrel {

/// The files a Save As of the model setting editor writes: for NTSC first and then PAL, one
/// file <model>-<d>.cfg per destination d in <model root>/<model>/<system>/<d>/, each
/// destination folder with its Usr folder.
class SettingSaveAsPlan {
public:
    /// The destination boxes of each system, in box order.
    static const QStringList &boxCaptions(const QString &system);
    /// At most this many typed destinations per system.
    static constexpr int FreeBoxes = 4;

    /// What the destination folders already there give a system's boxes: a folder named
    /// like a box (any case) checks it, other names fill the free boxes in name order.
    struct Existing {
        QList<bool> checked; ///< one per box caption
        QStringList free;    ///< at most FreeBoxes names, as the folders are named
    };
    /// The destination folders below <model root>/<model>/<system>/.
    static Existing existing(const QString &modelRoot, const QString &model,
                             const QString &system);

    SettingSaveAsPlan(QString modelRoot, QString model);

    /// A system's destinations: the captions of the checked boxes, then the typed names
    /// (empty ones skipped). A name given twice is written once.
    void setDestinations(const QString &system, const QList<bool> &checked,
                         const QStringList &typed);
    QStringList destinations(const QString &system) const;
    bool empty() const { return m_ntsc.isEmpty() && m_pal.isEmpty(); }
    /// Why a destination cannot become a folder (the first that is no plain name); empty
    /// when every one can.
    QString problem() const;
    /// The setting files in the order they are written.
    QStringList files() const;

    /// What a run made and what failed, each failed folder or file with its reason.
    struct Outcome {
        /// The files a write was tried for, in order: the RAM page line is announced once
        /// for each.
        QStringList tried;
        QStringList written;
        QStringList failures;
        bool ok() const { return failures.isEmpty(); }
    };
    /// Makes the folders and writes the files. A file that fails keeps its old contents; the
    /// others are written regardless.
    Outcome run(const ModelSetting &setting) const;

private:
    QString systemFolder(const QString &system) const;
    QString filePath(const QString &system, const QString &destination) const;

    QString m_modelRoot;
    QString m_model;
    QStringList m_ntsc;
    QStringList m_pal;
};

} // namespace tavrel
