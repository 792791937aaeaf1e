#pragma once
// What the print module offers the program. Qt's print support is a library of its own, which the
// dynamic loader would load and relocate at every start; only "Tisk…" needs it, so it lives in a
// module the program loads when the user asks to print.
#include <functional>

class QPagedPaintDevice;
class QString;
class QWidget;

namespace orvenka {

// Shows the print dialog over `parent` for a one-page A4 landscape document named `documentName`
// and, once the user accepts it, has `paint` paint the page on the printer chosen. Returns false
// when the user cancels. Whatever `paint` throws passes through.
using PrintWithDialog = bool (*)(QWidget *parent, const QString &documentName,
                                 const std::function<void(QPagedPaintDevice &)> &paint);

// The module's file name without its suffix, and the name of its one entry, a PrintWithDialog.
inline constexpr char kPrintModuleName[] = "orvenka_print";
inline constexpr char kPrintModuleEntry[] = "orvenkaPrintWithDialog";

} // namespace orvenka
