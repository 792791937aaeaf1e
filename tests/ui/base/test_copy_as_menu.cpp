// The "Kopírovat jako" forms of a character: which are offered, in what order, named how, and what
// each menu item puts on the clipboard.
#include "catalogue/czech_code_pages.hpp"
#include "ui/base/copy_as_menu.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QtTest>

using namespace orvenka;

namespace {

QStringList formsOf(char32_t character, const CodePage &page)
{
    QStringList forms;
    for (const CopyAsForm &form : copyAsForms(character, page))
        forms << form.form + QLatin1Char('|') + form.what;
    return forms;
}

} // namespace

class TestCopyAsMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formsOfACharacter_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<bool>("kamenicky"); // in Kamenický rather than Windows-1250
        QTest::addColumn<QStringList>("forms");
        QTest::newRow("ě in Windows-1250") << uint(U'ě') << false
                                           << QStringList{u"ě|znak"_qs,
                                                          u"&#283;|HTML, desítkově"_qs,
                                                          u"&#x11B;|HTML, šestnáctkově"_qs,
                                                          u"&ecaron;|HTML, pojmenovaný"_qs,
                                                          u"\\u011B|C, Java, JSON"_qs,
                                                          u"\\xC4\\x9B|bajty UTF-8"_qs,
                                                          u"%C4%9B|UTF-8 v adrese URL"_qs,
                                                          u"\\xEC|bajt ve Windows-1250"_qs};
        QTest::newRow("ě in Kamenický: its byte there") << uint(U'ě') << true
                                                        << QStringList{u"ě|znak"_qs,
                                                                       u"&#283;|HTML, desítkově"_qs,
                                                                       u"&#x11B;|HTML, šestnáctkově"_qs,
                                                                       u"&ecaron;|HTML, pojmenovaný"_qs,
                                                                       u"\\u011B|C, Java, JSON"_qs,
                                                                       u"\\xC4\\x9B|bajty UTF-8"_qs,
                                                                       u"%C4%9B|UTF-8 v adrese URL"_qs,
                                                                       u"\\x88|bajt v Kamenickém"_qs};
        QTest::newRow("beyond the pages: no name, no byte, two UTF-16 halves")
            << uint(U'\U0001F642') << false
            << QStringList{u"\U0001F642|znak"_qs,
                           u"&#128578;|HTML, desítkově"_qs,
                           u"&#x1F642;|HTML, šestnáctkově"_qs,
                           u"\\uD83D\\uDE42|C, Java, JSON"_qs,
                           u"\\xF0\\x9F\\x99\\x82|bajty UTF-8"_qs,
                           u"%F0%9F%99%82|UTF-8 v adrese URL"_qs};
        QTest::newRow("an undefined code has no byte")
            << uint(0x81) << false
            << QStringList{u"\u0081|znak"_qs,           u"&#129;|HTML, desítkově"_qs, u"&#x81;|HTML, šestnáctkově"_qs,
                           u"\\u0081|C, Java, JSON"_qs, u"\\xC2\\x81|bajty UTF-8"_qs, u"%C2%81|UTF-8 v adrese URL"_qs};
    }
    void formsOfACharacter()
    {
        QFETCH(uint, character);
        QFETCH(bool, kamenicky);
        QFETCH(QStringList, forms);
        QCOMPARE(formsOf(char32_t(character), kamenicky ? orvenka::kamenicky() : windows1250()), forms);
    }

    // The menu shows "&" as it is, and every item puts its form on the clipboard.
    void itemsCopyTheirForms()
    {
        QMenu menu;
        QMenu *forms = addCopyAsMenu(&menu, U'&', windows1250());
        QCOMPARE(forms->title(), u"Kopírovat &jako"_qs); // J: the fields' own menu has "&Kopírovat"
        QCOMPARE(menu.actions(), QList<QAction *>{forms->menuAction()});
        const std::vector<CopyAsForm> expected = copyAsForms(U'&', windows1250());
        QCOMPARE(forms->actions().size(), qsizetype(expected.size()));
        QCOMPARE(forms->actions().at(3)->text(), u"&&amp; — HTML, pojmenovaný"_qs);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QGuiApplication::clipboard()->setText(u"před"_qs);
            forms->actions().at(qsizetype(i))->trigger();
            QCOMPARE(QGuiApplication::clipboard()->text(), expected[i].form);
        }
    }
};

QTEST_MAIN(TestCopyAsMenu)
#include "test_copy_as_menu.moc"
