#pragma once
// The printed report of the record table: A4 landscape, 10 mm margins, a
// title band on the first page, a two-row framed heading on every page, one
// framed line per row and "page/total" at the foot. The same layout paints
// the print preview and PDF files; its texts can be read back per page.
#include "RecordStore.h"

#include <QDateTime>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

struct TReportItem {
    QRectF Rect; // report units, 1/96 inch, from the top left of the margins
    QString Text;
    int Align = 0; // Qt::Alignment
    bool Frame = false;
    bool Bold = false;
};

class TRecordReport {
public:
    // Report units (1/96 inch).
    static constexpr double NoWidth = 79.37;
    static constexpr double TimeWidth = 158.74;
    static constexpr double ColumnWidth = 60.47;
    static constexpr double RowHeight = 18.90;
    static constexpr double HeadingRowHeight = 22.68;
    static constexpr double TitleHeight = 2 * 18.90;
    static constexpr double FooterHeight = 18.90;
    static constexpr double FontPixels = 13;

    using TTimeText = std::function<QString(double)>;
    TRecordReport(const TRecordStore& store, QChar decimalPoint, const QString& title,
        const QDateTime& printed, TTimeText timeText);

    int PageCount() const { return static_cast<int>(FPageStart.size()); }
    int FirstRow(int page) const { return FPageStart.at(page); }
    int RowsOnPage(int page) const;
    std::vector<TReportItem> PageItems(int page) const;
    QStringList PageTexts(int page) const;

    void PaintPage(QPainter& painter, int page) const;
    // Paints every page on a printer or PDF writer (page layout set here).
    bool Render(QPagedPaintDevice& device) const;
    [[nodiscard]] bool WritePdf(const QString& fileName, QString* error = nullptr) const;

    // Size of the area inside the margins, in report units.
    static double PageWidth();
    static double PageHeight();
    static void SetupPage(QPagedPaintDevice& device);

private:
    const TRecordStore& FStore;
    QChar FDecimalPoint;
    QString FTitle;
    QDateTime FPrinted;
    TTimeText FTimeText;
    std::vector<int> FPageStart;
};
