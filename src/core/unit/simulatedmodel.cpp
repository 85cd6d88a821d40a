#include "core/unit/simulatedmodel.h"

#include "core/app/mdlclass.h"
#include "core/app/textfile.h"

namespace tavrel {

namespace {

/// "P:AA:DD" -> the byte; nullopt for an entry without ':' or a page beyond F.
std::optional<WriteEnableByte> parseEntry(const QString &entry)
{
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    WriteEnableByte byte;
    byte.page = HexToLong(entry.left(colon));
    byte.address = HexToLong(entry.mid(colon + 1, 2));
    byte.value = HexToLong(entry.mid(colon + 4, 2));
    if (byte.page < 0 || byte.page > 0x0F)
        return std::nullopt;
    return byte;
}

/// A record line of a setting file ("No5,..."), which no write-enable entry is.
bool isRecord(const QString &line)
{
    return line.trimmed().startsWith(QLatin1String("No"));
}

} // namespace

std::optional<SimulatedModel> readSimulatedModel(const QString &settingFilePath)
{
    const std::optional<QStringList> lines = readTextLines(settingFilePath);
    if (!lines)
        return std::nullopt;

    SimulatedModel model;
    bool writeEnableRead = false;
    for (qsizetype i = 0; i < lines->size(); ++i) {
        const QString line = lines->at(i).trimmed();
        if (line.startsWith(QLatin1String("No4,")) && !writeEnableRead) {
            // The first list counts, as for the transfers (readModelSetting) and CheckLink;
            // a record line ends it early.
            writeEnableRead = true;
            const int count = line.mid(4).trimmed().toInt();
            for (int k = 0; k < count && i + 1 < lines->size() && !isRecord(lines->at(i + 1));
                 ++k) {
                const QString entry = lines->at(++i).trimmed();
                if (const std::optional<WriteEnableByte> byte = parseEntry(entry))
                    model.writeEnable.append(*byte);
            }
        } else if (line.startsWith(QLatin1String("No5,"))) {
            // Positions 1-2 page, 4-5 address, 7-8 sub page value, 10-11 normal value.
            const QString value = line.mid(4);
            SubPageSwitch sw;
            sw.page = HexToLong(value.mid(0, 2));
            sw.address = HexToLong(value.mid(3, 2));
            sw.subValue = HexToLong(value.mid(6, 2));
            sw.normalValue = HexToLong(value.mid(9, 2));
            model.subPageSwitch = sw;
        }
    }
    return model;
}

} // namespace tavrel
