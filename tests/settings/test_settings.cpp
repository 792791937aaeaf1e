/*
 * Runs a test class that has no test functions.
 */
#include <QtTest>
class Placeholder : public QObject { Q_OBJECT };
QTEST_APPLESS_MAIN(Placeholder)
#include "test_settings.moc"
