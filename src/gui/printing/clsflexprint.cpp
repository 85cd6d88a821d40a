/*
 * Draws text on a paged device through one QPainter scaled by Zoom, keeping a current position
 * (m_x, m_y) in the painter's scaled units. Each printed line advances that position by the line
 * spacing of the current font and returns it to the left edge, so a font size change also changes
 * how far the next line moves. begin() must succeed before anything is drawn. printSheet() builds
 * a page from header, body and footer, NewPage() moves to the next one, and EndDoc() or KillDoc()
 * close the painter; only a QPrinter adds printer names and error states to the reports.
 */
#include "gui/printing/clsflexprint.h"

#include "core/printing/gridtext.h"
#include "core/printing/sheetlayout.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPrinter>

namespace tavrel {

namespace {

// The painter is scaled by this factor, and width() and height() divide the device size by it so
// that positions still reach the page edges: a device 1000 units wide gives width() of about
// 1111.1.
constexpr double Zoom = 0.9;

QString printerProblem(const QPrinter &printer)
{
    return QStringLiteral("The printer \"%1\" reports an error.").arg(printer.printerName());
}

} // namespace

clsflexprint::clsflexprint(QPagedPaintDevice &device) : m_device(device)
{
    // Courier New where it is installed; fontconfig gives a metric twin (Liberation Mono),
    // and characters it lacks (Japanese model names) come from a CJK font.
    m_font.setFamily(QStringLiteral("Courier New"));
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setFixedPitch(true);
    m_font.setPointSize(m_fontSize);
}

clsflexprint::~clsflexprint()
{
    // Ends a painter that EndDoc() or KillDoc() did not reach, so the device is not left with an
    // open document.
    if (m_painter.isActive())
        m_painter.end();
}

Result<void> clsflexprint::begin()
{
    if (!m_painter.begin(&m_device)) {
        // Only a QPrinter can name its printer or output file; any other device gets the generic
        // message.
        if (auto *printer = dynamic_cast<QPrinter *>(&m_device)) {
            const QString where = printer->outputFileName().isEmpty()
                                      ? QStringLiteral("The printer \"%1\"")
                                            .arg(printer->printerName())
                                      : QStringLiteral("The file \"%1\"")
                                            .arg(printer->outputFileName());
            return Error{where + QStringLiteral(" cannot be printed to.")};
        }
        return Error{QStringLiteral("Printing could not start.")};
    }
    // QPainter::begin() resets the painter's state, so the zoom, font and pen have to be set after
    // it.
    m_painter.scale(Zoom, Zoom);
    m_painter.setFont(m_font);
    m_painter.setPen(Qt::black);
    m_x = 0;
    m_y = 0;
    return {};
}

void clsflexprint::setFontName(const QString &name)
{
    m_font.setFamily(name);
    // Before begin() the font is only stored; begin() applies it.
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

void clsflexprint::setFontSize(int points)
{
    m_fontSize = points;
    m_font.setPointSize(points);
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

double clsflexprint::width() const
{
    return m_device.width() / Zoom;
}

double clsflexprint::height() const
{
    return m_device.height() / Zoom;
}

double clsflexprint::lineHeight() const
{
    // The metrics are taken for the device, so the spacing is in the same units the painter's
    // scaled drawing uses.
    return QFontMetricsF(m_font, &m_device).lineSpacing();
}

void clsflexprint::newLine()
{
    m_y += lineHeight();
    m_x = 0;
}

void clsflexprint::printLine(const QString &text)
{
    // An empty line draws nothing but still moves down one line, which is how LineSpace() makes a
    // blank line.
    if (!text.isEmpty()) {
        const QFontMetricsF metrics(m_font, &m_device);
        // drawText() places the baseline at the point, so adding the ascent puts the top of the
        // glyphs at m_y.
        m_painter.drawText(QPointF(m_x, m_y + metrics.ascent()), text);
    }
    newLine();
}

void clsflexprint::PrintHeder()
{
    m_y = 0;
    // The title therefore sits one line below the top; x is set after newLine() because newLine()
    // resets it to 0.
    newLine();
    m_x = width() / 4;
    printLine(TitleText);
}

void clsflexprint::PrintFooder()
{
    // The footer's y is truncated to an integer: a height of 1000 gives 950.
    m_y = int(height() * 0.95);
    m_x = width() * 0.45;
    printLine(PageText);
}

void clsflexprint::SubTitle(const QString &text)
{
    printLine(GridText::subTitle(text));
}

void clsflexprint::LineSpace()
{
    printLine(QString());
}

void clsflexprint::PrintPage()
{
    if (MsFlexGrid == nullptr)
        return;
    for (const QString &line : GridText::lines(*MsFlexGrid, col))
        printLine(line);
}

void clsflexprint::printSheet(const Sheet &sheet)
{
    // The header uses the sheet's size, each body line its own, and the sheet's size is restored
    // for the footer; every line advances by the spacing of its own size.
    setFontSize(sheet.fontSize);
    TitleText = sheet.title;
    PrintHeder();
    for (const SheetLine &line : sheet.body) {
        setFontSize(line.fontSize);
        printLine(line.text);
    }
    setFontSize(sheet.fontSize);
    PageText = sheet.footer;
    PrintFooder();
}

bool clsflexprint::NewPage()
{
    m_x = 0;
    m_y = 0;
    // The position is reset even when the device refuses the page.
    return m_device.newPage();
}

Result<void> clsflexprint::EndDoc()
{
    // The painter is ended first so that the printer has finished the job before its state is
    // checked.
    if (m_painter.isActive() && !m_painter.end())
        return Error{QStringLiteral("The document could not be finished.")};
    if (auto *printer = dynamic_cast<QPrinter *>(&m_device);
        printer && printer->printerState() == QPrinter::Error)
        return Error{printerProblem(*printer)};
    return {};
}

void clsflexprint::KillDoc()
{
    if (auto *printer = dynamic_cast<QPrinter *>(&m_device))
        printer->abort();
    if (m_painter.isActive())
        m_painter.end();
}

} // namespace tavrel
