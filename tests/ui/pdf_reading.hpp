#pragma once
// Reading a PDF file back as any reader would, with the poppler tools: its words and where they
// stand, its page count and size, its fonts, and the page rendered to an image.
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace orvenka::testing {

// The tool's standard output; nothing when it cannot be run or fails.
inline std::optional<QByteArray> popplerOutput(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForStarted(10000)) {
        qWarning().noquote() << tool << "cannot be started; scripts/setup --tests installs poppler-utils";
        return std::nullopt;
    }
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << tool << "failed:" << process.readAllStandardError();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// A word of the page, its box in points from the page's top left.
struct PdfWord {
    QString text;
    QRectF box;
};

inline QString unescapedXml(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// Every word pdftotext finds, with its box.
inline std::optional<QList<PdfWord>> pdfWords(const QString &pdf)
{
    const auto out = popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                                 QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!out)
        return std::nullopt;
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*?)</word>)re"));
    QList<PdfWord> words;
    for (const QRegularExpressionMatch &m : word.globalMatch(QString::fromUtf8(*out))) {
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({unescapedXml(m.captured(5)), QRectF(topLeft, bottomRight)});
    }
    return words;
}

// The text as pdftotext reads it, in reading order.
inline std::optional<QString> pdfText(const QString &pdf)
{
    const auto out = popplerOutput(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!out)
        return std::nullopt;
    return QString::fromUtf8(*out);
}

// The value of a line of pdfinfo, such as "Pages" or "Page size".
inline std::optional<QString> pdfInfo(const QString &pdf, const QString &field)
{
    const auto out = popplerOutput(QStringLiteral("pdfinfo"), {pdf});
    if (!out)
        return std::nullopt;
    for (const QString &line : QString::fromUtf8(*out).split(QLatin1Char('\n'))) {
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return QString();
}

// The fonts pdffonts lists as embedded, by their names without the subset tag ("ABCDEF+").
inline std::optional<QStringList> embeddedFonts(const QString &pdf)
{
    const auto out = popplerOutput(QStringLiteral("pdffonts"), {pdf});
    if (!out)
        return std::nullopt;
    QStringList names;
    const QStringList lines = QString::fromUtf8(*out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(2)) { // after the header and its rule
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // ... emb sub uni object generation
        if (columns.size() >= 6 && columns[columns.size() - 5] == QLatin1String("yes"))
            names << columns.first().section(QLatin1Char('+'), -1);
    }
    return names;
}

// The first page rendered at one pixel per point.
inline QImage renderedPage(const QString &pdf)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    if (!popplerOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                                    QStringLiteral("-singlefile"), pdf, base}))
        return {};
    return QImage(base + QStringLiteral(".png"));
}

} // namespace orvenka::testing
