#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace tavrel::test {

/// Receives the pages the desktop is asked to open: install it with
/// QDesktopServices::setUrlHandler(scheme, &catcher, "open").
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace tavrel::test
