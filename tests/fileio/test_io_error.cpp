/*
 * Checks how I/O error numbers become codes and message texts, in two table-driven tests. One
 * starts from a code and expects the same text from ioErrorMessage and from an IoError built on
 * that code. The other starts from an errno value, which is first translated to a code, and
 * expects that code and its text from the resulting IoError.
 */
#include "fileio/io_error.hpp"

#include <QtTest>

#include <cerrno>

using namespace orvenka;

class TestIoError : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with its table by the _data suffix, so both names must change together;
    // the test slot then runs once per row.
    void ioErrorMessageHasTheRuntimeTexts_data();
    void ioErrorMessageHasTheRuntimeTexts();
    void errnoMapsToTheRuntimeCodes_data();
    void errnoMapsToTheRuntimeCodes();
};

void TestIoError::ioErrorMessageHasTheRuntimeTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("2") << 2 << QByteArray("File not found");
    QTest::newRow("3") << 3 << QByteArray("Invalid filename");
    QTest::newRow("4") << 4 << QByteArray("Too many open files");
    QTest::newRow("5") << 5 << QByteArray("File access denied");
    QTest::newRow("100") << 100 << QByteArray("Read beyond end of file");
    QTest::newRow("101") << 101 << QByteArray("Disk full");
    QTest::newRow("106") << 106 << QByteArray("Invalid numeric input");
    // A code without a text of its own falls back to "I/O error " plus the number.
    QTest::newRow("unnamed small code") << 1 << QByteArray("I/O error 1");
    // 102 lies between the named codes 101 and 106, so matching by range instead of by exact value
    // would fail here.
    QTest::newRow("unnamed code between named ones") << 102 << QByteArray("I/O error 102");
    QTest::newRow("unnamed large code") << 1117 << QByteArray("I/O error 1117");
}

void TestIoError::ioErrorMessageHasTheRuntimeTexts()
{
    // QFETCH looks the column up by this variable's name and type, so both must match addColumn.
    QFETCH(int, code);
    QFETCH(QByteArray, message);
    QCOMPARE(QByteArray::fromStdString(ioErrorMessage(code)), message);
    const IoError error(code);
    QCOMPARE(error.code(), code);
    QCOMPARE(QByteArray(error.what()), message);
}

void TestIoError::errnoMapsToTheRuntimeCodes_data()
{
    QTest::addColumn<int>("errnoValue");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("ENOENT") << ENOENT << 2 << QByteArray("File not found");
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << 3 << QByteArray("Invalid filename");
    QTest::newRow("EINVAL") << EINVAL << 3 << QByteArray("Invalid filename");
    QTest::newRow("ENOTDIR") << ENOTDIR << 3 << QByteArray("Invalid filename");
    QTest::newRow("EMFILE") << EMFILE << 4 << QByteArray("Too many open files");
    QTest::newRow("ENFILE") << ENFILE << 4 << QByteArray("Too many open files");
    QTest::newRow("EACCES") << EACCES << 5 << QByteArray("File access denied");
    QTest::newRow("EPERM") << EPERM << 5 << QByteArray("File access denied");
    QTest::newRow("EROFS") << EROFS << 5 << QByteArray("File access denied");
    QTest::newRow("EISDIR") << EISDIR << 5 << QByteArray("File access denied");
    QTest::newRow("ETXTBSY") << ETXTBSY << 5 << QByteArray("File access denied");
    QTest::newRow("ENOSPC") << ENOSPC << 101 << QByteArray("Disk full");
    QTest::newRow("EDQUOT") << EDQUOT << 101 << QByteArray("Disk full");
    QTest::newRow("EFBIG") << EFBIG << 101 << QByteArray("Disk full");
    // The expected text is built from the macro because errno numbers differ between platforms;
    // where EBUSY is 16 the row expects "I/O error 16".
    QTest::newRow("EBUSY keeps its number") << EBUSY << EBUSY << "I/O error " + QByteArray::number(EBUSY);
    // These numbers equal named codes but mean something else, so they must not borrow the names.
    QTest::newRow("EIO is not access denied") << EIO << 1117 << QByteArray("I/O error 1117");
    // On Linux ENETUNREACH is 101, the code for "Disk full", so passing the number through
    // unchanged would give the wrong text.
    QTest::newRow("ENETUNREACH is not a full disk") << ENETUNREACH << 1231 << QByteArray("I/O error 1231");
    QTest::newRow("EISCONN is not invalid numeric input") << EISCONN << 31 << QByteArray("I/O error 31");
    QTest::newRow("ELOOP is an invalid filename") << ELOOP << 3 << QByteArray("Invalid filename");
}

void TestIoError::errnoMapsToTheRuntimeCodes()
{
    QFETCH(int, errnoValue);
    QFETCH(int, code);
    QFETCH(QByteArray, message);
    // The bare mapping is checked before the IoError, so a wrong code shows up apart from a wrong
    // message.
    QCOMPARE(ioCodeFromErrno(errnoValue), code);
    const IoError error = ioErrorFromErrno(errnoValue);
    QCOMPARE(error.code(), code);
    QCOMPARE(QByteArray(error.what()), message);
}

// Runs the slots without creating an application object, so tests added here can't rely on an
// event loop.
QTEST_APPLESS_MAIN(TestIoError)
#include "test_io_error.moc"
