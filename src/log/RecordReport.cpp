/*
 * Lays out the record table as lists of positioned text items, one list per printed page, in
 * report units of 1/96 inch. The constructor first splits the store's rows into pages. PageItems
 * then builds each page's title band (first page only), its framed two-row heading, its row lines
 * and its footer. PaintPage draws those items, Render scales them to a paged device's resolution
 * page by page, and WritePdf renders into memory before saving; PageTexts reads the same items'
 * texts back.
 */
#include "RecordReport.h"

#include "fileio/SafeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

// 96 units per inch over 25.4 mm per inch: 1 mm is about 3.78 units.
constexpr double MmToUnits = 96.0 / 25.4;

// The printed heading's words, translated like the views' captions.
QString Tr(const char* text) { return QCoreApplication::translate("TRecordReport", text); }

// Left edge of a column: No. at 0, Time after No., then equal columns; column 3 starts at 79.37 +
// 158.74 + 60.47 = 298.58. Called with RecordFieldCount it gives the right edge of the last
// column, the table's whole width.
double ColumnX(int column)
{
    if (column <= 0)
        return 0;
    if (column == 1)
        return TRecordReport::NoWidth;
    return TRecordReport::NoWidth + TRecordReport::TimeWidth + (column - 2) * TRecordReport::ColumnWidth;
}

double ColumnW(int column)
{
    return column == 0 ? TRecordReport::NoWidth
                       : column == 1 ? TRecordReport::TimeWidth : TRecordReport::ColumnWidth;
}

} // namespace

// A4 landscape, 297 by 210 mm, less the 10 mm margin on each side that SetupPage sets; the two
// must be changed together.
double TRecordReport::PageWidth() { return (297.0 - 20.0) * MmToUnits; }
double TRecordReport::PageHeight() { return (210.0 - 20.0) * MmToUnits; }

void TRecordReport::SetupPage(QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
        QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}

TRecordReport::TRecordReport(const TRecordStore& store, QChar decimalPoint, const QString& title,
    const QDateTime& printed, TTimeText timeText)
    : FStore(store)
    , FDecimalPoint(decimalPoint)
    , FTitle(title)
    , FPrinted(printed)
    , FTimeText(std::move(timeText))
{
    // Height left for row lines once the heading and footer are taken; the first page also loses
    // the title band. Inside 190 mm (about 718.1 units) that is 653.85, so 34 rows on later pages
    // and (653.85 - 37.8) / 18.9, truncated to 32, on the first.
    const double body = PageHeight() - 2 * HeadingRowHeight - FooterHeight;
    const int firstRows = std::max(1, static_cast<int>((body - TitleHeight) / RowHeight));
    const int otherRows = std::max(1, static_cast<int>(body / RowHeight));
    int row = 0;
    // Page 0 exists even for an empty store, so PageCount is at least 1 and an empty table still
    // prints its heading. With 100 rows the pages start at 0, 32 and 66.
    FPageStart.push_back(0);
    row = firstRows;
    while (row < FStore.Count()) {
        FPageStart.push_back(row);
        row += otherRows;
    }
}

int TRecordReport::RowsOnPage(int page) const
{
    // The last page runs to the store's current count; the result is never below zero.
    const int next = page + 1 < PageCount() ? FPageStart[page + 1] : FStore.Count();
    return std::max(0, next - FPageStart[page]);
}

std::vector<TReportItem> TRecordReport::PageItems(int page) const
{
    std::vector<TReportItem> items;
    if (page < 0 || page >= PageCount())
        return items;
    const double width = ColumnX(RecordFieldCount);
    double y = 0;
    // The title band: the title in bold, unframed, over the print time, which is the locale's
    // short date plus a fixed hh:mm:ss time, right-aligned.
    if (page == 0) {
        items.push_back({ QRectF(0, 0, width, RowHeight), FTitle, Qt::AlignCenter, false, true });
        const QLocale loc;
        const QString when
            = loc.toString(FPrinted.date(), QLocale::ShortFormat) + QLatin1Char(' ') + FPrinted.time().toString(QStringLiteral("hh:mm:ss"));
        items.push_back({ QRectF(0, RowHeight, width, RowHeight), when, Qt::AlignRight | Qt::AlignVCenter });
        y = TitleHeight;
    }

    // The heading: "No." and "Time" over both rows, the groups over their titles.
    const double h2 = 2 * HeadingRowHeight;
    items.push_back({ QRectF(ColumnX(0), y, ColumnW(0), h2), Tr("No."), Qt::AlignCenter, true });
    items.push_back({ QRectF(ColumnX(1), y, ColumnW(1), h2), Tr("Time"), Qt::AlignCenter, true });
    struct Group {
        const char* Name;
        int First, Count;
    };
    // First and Count are column numbers: Mode covers columns 2 to 4, Range 5 and 6, MeasureValue
    // 7 to 14; each group fills the top heading row only.
    const Group groups[] = { { QT_TRANSLATE_NOOP("TRecordReport", "Mode"), 2, 3 },
        { QT_TRANSLATE_NOOP("TRecordReport", "Range"), 5, 2 }, { QT_TRANSLATE_NOOP("TRecordReport", "MeasureValue"), 7, 8 } };
    for (const Group& g : groups)
        items.push_back({ QRectF(ColumnX(g.First), y, g.Count * ColumnWidth, HeadingRowHeight),
            Tr(g.Name), Qt::AlignCenter, true });
    // One title per column from column 2 on, looked up as titles[c - 2], so its 13 entries match a
    // RecordFieldCount of 15.
    static const char* const titles[] = {
        QT_TRANSLATE_NOOP("TRecordReport", "Pri"), QT_TRANSLATE_NOOP("TRecordReport", "Sec"), QT_TRANSLATE_NOOP("TRecordReport", "Other"),
        QT_TRANSLATE_NOOP("TRecordReport", "Min"), QT_TRANSLATE_NOOP("TRecordReport", "Max"), QT_TRANSLATE_NOOP("TRecordReport", "Main"),
        QT_TRANSLATE_NOOP("TRecordReport", "Unit"), QT_TRANSLATE_NOOP("TRecordReport", "Aux1"), QT_TRANSLATE_NOOP("TRecordReport", "Unit"),
        QT_TRANSLATE_NOOP("TRecordReport", "Aux2"), QT_TRANSLATE_NOOP("TRecordReport", "Unit"), QT_TRANSLATE_NOOP("TRecordReport", "Aux3"),
        QT_TRANSLATE_NOOP("TRecordReport", "Unit")
    };
    for (int c = 2; c < RecordFieldCount; ++c)
        items.push_back({ QRectF(ColumnX(c), y + HeadingRowHeight, ColumnWidth, HeadingRowHeight),
            Tr(titles[c - 2]), Qt::AlignCenter, true });
    y += h2;

    const int first = FPageStart[page];
    const int rows = RowsOnPage(page);
    for (int i = 0; i < rows; ++i) {
        const TRecordRow& r = FStore.Row(first + i);
        for (int c = 0; c < RecordFieldCount; ++c) {
            // The Time column goes through the caller's formatter and stays empty without one; No.
            // is right-aligned, every other cell centred.
            const QString text = c == fTime ? (FTimeText ? FTimeText(r.Time) : QString())
                                            : FStore.FieldText(r, c, FDecimalPoint);
            const int align = c == fNo ? (Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignCenter);
            items.push_back({ QRectF(ColumnX(c), y, ColumnW(c), RowHeight), text, align, true });
        }
        y += RowHeight;
    }

    // The footer sits at the foot of the page whatever the row count, e.g. "2/3".
    items.push_back({ QRectF(0, PageHeight() - FooterHeight, width, FooterHeight),
        QStringLiteral("%1/%2").arg(page + 1).arg(PageCount()), Qt::AlignRight | Qt::AlignVCenter });
    return items;
}

QStringList TRecordReport::PageTexts(int page) const
{
    QStringList texts;
    for (const TReportItem& it : PageItems(page))
        texts << it.Text;
    return texts;
}

void TRecordReport::PaintPage(QPainter& painter, int page) const
{
    // The pixel size is in report units; Render's scale brings it to device size. A pen of width 0
    // draws the thinnest line the device has.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(static_cast<int>(FontPixels));
    QFont bold = font;
    bold.setBold(true);
    painter.setPen(QPen(Qt::black, 0));
    for (const TReportItem& it : PageItems(page)) {
        if (it.Frame)
            painter.drawRect(it.Rect);
        painter.setFont(it.Bold ? bold : font);
        // The text is inset 2 units from the frame and clipped to its cell, so a long text cannot
        // spill into its neighbours; save and restore keep each clip to its own item.
        const QRectF inner = it.Rect.adjusted(2, 0, -2, 0);
        painter.save();
        painter.setClipRect(it.Rect);
        painter.drawText(inner, it.Align, it.Text);
        painter.restore();
    }
}

bool TRecordReport::Render(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Report units to device pixels; the painter's origin is the margin corner.
    const double scale = device.logicalDpiX() / 96.0;
    for (int page = 0; page < PageCount(); ++page) {
        // begin opens the first page, so only later pages need newPage.
        if (page > 0 && !device.newPage())
            return false;
        // save and restore keep the scale from compounding from page to page.
        painter.save();
        painter.scale(scale, scale);
        PaintPage(painter, page);
        painter.restore();
    }
    return painter.end();
}

bool TRecordReport::WritePdf(const QString& fileName, QString* error) const
{
    // Rendered in memory first, so a failed write leaves an old file whole.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own scope, so it is gone before the buffer's bytes are passed to
        // SaveFile.
        QPdfWriter writer(&pdf);
        writer.setResolution(300);
        writer.setTitle(FTitle);
        SetupPage(writer);
        if (!Render(writer))
            return false;
    }
    return SaveFile(fileName, pdf.data(), error);
}
