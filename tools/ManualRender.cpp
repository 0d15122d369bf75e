// Build-time tool: renders the user manual from Markdown into a PDF with
// Qt's own Markdown reader and PDF writer.
//   zr417a-manual MANUAL.md PICTURES_DIR OUT.pdf
// Pictures are looked up in PICTURES_DIR, then beside MANUAL.md; a picture
// that is missing fails the build rather than leaving a hole in the manual.
// A table of contents with the page of each chapter follows the title, and
// the PDF carries bookmarks to every chapter and section.
#include "PdfOutline.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {
int fail(const QString& what)
{
    std::fprintf(stderr, "zr417a-manual: %s\n", qPrintable(what));
    return 1;
}

constexpr int Resolution = 300; // dots per inch of the PDF's coordinates
constexpr qreal ScreenDpi = 96; // pictures are laid out as 96-dpi pixels

// Fits every picture into the text width, keeping its proportions. The
// formats are changed after the walk, which a change would disturb.
void FitPictures(QTextDocument& doc, qreal maxWidth)
{
    std::vector<std::pair<int, QTextImageFormat>> changes;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QImage picture = doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
            if (picture.isNull())
                continue;
            const qreal width = std::min<qreal>(picture.width(), maxWidth);
            image.setWidth(width);
            image.setHeight(width * picture.height() / picture.width());
            for (int i = 0; i < fragment.length(); ++i)
                changes.emplace_back(fragment.position() + i, image);
        }
    }
    for (const auto& [position, image] : changes) {
        QTextCursor c(&doc);
        c.setPosition(position);
        c.setPosition(position + 1, QTextCursor::KeepAnchor);
        c.setCharFormat(image);
    }
}

// Moves a paragraph that would be cut by the end of a page to the next
// page, so no page ends in the middle of one (a text extractor would also
// see its lines on both pages). Table cells are left to the table.
void KeepParagraphsWhole(QTextDocument& doc)
{
    const qreal pageHeight = doc.pageSize().height();
    // Blocks are looked at in order; moving one lays out all after it anew.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (QTextCursor(b).currentFrame() != doc.rootFrame())
            continue;
        const QRectF r = doc.documentLayout()->blockBoundingRect(b);
        if (r.height() >= pageHeight || std::floor(r.top() / pageHeight) == std::floor((r.bottom() - 1) / pageHeight))
            continue;
        QTextBlockFormat f = b.blockFormat();
        f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).setBlockFormat(f);
        doc.markContentsDirty(0, doc.characterCount());
        doc.pageCount();
    }
}

// The chapters: the level-1 headings after the title.
std::vector<QTextBlock> Chapters(const QTextDocument& doc)
{
    std::vector<QTextBlock> chapters;
    for (QTextBlock b = doc.begin().next(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() == 1)
            chapters.push_back(b);
    return chapters;
}

// The Markdown with a table of contents after its title line: each chapter
// and, for now, no page; FillContents writes the pages once laid out.
QString WithContents(const QString& markdown, const QTextDocument& doc)
{
    QString toc = QStringLiteral("\n\n**Contents**\n\n| Chapter | Page |\n|---|---:|\n");
    for (const QTextBlock& b : Chapters(doc))
        toc += QStringLiteral("| %1 | 0 |\n").arg(b.text().replace(QLatin1Char('|'), QLatin1String("\\|")));
    const qsizetype titleEnd = markdown.indexOf(QLatin1Char('\n'));
    return titleEnd < 0 ? markdown + toc : markdown.left(titleEnd) + toc + markdown.mid(titleEnd);
}

// The page each chapter starts on, into the contents table (the first table).
void FillContents(QTextDocument& doc)
{
    QTextTable* table = nullptr;
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable*>(frame)))
            break;
    const std::vector<QTextBlock> chapters = Chapters(doc);
    if (!table || table->rows() != int(chapters.size()) + 1)
        return;
    const qreal pageHeight = doc.pageSize().height();
    for (size_t i = 0; i < chapters.size(); ++i) {
        const qreal top = doc.documentLayout()->blockBoundingRect(chapters[i]).top();
        QTextCursor c = table->cellAt(int(i) + 1, 1).firstCursorPosition();
        c.setPosition(table->cellAt(int(i) + 1, 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        c.insertText(QString::number(int(std::floor(top / pageHeight)) + 1));
    }
}

// A bookmark for every chapter and section heading after the title, where
// the laid-out document puts it; PdfTop maps a page's top to PDF units.
std::vector<TPdfBookmark> Bookmarks(const QTextDocument& doc, qreal pdfTop, qreal pdfPerUnit)
{
    std::vector<TPdfBookmark> marks;
    const qreal pageHeight = doc.pageSize().height();
    for (QTextBlock b = doc.begin().next(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if (level != 1 && level != 2)
            continue;
        const qreal top = doc.documentLayout()->blockBoundingRect(b).top();
        const int page = int(std::floor(top / pageHeight));
        marks.push_back({ b.text(), level, page, pdfTop - (top - page * pageHeight) * pdfPerUnit });
    }
    return marks;
}

// Tables from Markdown get thin borders and some padding, as a reader
// expects of a table on paper.
void StyleTables(QTextDocument& doc)
{
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat f = table->format();
            f.setBorder(Resolution / 150.0);
            f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            f.setBorderCollapse(true);
            f.setCellPadding(Resolution / 30.0);
            f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            table->setFormat(f);
        }
    }
}
}

int main(int argc, char** argv)
{
    // Runs during the build, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: zr417a-manual MANUAL.md PICTURES_DIR OUT.pdf\n");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(args[1], source.errorString()));
    const QString markdown = QString::fromUtf8(source.readAll());

    QTextDocument doc;
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPointSizeF(10);
    doc.setDefaultFont(body);
    doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    if (doc.isEmpty())
        return fail(args[1] + " is empty");
    doc.setMarkdown(WithContents(markdown, doc), QTextDocument::MarkdownDialectGitHub);

    // Every picture the text names must be there.
    const QDir pictures(args[2]);
    const QDir besideSource = QFileInfo(args[1]).absoluteDir();
    static const QRegularExpression imageRef(QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)\))"));
    int count = 0;
    for (auto m = imageRef.globalMatch(markdown); m.hasNext();) {
        const QString name = m.next().captured(1);
        const QString file = pictures.exists(name) ? pictures.filePath(name) : besideSource.filePath(name);
        const QImage picture(file);
        if (picture.isNull())
            return fail(QStringLiteral("picture %1 is missing (looked in %2 and %3)")
                            .arg(name, pictures.path(), besideSource.path()));
        doc.addResource(QTextDocument::ImageResource, QUrl(name), picture);
        ++count;
    }

    QPdfWriter pdf(args[3]);
    pdf.setResolution(Resolution);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 18, 20, 22), QPageLayout::Millimeter);
    pdf.setTitle(QStringLiteral("ZR417A User Manual"));
    pdf.setCreator(QStringLiteral("ZR417A"));

    // Each chapter starts on a new page; code stands on a grey ground.
    for (QTextBlock b = doc.begin().next(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        if (f.headingLevel() == 1)
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        else if (f.hasProperty(QTextFormat::BlockCodeFence))
            f.setBackground(QColor(0xee, 0xee, 0xee));
        else
            continue;
        QTextCursor(b).setBlockFormat(f);
    }

    // Lay the text out page by page in the PDF's own units. The formats are
    // settled first: the layout does not follow every later change.
    const QRectF page(QPointF(0, 0), QSizeF(pdf.width(), pdf.height()));
    StyleTables(doc);
    FitPictures(doc, page.width() / Resolution * ScreenDpi);
    doc.documentLayout()->setPaintDevice(&pdf);
    const qreal footer = Resolution * 0.35; // room for the page number
    doc.setDocumentMargin(0);
    doc.setPageSize(QSizeF(page.width(), page.height() - footer));
    doc.markContentsDirty(0, doc.characterCount());
    KeepParagraphsWhole(doc);
    // The page numbers take no more room than the zeros they replace.
    FillContents(doc);
    doc.markContentsDirty(0, doc.characterCount());

    QPainter p;
    if (!p.begin(&pdf))
        return fail("cannot write " + args[3]);
    const int pages = doc.pageCount();
    QFont small = body;
    small.setPointSizeF(8);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            pdf.newPage();
        p.save();
        const QRectF view(0, i * doc.pageSize().height(), page.width(), doc.pageSize().height());
        p.translate(0, -view.top());
        p.setClipRect(view); // the layout draws whole blocks that reach into the page
        QAbstractTextDocumentLayout::PaintContext ctx;
        // A line that starts right at the page's end belongs to the next page.
        ctx.clip = view.adjusted(0, 0, 0, -1);
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
        p.setFont(small);
        p.drawText(QRectF(0, page.height() - footer * 0.7, page.width(), footer * 0.7),
            Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("ZR417A User Manual  \u2013  %1 / %2").arg(i + 1).arg(pages));
    }
    if (!p.end())
        return fail("cannot finish " + args[3]);

    // Points per unit of the layout, and the top of the text on a page
    // in PDF units (which count from the page's bottom).
    const QPageLayout layout = pdf.pageLayout();
    const qreal perUnit = 72.0 / Resolution;
    const qreal textTop = layout.fullRect(QPageLayout::Point).height() - layout.paintRect(QPageLayout::Point).top();
    const std::vector<TPdfBookmark> marks = Bookmarks(doc, textTop, perUnit);
    QString error;
    if (!AddPdfOutline(args[3], marks, &error))
        return fail(QStringLiteral("cannot add bookmarks to %1: %2").arg(args[3], error));
    std::printf("zr417a-manual: %d pages, %d pictures, %d bookmarks\n", pages, count, int(marks.size()));
    return 0;
}
