#pragma once

#include <QByteArray>
#include <QString>

namespace tavrel {

/// Whether password opens the first page of a protected database file whose page check
/// failed: the engine answers a wrong password and a damaged page alike ("file is encrypted
/// or is not a database"), but the header bytes at the start of the first page decrypt to
/// their fixed values only with the right password, whatever damage lies further on. firstPage
/// is the file's first 1024 bytes (the engine's defaults: page size 1024, 64000 rounds of
/// PBKDF2-HMAC-SHA1 over the salt in the first 16 bytes, AES-256-CBC with the page's IV in the
/// 48 bytes kept at its end).
bool passwordOpensFirstPage(const QByteArray &firstPage, const QString &password);

} // namespace tavrel
