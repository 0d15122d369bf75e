// The user manual: the renderer keeps every chapter and picture and refuses
// a manual whose picture is missing; the built manual has every chapter of
// its source and every picture the program took for it, and a bookmark for
// every chapter and section that leads to the page showing it.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
struct TRun {
    int Code = -1;
    QString Output;
};

TRun run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return { -1, program + " did not finish: " + p.errorString() };
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll()) };
}

QString poppler(const QString& tool)
{
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty())
        qWarning("%s is missing: install the Debian package poppler-utils", qPrintable(tool));
    return exe;
}

// Text of the PDF, with the lines joined so a heading broken by the layout
// still reads whole, and ligatures ("fi" drawn as one glyph) taken apart.
QString pdfText(const QString& pdf)
{
    const TRun r = run(poppler("pdftotext"), { pdf, "-" });
    return r.Code == 0 ? r.Output.normalized(QString::NormalizationForm_KC).simplified() : QString();
}

// The text of one page (counted from 1).
QString pdfPageText(const QString& pdf, int page)
{
    const TRun r = run(poppler("pdftotext"), { "-f", QString::number(page), "-l", QString::number(page), pdf, "-" });
    return r.Code == 0 ? r.Output.normalized(QString::NormalizationForm_KC).simplified() : QString();
}

struct TBookmark {
    QString Title;
    int Page = 0;
    int Depth = 0; // 1 for the outline's top level
};

// The outline as poppler reads it: its items in order with their depth.
std::vector<TBookmark> pdfBookmarks(const QString& pdf)
{
    QTemporaryDir dir;
    const TRun r = run(poppler("pdftohtml"), { "-xml", "-i", "-q", pdf, dir.filePath("out") });
    QFile xml(dir.filePath("out.xml"));
    if (r.Code != 0 || !xml.open(QIODevice::ReadOnly))
        return {};
    std::vector<TBookmark> marks;
    int depth = 0;
    QXmlStreamReader reader(&xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("outline"))
            ++depth;
        else if (reader.isEndElement() && reader.name() == QLatin1String("outline"))
            --depth;
        else if (reader.isStartElement() && reader.name() == QLatin1String("item")) {
            const int page = reader.attributes().value("page").toInt();
            marks.push_back({ reader.readElementText().simplified(), page, depth });
        }
    }
    return marks;
}

int pdfImageCount(const QString& pdf)
{
    const TRun r = run(poppler("pdfimages"), { "-list", pdf });
    if (r.Code != 0)
        return -1;
    return int(r.Output.split('\n', Qt::SkipEmptyParts).size()) - 2; // two header lines
}

void write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QStringList headings(const QString& markdown)
{
    QStringList result;
    static const QRegularExpression heading(QStringLiteral("^#{1,2} +(.+)$"), QRegularExpression::MultilineOption);
    bool inCode = false;
    for (const QString& line : markdown.split('\n')) {
        if (line.startsWith("```"))
            inCode = !inCode;
        const auto m = heading.match(line);
        if (!inCode && m.hasMatch())
            result << m.captured(1).remove('*').trimmed();
    }
    return result;
}
}

class TestManual : public QObject {
    Q_OBJECT

private slots:
    void rendererKeepsChaptersAndPictures()
    {
        QTemporaryDir dir;
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(dir.filePath("shot.png")));
        // Long enough to run over several pages.
        QByteArray md = "# The manual\n\n# First chapter\n\n![a picture](shot.png)\n\n# Second chapter\n\n";
        for (int i = 0; i < 200; ++i)
            md += "Paragraph " + QByteArray::number(i) + " of the second chapter, long enough to wrap onto a second line of the page.\n\n";
        md += "## Last section\n\n| a | b |\n|---|---|\n| cell one | cell two |\n";
        write(dir.filePath("m.md"), md);
        const TRun r = run(ZR417A_MANUAL_TOOL, { dir.filePath("m.md"), dir.path(), dir.filePath("m.pdf") });
        QVERIFY2(r.Code == 0, qPrintable(r.Output));

        const QString text = pdfText(dir.filePath("m.pdf"));
        for (const char* s : { "First chapter", "Second chapter", "Last section", "cell one", "cell two", "Paragraph 0 ", "Paragraph 199 " })
            QVERIFY2(text.contains(s), s);
        // No paragraph is lost or shown twice where a page ends.
        for (int i = 0; i < 200; ++i)
            QCOMPARE(text.count(QStringLiteral("Paragraph %1 of").arg(i)), 1);
        QCOMPARE(pdfImageCount(dir.filePath("m.pdf")), 1);

        // Bookmarks: the chapters at the top, the section under its
        // chapter, each leading to the page that shows it.
        const std::vector<TBookmark> marks = pdfBookmarks(dir.filePath("m.pdf"));
        QCOMPARE(int(marks.size()), 3);
        QCOMPARE(marks[0].Title, QString("First chapter"));
        QCOMPARE(marks[0].Page, 2); // after the title and its contents
        QCOMPARE(marks[1].Title, QString("Second chapter"));
        QCOMPARE(marks[1].Page, 3);
        QCOMPARE(marks[2].Title, QString("Last section"));
        QCOMPARE(marks[2].Depth, marks[1].Depth + 1);
        QVERIFY(marks[2].Page > 3);
        QVERIFY(pdfPageText(dir.filePath("m.pdf"), marks[2].Page).contains("Last section"));
    }

    void rendererRefusesAMissingPicture()
    {
        QTemporaryDir dir;
        write(dir.filePath("m.md"), "# Chapter\n\n![gone](missing.png)\n");
        const TRun r = run(ZR417A_MANUAL_TOOL, { dir.filePath("m.md"), dir.path(), dir.filePath("m.pdf") });
        QVERIFY(r.Code != 0);
        QVERIFY2(r.Output.contains("missing.png"), qPrintable(r.Output));
    }

    void builtManualHasEveryChapterAndPicture()
    {
        QFile source(ZR417A_MANUAL_SOURCE);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString markdown = QString::fromUtf8(source.readAll());
        const QString text = pdfText(ZR417A_MANUAL_PDF);
        QVERIFY2(!text.isEmpty(), "no text in " ZR417A_MANUAL_PDF);
        const QStringList titles = headings(markdown);
        QVERIFY(titles.size() > 10);
        for (const QString& title : titles)
            QVERIFY2(text.contains(title), qPrintable(title + " is not in the manual"));

        // Every picture the program took is in the manual, and each one
        // shows something.
        QFile index(QStringLiteral(ZR417A_PICTURES) + "/index.txt");
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QStringList taken = QString::fromUtf8(index.readAll()).split('\n', Qt::SkipEmptyParts);
        QVERIFY(taken.contains("main-window.png"));
        for (const QString& name : taken) {
            QVERIFY2(markdown.contains("](" + name + ")"), qPrintable(name + " is not shown in the manual"));
            const QImage picture(QStringLiteral(ZR417A_PICTURES) + '/' + name);
            QVERIFY2(picture.width() >= 200 && picture.height() >= 100, qPrintable(name));
            QSet<QRgb> colours;
            for (int y = 0; y < picture.height(); y += 7)
                for (int x = 0; x < picture.width(); x += 7)
                    colours.insert(picture.pixel(x, y));
            QVERIFY2(colours.size() > 4, qPrintable(name + " is blank"));
        }
        QCOMPARE(pdfImageCount(ZR417A_MANUAL_PDF), int(markdown.count("![")));

        // A bookmark for every heading after the title, in order, each
        // on the page that shows its heading.
        const std::vector<TBookmark> marks = pdfBookmarks(ZR417A_MANUAL_PDF);
        QCOMPARE(int(marks.size()), int(titles.size()) - 1);
        for (size_t i = 0; i < marks.size(); ++i) {
            QCOMPARE(marks[i].Title, titles[qsizetype(i) + 1]);
            QVERIFY2(pdfPageText(ZR417A_MANUAL_PDF, marks[i].Page).contains(marks[i].Title),
                qPrintable(QStringLiteral("%1 is not on page %2").arg(marks[i].Title).arg(marks[i].Page)));
        }
    }
};

QTEST_GUILESS_MAIN(TestManual)
#include "tst_manual.moc"
