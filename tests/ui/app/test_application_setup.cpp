/*
 * Checks the pictures and texts that the application set-up provides. initTestCase calls
 * setUpApplication once before the other slots, which then look at its effects through
 * QApplication, icons and newly made dialogs.
 */
#include "ui/app/application_setup.hpp"
#include "ui/base/pictures.hpp"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include <algorithm>

using namespace orvenka;

class TestApplicationSetup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void pictureIsRenderedAtTheSizeAskedFor_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("menu size") << QSize(16, 16);
        QTest::newRow("window icon size") << QSize(32, 32);
        QTest::newRow("wider than high keeps it square") << QSize(48, 20);
    }
    void pictureIsRenderedAtTheSizeAskedFor()
    {
        QFETCH(QSize, size);
        const QIcon picture = svgPicture(QStringLiteral(":/images/bold.svg"));
        QVERIFY(!picture.isNull());
        // The picture takes the shorter side for both directions: 48 by 20 gives 20 by 20.
        const QSize square(std::min(size.width(), size.height()), std::min(size.width(), size.height()));
        QCOMPARE(picture.actualSize(size), square);
        const QImage image = picture.pixmap(size).toImage();
        QCOMPARE(image.size(), square);
        // Drawn, not blank: some pixel is opaque.
        bool opaque = false;
        // Both loop conditions ask the flag, so the search ends at the first fully opaque pixel.
        for (int y = 0; y < image.height() && !opaque; ++y)
            for (int x = 0; x < image.width() && !opaque; ++x)
                opaque = qAlpha(image.pixel(x, y)) == 255;
        QVERIFY(opaque);
    }

    void picturesOfOneFileShareTheirRendering()
    {
        const QPixmap first = svgPicture(QStringLiteral(":/images/italic.svg")).pixmap(16, 16);
        const QPixmap second = svgPicture(QStringLiteral(":/images/italic.svg")).pixmap(16, 16);
        // The cache key identifies the pixmap data itself. Equal keys mean that two separately
        // requested icons share one rendering, not merely that they look alike.
        QCOMPARE(first.cacheKey(), second.cacheKey());
    }

    void disabledPictureIsMadeByTheStyle()
    {
        const QIcon picture = svgPicture(QStringLiteral(":/images/add.svg"));
        const QImage normal = picture.pixmap(QSize(16, 16), QIcon::Normal).toImage();
        const QImage disabled = picture.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
        QCOMPARE(disabled.size(), normal.size());
        // Only a difference is demanded, since how a disabled picture looks is left to the style.
        QVERIFY(disabled != normal);
    }

    void programIconOffersItsTwoDesignSizes()
    {
        QCOMPARE(programIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
        // The window icon was set by setUpApplication; it must offer the same sizes in the same
        // order.
        QCOMPARE(QApplication::windowIcon().availableSizes(), programIcon().availableSizes());
    }

    void deferredStandardPicturesStillDraw_data()
    {
        QTest::addColumn<QStyle::StandardPixmap>("which");
        QTest::newRow("OK button") << QStyle::SP_DialogOkButton;
        QTest::newRow("tool bar extension arrow") << QStyle::SP_ToolBarHorizontalExtensionButton;
        // The control case: an ordinary picture must still come through unchanged handling.
        QTest::newRow("a picture that is not deferred") << QStyle::SP_DialogCancelButton;
    }
    void deferredStandardPicturesStillDraw()
    {
        QFETCH(QStyle::StandardPixmap, which);
        const QIcon picture = QApplication::style()->standardIcon(which);
        QVERIFY(!picture.isNull());
        // An icon can exist and yet draw nothing, so a pixmap is requested as well.
        QVERIFY(!picture.pixmap(16, 16).isNull());
    }

    // Qt's own dialogs and standard buttons speak Czech, as the rest of the program does.
    void qtTextsAreCzech()
    {
        QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), u"Uložit"_qs);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), u"Zrušit"_qs);

        QFileDialog files;
        // Makes Qt build the dialog from its own widgets; a native dialog would have no such
        // children for findChild to find.
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(files.findChild<QLabel *>(u"lookInLabel"_qs)->text(), u"Hledat v:"_qs);
        const auto fileButtons = files.findChild<QDialogButtonBox *>()->buttons();
        QCOMPARE(fileButtons.size(), 2);
        // The order of the buttons depends on the style, so the save button may be at either end.
        QVERIFY(fileButtons.first()->text() == u"&Uložit"_qs || fileButtons.last()->text() == u"&Uložit"_qs);

        QColorDialog colours;
        colours.setOption(QColorDialog::DontUseNativeDialog);
        QStringList texts;
        for (const QLabel *label : colours.findChildren<QLabel *>())
            texts << label->text();
        // On failure the message lists all label texts found.
        QVERIFY2(texts.contains(u"&Červená:"_qs), qPrintable(texts.join(u" | "_qs)));
    }
};

// Widgets, icons and pixmaps need a QApplication, which this macro creates before the slots run.
QTEST_MAIN(TestApplicationSetup)
#include "test_application_setup.moc"
