// The comparison of two page data files of all 256 pages (tavrelctl diff A B, the data
// screen's Compare with a file): both files read and parsed, then every cell compared.
// Argument: how many cells differ.

#include "core/datahandling/pagecompare.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tavrel;

/// A page data file of 256 full pages, byte = address XOR page; the first `changed`
/// cells (page by page) hold the byte plus one.
QByteArray pageFile(int changed)
{
    QStringList lines{QStringLiteral("bench")};
    for (int page = 0; page < 256; ++page) {
        for (int address = 255; address >= 0; --address) {
            int byte = (address ^ page) & 0xFF;
            if (page * 256 + (255 - address) < changed)
                byte = (byte + 1) & 0xFF;
            lines << QStringLiteral("1%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        }
        lines << QStringLiteral("@");
    }
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

void BM_DiffTwoFiles(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.dat"));
    const QString b = dir.filePath(QStringLiteral("b.dat"));
    for (const auto &[path, changed] : {std::pair{a, 0}, std::pair{b, int(state.range(0))}}) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(pageFile(changed)) < 0) {
            state.SkipWithError("the files cannot be written");
            return;
        }
    }
    std::size_t found = 0;
    for (auto _ : state) {
        const Result<PageImage> left = pageImageOfFile(a);
        const Result<PageImage> right = pageImageOfFile(b);
        if (!left || !right) {
            state.SkipWithError("a file cannot be read");
            return;
        }
        found = PageImage::differences(*left, *right).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["differences"] = double(found);
}

/// The comparison alone, on images already read.
void BM_DiffImages(benchmark::State &state)
{
    PageImage left;
    PageImage right;
    for (int page = 0; page < PageImage::Pages; ++page) {
        for (int address = 0; address < PageImage::Addresses; ++address) {
            left.set(page, address, StoreCell::byte(address ^ page));
            const bool changed = page * 256 + address < state.range(0);
            right.set(page, address, StoreCell::byte((address ^ page) + (changed ? 1 : 0)));
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(PageImage::differences(left, right).size());
}

BENCHMARK(BM_DiffTwoFiles)->Arg(0)->Arg(1)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffImages)->Arg(0)->Arg(65536)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
