#pragma once
// "Kopírovat jako": a character in the forms people paste it in (the character itself, HTML
// references, the escapes of programming languages and URLs, its byte in a code page), each a menu
// item that shows the form and what it is, and puts the form on the clipboard.
#include <QString>

#include <vector>

class QMenu;

namespace orvenka {

class CodePage;

struct CopyAsForm {
    QString form; // what goes to the clipboard, "&#283;"
    QString what; // what it is, "HTML, desítkově"
};

// In menu order; the named reference only where HTML has a name, the byte only where `page` has one.
std::vector<CopyAsForm> copyAsForms(char32_t character, const CodePage &page);

// "&#283; — HTML, desítkově", with "&" doubled so that the menu shows it rather than taking a letter.
QString copyAsItemText(const CopyAsForm &form);

// Appends the items of the forms to `menu`.
void addCopyAsItems(QMenu *menu, char32_t character, const CodePage &page);
// Appends the submenu "Kopírovat jako" with the items of the forms, and returns it.
QMenu *addCopyAsMenu(QMenu *menu, char32_t character, const CodePage &page);

} // namespace orvenka
