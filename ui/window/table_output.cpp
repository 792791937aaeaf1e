#include "ui/window/table_output.hpp"

#include "export/html_page.hpp"
#include "fileio/file_replacement.hpp"
#include "fileio/line_reader.hpp"
#include "ui/base/error_display.hpp"
#include "ui/base/made_on_demand.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/controls/tcolor.hpp"
#include "ui/dialogs/export_file_dialog.hpp"
#include "ui/dialogs/table_print.hpp"
#include "ui/window/export_snapshot.hpp"
#include "ui/window/window_settings.hpp"

#include <QFile>

namespace orvenka {

namespace {

// What the cells do not hold of the grid's look, from the window's settings.
PrintedLook printedLook(const SettingsSnapshot &settings)
{
    return {fromCp1250(settings.fontName), toQColor(settings.grid.colour), fromCp1250(settings.backgroundStyle)};
}

// The file the user chose, replaced by `bytes` as a whole; a failure leaves the old file as it was.
void replaceChosenFile(QWidget *window, const QString &chosen, std::string_view bytes)
{
    const Replacement replaced = replaceFile(std::filesystem::path(QFile::encodeName(chosen).toStdString()), bytes);
    if (replaced.folderNotFlushed)
        showSavedButNotFlushed(window, *replaced.folderNotFlushed);
}

} // namespace

TableOutput::TableOutput(const ShownTable &shown, const WindowSettings &settings, const GridCells &cells,
                         QWidget *window)
    : QObject(window), shown_(shown), settings_(settings), cells_(cells), window_(window)
{
}

void TableOutput::saveHtml()
{
    const std::optional<QString> chosen = madeOnDemand(htmlDialog_, kHtmlExport, window_)->askFileName();
    if (!chosen)
        return;
    replaceChosenFile(window_, *chosen, joinLines(buildHtmlPage(exportSnapshot(settings_.snapshot(), shown_.view()))));
}

void TableOutput::print() { printWithDialog(window_, shown_, cells_, printedLook(settings_.snapshot())); }

void TableOutput::savePdf()
{
    const std::optional<QString> chosen = madeOnDemand(pdfDialog_, kPdfExport, window_)->askFileName();
    if (!chosen)
        return;
    // The whole document first, then one replacement.
    const QByteArray pdf = tablePdf(shown_, cells_, printedLook(settings_.snapshot()));
    replaceChosenFile(window_, *chosen, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

} // namespace orvenka
