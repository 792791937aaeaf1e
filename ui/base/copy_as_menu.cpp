#include "ui/base/copy_as_menu.hpp"

#include "catalogue/code_page.hpp"
#include "catalogue/copy_forms.hpp"
#include "ui/base/text_codec.hpp"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace orvenka {

namespace {

QString ascii(const std::string &text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

std::vector<CopyAsForm> copyAsForms(char32_t character, const CodePage &page)
{
    std::vector<CopyAsForm> forms;
    forms.push_back({QString::fromUcs4(&character, 1), QStringLiteral("znak")});
    forms.push_back({ascii(decimalReference(character)), QStringLiteral(u"HTML, desítkově")});
    forms.push_back({ascii(hexadecimalReference(character)), QStringLiteral(u"HTML, šestnáctkově")});
    if (const auto named = namedReference(character))
        forms.push_back({ascii(*named), QStringLiteral(u"HTML, pojmenovaný")});
    forms.push_back({ascii(unicodeEscape(character)), QStringLiteral("C, Java, JSON")});
    forms.push_back({ascii(utf8Escape(character)), QStringLiteral("bajty UTF-8")});
    forms.push_back({ascii(percentEncoding(character)), QStringLiteral("UTF-8 v adrese URL")});
    const auto byte = page.byteOf(character);
    if (byte && page.isDefined(*byte))
        forms.push_back(
            {ascii(*codePageByteEscape(character, page)), QStringLiteral("bajt %1").arg(fromCp1250(page.inName()))});
    return forms;
}

QString copyAsItemText(const CopyAsForm &form)
{
    QString shown = form.form;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return shown + QStringLiteral(u" — ") + form.what;
}

void addCopyAsItems(QMenu *menu, char32_t character, const CodePage &page)
{
    for (const CopyAsForm &form : copyAsForms(character, page)) {
        QAction *item = menu->addAction(copyAsItemText(form));
        QObject::connect(item, &QAction::triggered, item,
                         [text = form.form] { QGuiApplication::clipboard()->setText(text); });
    }
}

QMenu *addCopyAsMenu(QMenu *menu, char32_t character, const CodePage &page)
{
    QMenu *forms = menu->addMenu(QStringLiteral(u"Kopírovat &jako"));
    forms->setObjectName(QStringLiteral("KopirovatJako"));
    addCopyAsItems(forms, character, page);
    return forms;
}

} // namespace orvenka
