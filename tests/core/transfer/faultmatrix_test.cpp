// The fault matrix of READ and WRITE: every command of the data screen and tavrelctl, run
// against the simulated camcorder behind the fault wrapper with the cable pulled after each
// call of its healthy run, each single call failing in turn, and random read and write
// failures over many seeds. Whatever happens, a command reports once and clearly, claims
// nothing it did not do, keeps the page store, the page file state and the backups as they
// were, and leaves the camcorder in normal mode with write-enable off, or says it could not.

#include "core/app/runreport.h"
#include "core/datahandling/pagecompare.h"
#include "core/datahandling/pagefilestate.h"
#include "core/datahandling/safewrite.h"
#include "core/datahandling/writebackup.h"
#include "core/transfer/hextext.h"
#include "core/transfer/pageimage.h"
#include "core/transfer/transfermessage.h"
#include "core/unit/checklink.h"

#include "simulatedkqz.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <map>

namespace tavrel {
namespace {

/// One way the program runs READ or WRITE.
struct Command {
    const char *name;
    bool writing = false;
    TransferScope scope = TransferScope::AllPages;
    int tab = 0;           ///< the current tab (one page)
    const char *page = ""; ///< one byte: page and address as typed
    const char *address = "";
    bool retry = false;    ///< READ as tavrelctl --retry: byte reads repeated, pages byte by byte
    bool verify = true;    ///< WRITE: every page read back
    bool backup = false;   ///< WRITE: the pages it changes saved to a backup first
};

const std::vector<Command> &commands()
{
    using S = TransferScope;
    static const std::vector<Command> all{
        {"ReadAllPages", false, S::AllPages},
        {"ReadOnePage", false, S::OnePage, 1},
        {"ReadOneSubPage", false, S::OnePage, 3},
        {"ReadOneByte", false, S::OneData, 0, "1", "3F"},
        {"ReadOneSubPageByte", false, S::OneData, 0, "17", "05"},
        {"ReadAllPagesWithRetry", false, S::AllPages, 0, "", "", true},
        {"ReadOnePageWithRetry", false, S::OnePage, 1, "", "", true},
        {"ReadOneByteWithRetry", false, S::OneData, 0, "1", "3F", true},
        {"ReadOneSubPageByteWithRetry", false, S::OneData, 0, "17", "05", true},
        {"WriteAllPages", true, S::AllPages, 0, "", "", false, true, true},
        {"WriteAllPagesUnverifiedWithoutBackup", true, S::AllPages, 0, "", "", false, false},
        {"WriteOnePage", true, S::OnePage, 1},
        {"WriteOneSubPage", true, S::OnePage, 3},
        {"WriteOnePageUnverified", true, S::OnePage, 1, "", "", false, false},
        {"WriteOneByte", true, S::OneData, 0, "1", "3F"},
        {"WriteOneSubPageByte", true, S::OneData, 0, "17", "05"},
        {"WriteOnePageWithBackup", true, S::OnePage, 1, "", "", false, true, true},
        {"WriteOneSubPageByteWithBackup", true, S::OneData, 0, "17", "05", false, true, true},
    };
    return all;
}

enum class Fault { None, CableOut, CallFails, Random };

struct MatrixCase {
    std::string name;
    int command = 0;
    Fault fault = Fault::None;
    int call = 0; ///< calls that go through before the fault
    double rate = 0.0;
    quint32 seed = 1;
};

/// What the technician sees of a command, as the data screen (or tavrelctl) shows it.
struct Shown {
    CommandOutcome outcome = CommandOutcome::Failed;
    QStringList messages;      ///< every box, the link check's included
    int backupQuestions = 0;   ///< "write without a backup?" (answered yes)
    QString question;
    bool ran = true; ///< the command itself ran (a WRITE does not when its backup's link failed)
    std::optional<BackupOutcome> backup;
};

constexpr int StaleXor = 0x33;   ///< what the store held before a READ
constexpr int WrittenXor = 0x5A; ///< what a WRITE sends instead of what the camcorder holds
constexpr int WriteEnablePage = 1;
constexpr int WriteEnableAddress = 0x10;

/// What every case shares: the home with the model KQZ of SimulatedKqz, and the page store,
/// which is large (each case sets every cell of the model's pages before it starts).
struct Bench {
    Bench()
    {
        home.write(QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg"), test::SimulatedKqz::setting);
    }

    test::TempHome home;
    PageStore store;
};

Bench &bench()
{
    static Bench shared;
    return shared;
}

/// The data screen's state over the simulated camcorder (as SimulatedKqz, the grids filled
/// as a READ fills them) with a command prepared: the grids edited for a WRITE, stale bytes
/// in the grids and the store for a READ, a page file state and the backup folder with an
/// older backup and a file of someone else's.
class MatrixRun {
public:
    explicit MatrixRun(const Command &command) : m_command(command)
    {
        test::SimulatedKqz::openKqz(home, context, tabs, unit, faults, clock);
        context.setPageFileState(fileState);
        fileState.DataFileTitle = QStringLiteral("KQZ bench");
        fileState.DataFilePath = home.file(QStringLiteral("KQZ bench.dat"));
        context.ReadRetry = command.retry;
        transfer.setByteFallback(command.retry);
        tabs.setCurrentTab(command.tab);

        backupFolder = WriteBackup::folder(context.selection);
        QDir(backupFolder).removeRecursively();
        QDir().mkpath(backupFolder);
        writeFile(backupFolder + QStringLiteral("/KQZ-J-20261201-080000.dat"), "an older one");
        writeFile(backupFolder + QStringLiteral("/notes.txt"), "not a backup");

        for (int t = 0; t < tabs.TabCount(); ++t) {
            const int page = tabs.tabPageNumber(t);
            for (int a = 0; a < 256; ++a) {
                const int held = unit.byteAt(page, a);
                StoreCell cell = held < 0 ? StoreCell::noData() : StoreCell::byte(held);
                store.storeRead(a, page, cell);
                const bool weByte = page == WriteEnablePage && a == WriteEnableAddress;
                if (held >= 0 && !weByte)
                    cell = StoreCell::byte(held ^ (command.writing ? WrittenXor : StaleXor));
                tabs.grid(t).setCell(a, cell);
                if (!command.writing)
                    store.storeRead(a, page, cell);
            }
        }
        entry = CellEntry{QString::fromLatin1(command.page), QString::fromLatin1(command.address),
                          QString()};
        if (command.scope == TransferScope::OneData) {
            byteAt = {*HexText::parse(entry.page), *HexText::parse(entry.address)};
            entry.data = HexText::byte(unit.byteAt(byteAt.first, byteAt.second) ^ WrittenXor);
        }
        memoryBefore = memory();
        cellsBefore = cells();
        backupsBefore = folderFiles();
    }

    /// Runs the command as the data screen does: READ, or WRITE with its guards, then a
    /// failed link check's message or the message that ends it.
    Shown run()
    {
        Shown shown;
        Error linkFailure;
        if (!m_command.writing) {
            shown.outcome = transfer.readCommand(m_command.scope, entry);
            linkFailure = transfer.linkFailure();
        } else {
            SafeWriteOptions options;
            options.verify = m_command.verify;
            options.backup = m_command.backup;
            const SafeWriteResult r =
                safeWrite(transfer, view, m_command.scope, entry, options,
                          [&](const BackupOutcome &backup) {
                              ++shown.backupQuestions;
                              shown.question =
                                  backupFailedQuestion(context.selection.Language, backup);
                              return true;
                          });
            shown.backup = r.backup;
            shown.ran = r.written;
            shown.outcome = r.written ? r.outcome : CommandOutcome::LinkFailed;
            linkFailure = r.linkFailure;
        }
        if (linkFailure.is(ErrorKind::Link)) {
            context.messages().message(linkFailureText(linkFailure), programTitle(),
                                       MsgIcon::Critical);
        }
        const TransferMessage m =
            transferMessage(m_command.writing, shown.outcome, transfer.lastReport(), faults);
        if (m.show)
            context.messages().message(m.text, m.title, m.icon);
        shown.messages = messages.texts();
        return shown;
    }

    /// A cell of every tab's page, by tab and address.
    template <typename T>
    using ByCell = std::vector<T>;
    static std::size_t at(int tab, int address) { return std::size_t(tab) * 256 + address; }

    /// What the camcorder holds at the model's pages.
    ByCell<StoreCell> memory() const
    {
        ByCell<StoreCell> held(at(tabs.TabCount(), 0));
        for (int t = 0; t < tabs.TabCount(); ++t) {
            for (int a = 0; a < 256; ++a) {
                const int b = unit.byteAt(tabs.tabPageNumber(t), a);
                held[at(t, a)] = b < 0 ? StoreCell::noData() : StoreCell::byte(b);
            }
        }
        return held;
    }

    /// Every cell the screen shows or a save writes: grid, WorkData and ReadData.
    ByCell<std::array<StoreCell, 3>> cells() const
    {
        ByCell<std::array<StoreCell, 3>> all(at(tabs.TabCount(), 0));
        for (int t = 0; t < tabs.TabCount(); ++t) {
            const int page = tabs.tabPageNumber(t);
            for (int a = 0; a < 256; ++a) {
                all[at(t, a)] = {tabs.grid(t).cell(a), store.WorkData.cell(0, a, page),
                                 store.ReadData.cell(0, a, page)};
            }
        }
        return all;
    }

    /// The files of the backup folder with their contents.
    std::map<QString, QByteArray> folderFiles() const
    {
        std::map<QString, QByteArray> files;
        const QStringList names = QDir(backupFolder).entryList(QDir::Files);
        for (const QString &name : names) {
            QFile f(backupFolder + QLatin1Char('/') + name);
            files[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
        }
        return files;
    }

    /// True when the command's scope reaches page.
    bool inScope(int page) const
    {
        switch (m_command.scope) {
        case TransferScope::AllPages:
            return true;
        case TransferScope::OnePage:
            return page == tabs.tabPageNumber(m_command.tab);
        case TransferScope::OneData:
            return page == byteAt.first;
        }
        return false;
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    const test::TempHome &home = bench().home;
    PageStore &store = bench().store;
    test::ScriptedMessageService messages;
    test::FakeClock clock;
    SimulatedCamcorder unit;
    FaultInjectingUnit faults{unit, clock};
    AppContext context{messages, clock, faults, home.path()};
    PageTabs tabs;
    RecordingRunHost view{clock};
    PageTransfer transfer{context.camcorder(), store, tabs, view};

    PageFileState fileState;
    CellEntry entry;
    std::pair<int, int> byteAt{-1, -1};
    QString backupFolder;
    ByCell<StoreCell> memoryBefore;
    ByCell<std::array<StoreCell, 3>> cellsBefore;
    std::map<QString, QByteArray> backupsBefore;

private:
    Command m_command;
};

/// The camcorder calls of a command on a healthy link, in order.
QList<UnitRoutine> healthyCalls(const Command &command)
{
    MatrixRun healthy(command);
    healthy.faults.recordCalls(true);
    healthy.run();
    healthy.faults.recordCalls(false);
    return healthy.faults.recordedCalls();
}

std::string caseName(const Command &c, const char *fault, int call, UnitRoutine routine)
{
    return QStringLiteral("%1_%2%3_%4")
        .arg(QLatin1String(c.name), QLatin1String(fault))
        .arg(call + 1, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(routineName(routine)))
        .toStdString();
}

/// Random failures hit only the reads and writes of a command, and a command of one byte or
/// one page has few of them: fewer seeds already give every pattern its run. All pages have
/// many, so they get more.
constexpr int SeedsForAllPages = 200;
constexpr int SeedsForOnePageOrByte = 50;
const double Rates[] = {0.03, 0.1, 0.3};

std::vector<MatrixCase> matrixCases()
{
    std::vector<MatrixCase> cases;
    for (int c = 0; c < int(commands().size()); ++c) {
        const Command &command = commands()[std::size_t(c)];
        cases.push_back({std::string(command.name) + "_Healthy", c});
        const QList<UnitRoutine> calls = healthyCalls(command);
        // The fault hits call n + 1 (named with its routine): n calls go through first.
        for (int n = 0; n < calls.size(); ++n) {
            cases.push_back(
                {caseName(command, "CableOutAtCall", n, calls.at(n)), c, Fault::CableOut, n});
            cases.push_back(
                {caseName(command, "FailCall", n, calls.at(n)), c, Fault::CallFails, n});
        }
        const quint32 seeds = command.scope == TransferScope::AllPages ? SeedsForAllPages
                                                                         : SeedsForOnePageOrByte;
        for (const double rate : Rates) {
            for (quint32 seed = 1; seed <= seeds; ++seed) {
                cases.push_back({QStringLiteral("%1_Random%2pct_Seed%3")
                                     .arg(QLatin1String(command.name))
                                     .arg(int(rate * 100))
                                     .arg(seed, 3, 10, QLatin1Char('0'))
                                     .toStdString(),
                                 c, Fault::Random, 0, rate, seed});
            }
        }
    }
    return cases;
}

void PrintTo(const MatrixCase &c, std::ostream *os)
{
    *os << c.name;
}

class FaultMatrix : public ::testing::TestWithParam<MatrixCase> {};

bool hasStep(const RunReport &report, const QString &action, Verdict verdict)
{
    for (const RunStep &s : report.steps()) {
        if (s.action.compare(action, Qt::CaseInsensitive) == 0 && s.verdict == verdict)
            return true;
    }
    return false;
}

TEST_P(FaultMatrix, ReportsOnceClaimsNothingUndoneAndEndsSafe)
{
    const MatrixCase &mc = GetParam();
    const Command &command = commands()[std::size_t(mc.command)];
    MatrixRun f(command);
    switch (mc.fault) {
    case Fault::None:
        break;
    case Fault::CableOut:
        f.faults.pullCableAfter(mc.call);
        break;
    case Fault::CallFails:
        f.faults.failCallAfter(mc.call);
        break;
    case Fault::Random:
        f.faults.setRandomFailures(mc.rate, mc.rate, mc.seed);
        break;
    }
    const Shown shown = f.run();
    const RunReport &report = f.transfer.lastReport();
    const QString all = shown.messages.join(QStringLiteral("\n---\n"));
    SCOPED_TRACE(all.toStdString());

    // One clear report: a link check that failed said so itself; a command that ran ends
    // with its own message (none after a good READ); never both, never two.
    const QString verb = command.writing ? QStringLiteral("Write") : QStringLiteral("Read");
    switch (shown.outcome) {
    case CommandOutcome::Done:
        EXPECT_TRUE(report.failures().isEmpty());
        EXPECT_EQ(shown.messages, command.writing ? QStringList{"Data Write Completed."}
                                                  : QStringList{});
        break;
    case CommandOutcome::LinkFailed:
        ASSERT_EQ(shown.messages.size(), 1);
        EXPECT_TRUE(shown.messages.first().startsWith(QStringLiteral("Communication error")));
        // Nothing was done: the report says nothing, not what the command before did.
        if (shown.ran) {
            EXPECT_TRUE(report.steps().isEmpty());
            EXPECT_TRUE(report.failures().isEmpty());
        }
        break;
    case CommandOutcome::Failed: {
        ASSERT_EQ(shown.messages.size(), 1);
        const QString &m = shown.messages.first();
        EXPECT_TRUE(m.startsWith(QStringLiteral("Data %1 Failed.\n").arg(verb)));
        ASSERT_FALSE(report.failures().isEmpty());
        for (const QString &line : report.failures())
            EXPECT_FALSE(line.trimmed().isEmpty());
        break;
    }
    case CommandOutcome::Stopped:
        ADD_FAILURE() << "nobody asked to stop";
        break;
    }
    if (shown.backup) {
        const bool backupFailed = shown.backup->outcome == CommandOutcome::Failed;
        EXPECT_EQ(shown.backupQuestions, backupFailed ? 1 : 0);
    }

    // Nothing claimed that was not done.
    const auto now = f.memory();
    const auto cells = f.cells();
    // A page a READ reached (a cell of it changed) holds nothing old.
    QSet<int> reached;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] != f.cellsBefore[i])
            reached.insert(int(i / 256));
    }
    // What the report says was done: the whole command, a page, or the one byte.
    const bool oneByte = command.scope == TransferScope::OneData;
    std::vector<bool> claimed;
    for (int t = 0; t < f.tabs.TabCount(); ++t) {
        const QString page = HexText::page(f.tabs.tabPageNumber(t));
        const QString step = oneByte ? QStringLiteral("%1 page %2 address %3")
                                           .arg(verb, page, QString(command.address))
                                     : QStringLiteral("%1 page %2").arg(verb, page);
        claimed.push_back(shown.outcome == CommandOutcome::Done
                          || hasStep(report, step, Verdict::Ok));
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int tab = int(i / 256);
        const int page = f.tabs.tabPageNumber(tab);
        const int address = int(i % 256);
        const auto &sides = cells[i];
        const auto &before = f.cellsBefore[i];
        const StoreCell held = now[i];
        const bool cellInScope = shown.outcome != CommandOutcome::LinkFailed && f.inScope(page)
                                 && (!oneByte || address == f.byteAt.second);
        // Named only when an assertion fails: the loop goes over every cell of every case.
        const auto where = [&] {
            return QStringLiteral("page %1 address %2")
                .arg(HexText::page(page), HexText::byte(address))
                .toStdString();
        };
        if (command.writing) {
            // A WRITE changes no cell of the screen or the store.
            ASSERT_EQ(sides, before) << where();
            const bool weByte = page == WriteEnablePage && address == WriteEnableAddress;
            if (cellInScope && claimed[std::size_t(tab)] && !weByte && sides[0].isByte()) {
                const StoreCell sent =
                    oneByte ? *StoreCell::fromText(f.entry.data) : sides[0];
                ASSERT_EQ(held, sent) << "reported written: " << where();
            }
            continue;
        }
        // A READ: the grid, WorkData and ReadData agree; a cell of the scope holds what the
        // camcorder holds or nothing, never an old byte; the rest is as it was.
        ASSERT_EQ(sides[0], sides[1]) << where();
        ASSERT_EQ(sides[1], sides[2]) << where();
        if (!cellInScope) {
            ASSERT_EQ(sides, before) << where();
        } else if (oneByte && sides != before) {
            ASSERT_EQ(sides[0], held) << where();
        } else if (!oneByte && reached.contains(tab)) {
            ASSERT_TRUE(sides[0].isEmpty() || sides[0] == held)
                << "an old byte looks read: " << where();
        }
        if (cellInScope && claimed[std::size_t(tab)]) {
            ASSERT_EQ(sides[0], held) << "reported read: " << where();
        }
    }

    // The page file state and the backups as they were; a new backup only when one was
    // taken, and then it is the camcorder as it was before the WRITE.
    EXPECT_EQ(f.fileState.DataFileTitle, QStringLiteral("KQZ bench"));
    EXPECT_EQ(f.fileState.DataFilePath, f.home.file(QStringLiteral("KQZ bench.dat")));
    auto files = f.folderFiles();
    const bool backupTaken = shown.backup && shown.backup->outcome == CommandOutcome::Done;
    if (backupTaken) {
        const QString name = QFileInfo(shown.backup->path).fileName();
        ASSERT_EQ(files.count(name), 1u);
        const Result<PageImage> saved = pageImageOfFile(shown.backup->path);
        ASSERT_TRUE(saved.ok()) << saved.error().text.toStdString();
        // A backup of one page or one byte holds that page alone.
        for (int t = 0; t < f.tabs.TabCount(); ++t) {
            const int page = f.tabs.tabPageNumber(t);
            const bool held = command.scope == TransferScope::AllPages || f.inScope(page);
            for (int a = 0; a < 256; ++a) {
                ASSERT_EQ(saved->cell(page, a),
                          held ? f.memoryBefore[MatrixRun::at(t, a)] : StoreCell())
                    << "page " << page << " address " << a;
            }
        }
        files.erase(name);
    }
    EXPECT_EQ(files, f.backupsBefore);

    // Once the cable is back the camcorder is in normal mode with write-enable off, or the
    // message said it is not; the next command puts it right.
    f.faults.setFaults(UnitFaults{});
    // The backup's question says what its read left behind.
    const QString last = shown.question + (shown.messages.isEmpty() ? QString()
                                                                     : shown.messages.last());
    if (f.unit.subPageMode()) {
        EXPECT_TRUE(last.contains(QStringLiteral("left in sub page mode")));
    }
    if (f.unit.byteAt(WriteEnablePage, WriteEnableAddress) != 0x00) {
        EXPECT_TRUE(last.contains(QStringLiteral("left write-enabled")));
    }
    EXPECT_EQ(f.transfer.readCommand(TransferScope::OneData, {"0", "00", ""}),
              CommandOutcome::Done)
        << f.transfer.lastReport().failures().join('\n').toStdString();
    EXPECT_FALSE(f.unit.subPageMode());
    EXPECT_EQ(f.unit.byteAt(WriteEnablePage, WriteEnableAddress), 0x00);
}

INSTANTIATE_TEST_SUITE_P(ReadAndWrite, FaultMatrix, ::testing::ValuesIn(matrixCases()),
                         [](const ::testing::TestParamInfo<MatrixCase> &p) {
                             return p.param.name;
                         });

} // namespace
} // namespace tavrel
