#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>

namespace tavrel::test {

/// Makes a folder refuse new files while it lives: read-only, and for a user whom
/// permissions do not stop (root) immutable where the file system allows it. ok() is false
/// when neither works here; the test then has nothing to show.
class UnwritableFolder {
public:
    explicit UnwritableFolder(QString folder) : m_folder(std::move(folder))
    {
        m_permissions = QFile::permissions(m_folder);
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (refusesFiles())
            return;
        m_immutable = QProcess::execute(QStringLiteral("chattr"),
                                        {QStringLiteral("+i"), m_folder}) == 0;
    }
    ~UnwritableFolder()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_folder});
        QFile::setPermissions(m_folder, m_permissions);
    }
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;

    bool ok() const { return refusesFiles(); }

private:
    bool refusesFiles() const
    {
        QFile probe(QDir(m_folder).filePath(QStringLiteral("probe.tmp")));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.close();
        probe.remove();
        return false;
    }

    QString m_folder;
    QFileDevice::Permissions m_permissions;
    bool m_immutable = false;
};

} // namespace tavrel::test
