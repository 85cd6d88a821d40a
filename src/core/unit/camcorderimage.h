#pragma once

#include "core/app/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace tavrel {

/// The contents of a camcorder's memory as the simulated unit keeps it on disk, in the page
/// data file layout: a title line, then one block per page from page 0 up, each block either
/// a lone "@" (no data) or 256 address lines for FF down to 00 followed by "@". An address
/// line is "1" and two hex digits for a byte, and "1xx" or "0" for an address without data.
/// Files saved by the data screen are read alike, so a saved ".dat" can serve as an image.
class CamcorderImage {
public:
    static constexpr int PageCount = 256;
    static constexpr int AddressCount = 256;
    /// The value of an address without data.
    static constexpr std::int16_t NoData = -1;

    CamcorderImage();

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    /// The byte at page/address (0..255), or NoData.
    std::int16_t at(int page, int address) const { return m_bytes[index(page, address)]; }
    /// Sets a byte (0..255) or NoData.
    void set(int page, int address, std::int16_t value) { m_bytes[index(page, address)] = value; }
    /// True when at least one address of page holds data.
    bool pageHasData(int page) const;

    /// Reads an image file; the error names the file and, for a malformed file, the line.
    static Result<CamcorderImage> read(const QString &path);
    /// Writes the image (replacing the file only when complete); the error names the file
    /// and the reason. Pages without data are written as "@", addresses without data as "1xx".
    Result<void> write(const QString &path) const;
    /// Writes bytes() already made (the caller keeps them to notice later changes of the file).
    static Result<void> writeBytes(const QString &path, const QByteArray &bytes);

    /// The file's lines, as write() stores them.
    QStringList lines() const;
    /// The whole file as write() stores it: lines() in UTF-8, each ended by CR LF.
    QByteArray bytes() const;
    /// Parses the contents of an image file, decoded as read() decodes the file (decodeText);
    /// the error names the line.
    static Result<CamcorderImage> fromBytes(const QByteArray &bytes);
    /// Parses lines of an image file; the error names the line.
    static Result<CamcorderImage> parse(const QStringList &lines);

private:
    static std::size_t index(int page, int address)
    {
        return static_cast<std::size_t>(page) * AddressCount + static_cast<std::size_t>(address);
    }

    QString m_title;
    std::vector<std::int16_t> m_bytes;
};

} // namespace tavrel
