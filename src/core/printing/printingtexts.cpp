/*
 * Maps each printing text to an offset from Base in the shared text table, choosing the table's
 * language from the program's language.
 */
#include "core/printing/printingtexts.h"

#include "core/app/texttable.h"

namespace tavrel {

namespace {

constexpr int Base = 4400;

/// The text in the language; English when the language is neither.
QString printingText(int language, int offset)
{
    // Language 1 stays 1; every other value, 0 and 3 included, reads language 2.
    return text(language == 1 ? 1 : 2, Base, offset);
}

} // namespace

QString PrintingTexts::previewItem(int language)
{
    return printingText(language, 0);
}

QString PrintingTexts::pdfItem(int language)
{
    return printingText(language, 1);
}

QString PrintingTexts::offerPdf(int language)
{
    return printingText(language, 2);
}

QString PrintingTexts::pdfTitle(int language)
{
    return printingText(language, 3);
}

QString PrintingTexts::pdfFilter(int language)
{
    return printingText(language, 4);
}

QString PrintingTexts::state(int language, PrinterEntry::State state)
{
    switch (state) {
    case PrinterEntry::State::Idle: return printingText(language, 5);
    case PrinterEntry::State::Printing: return printingText(language, 6);
    case PrinterEntry::State::Stopped: return printingText(language, 7);
    case PrinterEntry::State::Unknown: break;
    }
    // Unknown, and any value outside the listed states, falls through to offset 8.
    return printingText(language, 8);
}

QString PrintingTexts::toolTip(int language, const PrinterEntry &printer)
{
    const QString state = PrintingTexts::state(language, printer.state);
    // Without a description the tool tip is the state alone; with one it is, for example, "Office
    // laser (idle)".
    return printer.description.isEmpty() ? state
                                         : printer.description + QStringLiteral(" (")
                                               + state + QLatin1Char(')');
}

} // namespace tavrel
