/*
 * Builds a demo Tavrel home from fixed data: two models, their setting files and information
 * texts, simulated camcorder images, help pages, Language.dat, Tavrel.ini and demo databases.
 * create does everything in one pass and calls settingOf and imageOf for each model. It stops at
 * the first failure and keeps whatever it had already made. imageOf takes its bytes from a
 * generator seeded with the model name, so a given model gets the same image on each call within a
 * run.
 */
#include "core/context/demohome.h"

#include "core/adjust/sequencedemo.h"
#include "core/process/processdemo.h"
#include "core/app/inifile.h"
#include "core/app/languagefile.h"
#include "core/app/programversion.h"
#include "core/app/settings.h"
#include "core/app/textfile.h"
#include "core/modelcfg/modelcatalog.h"
#include "core/modelcfg/modelsetting.h"
#include "core/recorddb/recorddatabaseopener.h"
#include "core/unit/camcorderimage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <random>

namespace tavrel {

namespace {

// Both settingOf and imageOf use these, so the setting file and the simulated camcorder agree on
// where the switch and write-enable bytes sit. The strings "F0" and "F1" in settingOf repeat the
// write-enable addresses by hand.
constexpr int kSubPageSwitchAddress = 0xF8;
constexpr int kWriteEnableAddress = 0xF0;

// The catalog's shared folders plus SelfTest/EMG. create makes each one below Model/, including
// any nested parts.
QStringList sharedFolders()
{
    return ModelCatalog::sharedFolders() + QStringList{QStringLiteral("SelfTest/EMG")};
}

QStringList helpPages()
{
    return {QStringLiteral("Readme.html"), QStringLiteral("EDReadme.html"),
            QStringLiteral("ReadmeE.html")};
}

// Language 1 gives the Japanese text and any other value the English one. The first demo model is
// described as the compact camcorder and every other model as the professional one.
QString modelInformation(const QString &model, int language)
{
    const bool first = model == DemoHome::models().first();
    if (language == 1) {
        return QStringLiteral(
                   "%1 機種情報\n\n"
                   "%2\n"
                   "仕向: NTSC U2, J / PAL E, AEP\n"
                   "Page 0-9: カメラ・ビデオ調整データ (RAM)\n"
                   "Page A-F: EVR プリセットデータ\n"
                   "サブページ 17, 18, 1A-1F: サブページモードで読み書きします\n"
                   "書込み許可: Page 0 Address F0 = 5A, F1 = A5\n"
                   "サブページ切替: Page 0 Address F8 (01 サブページ / 00 通常)\n\n"
                   "調整前に必ず全ページを読み出してファイルに保存して下さい。\n")
            .arg(model,
                 first ? QStringLiteral("小型ハンディカム (デモ機種)")
                       : QStringLiteral("業務用ハンディカム (デモ機種)"));
    }
    return QStringLiteral(
               "%1 model information\n\n"
               "%2\n"
               "Destinations: NTSC U2, J / PAL E, AEP\n"
               "Pages 0-9: camera and video adjustment data (RAM)\n"
               "Pages A-F: EVR preset data\n"
               "Sub pages 17, 18, 1A-1F: read and written in sub page mode\n"
               "Write enable: page 0 address F0 = 5A, F1 = A5\n"
               "Sub page switch: page 0 address F8 (01 sub pages, 00 normal)\n\n"
               "Always read all pages and save them to a file before adjusting.\n")
        .arg(model, first ? QStringLiteral("Compact handheld camcorder (demo model)")
                          : QStringLiteral("Professional handheld camcorder (demo model)"));
}

/// Writes lines to a file below home, making its folder.
Result<void> writeFile(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeTextLines(path, lines);
}

Result<void> copyResource(const QString &resource, const QString &target)
{
    // QFile::copy does not overwrite an existing file, so an old target is removed first.
    QFile::remove(target);
    if (!QFile::copy(resource, target))
        return Error{QStringLiteral("Could not write %1.").arg(QDir::toNativeSeparators(target))};
    // A copied resource is read-only; the home is the technician's to edit.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                      | QFile::ReadOther);
    return {};
}

} // namespace

QStringList DemoHome::models()
{
    return {QStringLiteral("VC-A100"), QStringLiteral("VC-B200")};
}

QStringList DemoHome::destinations(const QString &system)
{
    // Any system other than "PAL" gets the NTSC destinations.
    if (system == QLatin1String("PAL"))
        return {QStringLiteral("AEP"), QStringLiteral("E")};
    return {QStringLiteral("J"), QStringLiteral("U2")};
}

ModelSetting DemoHome::settingOf(const QString &model)
{
    ModelSetting setting;
    setting.version = QStringLiteral("3.1");
    setting.ModelName = model;
    QList<int> pages;
    for (int page = 0; page < 16; ++page)
        pages << page;
    setting.setPages(pages);
    // Each write-enable entry is page, address and value as hexadecimal strings. The sub page
    // switch names page 0, the switch address, then the values for sub page mode and normal mode,
    // as the information text states.
    setting.writeEnable = {{QStringLiteral("0"), QStringLiteral("F0"), QStringLiteral("5A")},
                           {QStringLiteral("0"), QStringLiteral("F1"), QStringLiteral("A5")}};
    setting.subPage = SubPageSwitch{0, kSubPageSwitchAddress, 0x01, 0x00};
    setting.prohibition = {QStringLiteral("3"), QStringLiteral("1F"), QStringLiteral("5")};
    return setting;
}

CamcorderImage DemoHome::imageOf(const QString &model)
{
    CamcorderImage image;
    image.setTitle(model);
    // Every byte below depends on the order of the random() calls, so adding or moving one call
    // shifts all later values.
    std::mt19937 random(static_cast<std::mt19937::result_type>(qHash(model)));
    const auto jitter = [&random](int spread) {
        // jitter(spread) lies in -spread..spread: jitter(6) takes random() modulo 13 and subtracts
        // 6.
        return static_cast<int>(random() % static_cast<unsigned>(2 * spread + 1)) - spread;
    };
    // Clamping keeps jittered values inside a byte: an EVR value of 0 with jitter -2 becomes 0.
    const auto clampByte = [](int v) { return static_cast<std::int16_t>(std::clamp(v, 0, 255)); };

    for (int page = 0; page < 0x20; ++page) {
        const bool normal = page < 0x10;
        // Pages 0x10-0x16 and 0x19 are skipped and keep whatever the new image holds.
        const bool subPageInUse = page == 0x17 || page == 0x18 || page >= 0x1A;
        if (!normal && !subPageInUse)
            continue;
        for (int address = 0; address < 256; ++address) {
            int value = 0;
            // Example: page 1, address 2 gives (13 + 14) % 64 = 27. Then 0x80 + 27 - 0x20 = 123,
            // which becomes 117..129 after jitter. Addresses 0x80-0xBF take 0..31 and 0xC0-0xEF
            // are 0xFF.
            if (page < 0x0A) {
                // Adjustment RAM: levels around mid scale, flag bytes, unused tail.
                if (address < 0x80)
                    value = 0x80 + ((page * 13 + address * 7) % 0x40) - 0x20 + jitter(6);
                else if (address < 0xC0)
                    value = static_cast<int>(random() & 0x1F);
                else if (address < 0xF0)
                    value = 0xFF;
                else
                    value = (address * 0x11 + page) & 0xFF;
            } else if (page < 0x10 || page == 0x17 || page == 0x18) {
                // EVR presets: gamma-like curves in 16-byte rows.
                const double x = (address % 16) / 15.0;
                // Example: address 0x25 has x = 5/15 and gamma 1.8 + 0.1 * 2 = 2.0. So 255 *
                // sqrt(1/3) rounds to 147, and jitter gives 145..149. Gamma steps through
                // 1.8..2.2, one value per 16-byte row, then starts over.
                const double gamma = 1.8 + 0.1 * (address / 16 % 5);
                value = static_cast<int>(std::lround(255.0 * std::pow(x, 1.0 / gamma)))
                        + jitter(2);
            } else {
                // Factory sub pages: calibration words.
                value = (0x40 + address / 2 + page * 3 + jitter(4)) & 0xFF;
            }
            image.set(page, address, clampByte(value));
        }
    }

    // The write-enable bytes and the sub page switch start locked and in normal mode.
    image.set(0, kWriteEnableAddress, 0x00);
    // The loop gave these bytes nonzero values: page 0 address F0 became (0xF0 * 0x11) & 0xFF =
    // 0xF0. They must therefore be cleared after the loop, not before it.
    image.set(0, kWriteEnableAddress + 1, 0x00);
    image.set(0, kSubPageSwitchAddress, 0x00);
    // A few addresses report no data, as on a real camcorder.
    for (int address = 0xE0; address <= 0xEF; ++address)
        image.set(5, address, CamcorderImage::NoData);
    // Page 0x0C addresses 0x40-0x47 and sub pages 0x17 and 0x18 at F0-FF report no data, like page
    // 5 at E0-EF above.
    for (int address = 0x40; address <= 0x47; ++address)
        image.set(0x0C, address, CamcorderImage::NoData);
    for (int address = 0xF0; address <= 0xFF; ++address) {
        image.set(0x17, address, CamcorderImage::NoData);
        image.set(0x18, address, CamcorderImage::NoData);
    }
    return image;
}

Result<void> DemoHome::create(const QString &dir)
{
    // The check runs before anything is made: either a Model folder or a Tavrel.ini marks an
    // existing home.
    const QDir home(dir);
    if (QFileInfo::exists(home.filePath(QStringLiteral("Model")))
        || QFileInfo::exists(home.filePath(QStringLiteral("Tavrel.ini")))) {
        return Error{QStringLiteral("%1 already holds a Tavrel home; choose a new or empty "
                                    "folder.")
                         .arg(QDir::toNativeSeparators(home.absolutePath()))};
    }
    if (!QDir().mkpath(home.absolutePath()))
        return Error{QStringLiteral("Could not make %1.").arg(QDir::toNativeSeparators(dir))};

    const QDir root(home.filePath(QStringLiteral("Model")));
    for (const QString &shared : sharedFolders()) {
        if (!QDir().mkpath(root.filePath(shared)))
            return Error{QStringLiteral("Could not make %1.").arg(root.filePath(shared))};
    }

    for (const QString &model : models()) {
        ModelSetting setting = settingOf(model);
        for (const QString &system : {QStringLiteral("NTSC"), QStringLiteral("PAL")}) {
            // Each destination folder gets a Usr folder and a setting file named
            // <model>-<destination>.cfg, e.g. Model/VC-A100/NTSC/U2/VC-A100-U2.cfg.
            for (const QString &destination : destinations(system)) {
                const QDir folder(root.filePath(model + QLatin1Char('/') + system
                                                + QLatin1Char('/') + destination));
                if (!QDir().mkpath(folder.filePath(QStringLiteral("Usr"))))
                    return Error{QStringLiteral("Could not make %1.").arg(folder.path())};
                const Result<void> written = writeModelSetting(
                    folder.filePath(model + QLatin1Char('-') + destination
                                    + QStringLiteral(".cfg")),
                    setting);
                if (!written)
                    return written;
            }
        }
        // Information files sit in the model folder, one per language, e.g. VC-A100-1.dat in
        // Japanese and VC-A100-2.dat in English.
        for (int language : {1, 2}) {
            const Result<void> written = writeFile(
                root.filePath(model + QLatin1Char('/') + model + QLatin1Char('-')
                              + QString::number(language) + QStringLiteral(".dat")),
                modelInformation(model, language).split(QLatin1Char('\n')));
            if (!written)
                return written;
        }

        const CamcorderImage image = imageOf(model);
        QDir().mkpath(home.filePath(QStringLiteral("Simulator")));
        Result<void> written = image.write(
            home.filePath(QStringLiteral("Simulator/") + model + QStringLiteral(".dat")));
        // Factory.dat goes into NTSC/U2/Usr, which exists only because the destination loop above
        // made it. It is written only when the simulator image was, and either failure ends
        // create.
        if (written) {
            // The factory state of the first destination, as a technician would have saved it.
            // The data screen saves the pages of its tabs only: 0..F here.
            CamcorderImage factory = image;
            factory.setTitle(QStringLiteral("Factory"));
            // Every page from 0x10 on, sub pages included, becomes NoData.
            for (int page = 0x10; page < CamcorderImage::PageCount; ++page) {
                for (int address = 0; address < CamcorderImage::AddressCount; ++address)
                    factory.set(page, address, CamcorderImage::NoData);
            }
            written = factory.write(root.filePath(model + QStringLiteral("/NTSC/U2/Usr/")
                                                  + QStringLiteral("Factory.dat")));
        }
        if (!written)
            return written;
    }

    for (const QString &page : helpPages()) {
        const Result<void> copied =
            copyResource(QStringLiteral(":/help/") + page, home.filePath(page));
        if (!copied)
            return copied;
    }

    // Language.dat records language 2 and the program's version line.
    const Result<void> language = writeLanguageFile(
        home.filePath(QStringLiteral("Language.dat")), 2, programVersionLine());
    if (!language)
        return language;

    const QString ini = home.filePath(QStringLiteral("Tavrel.ini"));
    const QString first = models().first();
    // The && chain stops at the first failed write, so the later keys stay unwritten. The values
    // choose the first demo model, NTSC, U2 and the simulated unit.
    const bool written =
        IniWrite(QStringLiteral("ModelName"), QStringLiteral("Model"), ini, first)
        && IniWrite(QStringLiteral("NT/PAL"), QStringLiteral("NP"), ini, QStringLiteral("NTSC"))
        && IniWrite(QStringLiteral("Destination"), QStringLiteral("Dest"), ini,
                    QStringLiteral("U2"))
        && IniWrite(QStringLiteral("PortAddress"), QStringLiteral("Port"), ini,
                    QStringLiteral("378"))
        && IniWrite(QStringLiteral("Printer"), QStringLiteral("paper"), ini, QStringLiteral("A4"))
        && IniWrite(QStringLiteral("Interface"), QStringLiteral("Unit"), ini,
                    QStringLiteral("simulated"));
    if (!written)
        return Error{QStringLiteral("Could not write %1.").arg(QDir::toNativeSeparators(ini))};

    // The sequence and process databases carry the password the new Tavrel.ini gives.
    const Settings settings(ini);
    const RecordDatabaseOpener databases(settings);
    for (const QString &model : models()) {
        // One database per model, e.g. Model/AutoAdj/VC-A100.adb.
        const QString file = root.filePath(QStringLiteral("AutoAdj/") + model
                                           + QStringLiteral(".adb"));
        if (const Result<void> made = SequenceDemo::write(file, databases); !made) {
            return Error{QStringLiteral("Could not make %1: %2")
                             .arg(QDir::toNativeSeparators(file), made.error().text)};
        }
    }
    // ProcessDemo::fileIn gives the file inside this folder that the error message names.
    const QString process = root.filePath(QStringLiteral("Process"));
    if (const Result<void> made = ProcessDemo::write(process, databases); !made) {
        return Error{QStringLiteral("Could not make %1: %2")
                         .arg(QDir::toNativeSeparators(ProcessDemo::fileIn(process)),
                              made.error().text)};
    }
    return {};
}

} // namespace tavrel
