#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace tavrel::test {

/// What poppler's tools read from a PDF: its text with runs of spaces folded to one (as
/// pdftotext lays it out), its page count and page size, and its title.
struct PdfContents {
    QString text;
    int pages = 0;
    QString pageSize; ///< pdfinfo's "Page size" line, e.g. "612 x 792 pts (letter)"
    QString title;
    QString problem;  ///< why the file could not be read; empty when it was

    /// Runs pdftotext -layout and pdfinfo on path.
    static PdfContents read(const QString &path)
    {
        PdfContents pdf;
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path,
                                                 QStringLiteral("-")});
        if (!text.waitForFinished(30000) || text.exitCode() != 0) {
            pdf.problem = QStringLiteral("pdftotext failed: ") + text.readAllStandardError();
            return pdf;
        }
        pdf.text = fold(QString::fromUtf8(text.readAllStandardOutput()));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        if (!info.waitForFinished(30000) || info.exitCode() != 0) {
            pdf.problem = QStringLiteral("pdfinfo failed: ") + info.readAllStandardError();
            return pdf;
        }
        const QStringList lines = QString::fromUtf8(info.readAllStandardOutput()).split('\n');
        for (const QString &line : lines) {
            const QString value = line.section(QLatin1Char(':'), 1).trimmed();
            if (line.startsWith(QStringLiteral("Pages:")))
                pdf.pages = value.toInt();
            else if (line.startsWith(QStringLiteral("Page size:")))
                pdf.pageSize = value;
            else if (line.startsWith(QStringLiteral("Title:")))
                pdf.title = value;
        }
        return pdf;
    }

    /// Runs of spaces and tabs as one space, each line trimmed.
    static QString fold(const QString &text)
    {
        static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString &line : lines) {
            line.replace(blanks, QStringLiteral(" "));
            // Trimmed of spaces only: a form feed starts a page.
            if (line.startsWith(QStringLiteral("\f ")))
                line.remove(1, 1);
            else if (line.startsWith(QLatin1Char(' ')))
                line.remove(0, 1);
            if (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
        }
        return lines.join(QLatin1Char('\n'));
    }
};

} // namespace tavrel::test
