#pragma once
// The save dialogs of the exports (HTML page, PDF page). Each is made on first use and kept, so that
// it offers the last name.
#include <QFileDialog>

#include <optional>

namespace orvenka {

// What one export's dialog asks for.
struct ExportKind {
    const char *objectName;
    const char16_t *title;
    const char16_t *filter; // the first name filter; "Všechny soubory (*)" follows
    const char *suffix;     // added to a bare name
};
inline constexpr ExportKind kHtmlExport{"SaveDialog1", u"Uložit tabulku jako HTML soubor",
                                        u"HTML soubory (*.htm *.html)", "htm"};
inline constexpr ExportKind kPdfExport{"PdfSaveDialog", u"Uložit tabulku jako PDF soubor", u"PDF soubory (*.pdf)",
                                       "pdf"};

class ExportFileDialog : public QFileDialog {
    Q_OBJECT
public:
    ExportFileDialog(const ExportKind &kind, QWidget *parent);

    // The chosen file, or nothing when the user cancels.
    std::optional<QString> askFileName();
};

} // namespace orvenka
