// The typing view in a window of its own, for the end-to-end test: each line read from standard
// input is a character to show, and the view's texts are written back as one line of tab-separated
// fields (the keys' label, keys, Compose, Linux, Windows, Windows' command line), read from the
// widgets as a user reads them.
#include "ui/base/shown_table.hpp"
#include "ui/dialogs/typing_ways_view.hpp"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSocketNotifier>

#include <cstdio>
#include <iostream>
#include <string>

using namespace orvenka;

namespace {

QString keysLabel(const TypingWaysView &view)
{
    const auto *keys = view.findChild<QLineEdit *>("TypingKeys");
    for (const QLabel *label : view.findChildren<QLabel *>())
        if (label->buddy() == keys)
            return label->text();
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const ShownTable shown;
    TypingWaysView view(std::make_shared<TypingGuide>(shown));
    view.setWindowTitle(QStringLiteral("Orvenka typing probe"));
    view.show();

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &view, [&view, &input] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            input.setEnabled(false);
            QApplication::quit();
            return;
        }
        const QList<uint> characters = QString::fromStdString(line).toUcs4();
        if (characters.isEmpty())
            return;
        view.showCharacter(characters.front());
        QStringList fields{keysLabel(view)};
        for (const char *name : {"TypingKeys", "TypingCompose", "TypingLinux", "TypingWindowsAnsi", "TypingWindowsOem"})
            fields << view.findChild<QLineEdit *>(name)->text();
        std::printf("%s\n", fields.join(QLatin1Char('\t')).toUtf8().constData());
        std::fflush(stdout);
    });
    return application.exec();
}
