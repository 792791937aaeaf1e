#pragma once
// The floor for a program that draws text: a QMainWindow whose central widget is one QLabel with a
// Czech sentence. Any Qt program that shows text pays fontconfig's start, Qt's font database and one
// font match; this window pays nothing else.
#include <QLabel>
#include <QMainWindow>

inline void fillLabelWindow(QMainWindow &window)
{
    window.setCentralWidget(new QLabel(QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy."), &window));
}
