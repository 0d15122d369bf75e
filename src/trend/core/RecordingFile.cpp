#include "RecordingFile.h"

#include <QFileInfo>

#include <vector>

namespace {

// The locale's time separator: the first punctuation of its short time
// pattern, ':' when it has none.
QChar TimeSeparator(const QLocale& locale)
{
    for (const QChar c : locale.timeFormat(QLocale::ShortFormat))
        if (!c.isLetterOrNumber() && !c.isSpace() && c != u'\'')
            return c;
    return QLatin1Char(':');
}

} // namespace

std::optional<TRecordingFormat> RecordingFormatOf(const QString& Path)
{
    const QString ext = QFileInfo(Path).suffix().toLower();
    if (ext == QLatin1String("rd"))
        return TRecordingFormat::Rd;
    if (ext == QLatin1String("xls"))
        return TRecordingFormat::Xls;
    if (ext == QLatin1String("csv"))
        return TRecordingFormat::Csv;
    return std::nullopt;
}

QByteArray RecordingFileBytes(const TTrendDownload& Download, TRecordingFormat Format, const QLocale& Locale)
{
    const TTrendDescription& desc = *Download.Description();
    switch (Format) {
    case TRecordingFormat::Rd:
        return TrendFile::BuildRecordData(Download.DescData(), Download.SampleData());
    case TRecordingFormat::Csv:
        return TrendFile::BuildCsv(desc, Download.SampleData());
    case TRecordingFormat::Xls:
        break;
    }
    // The export lists what the view plots: the samples with a valid time
    // (all that came, also of a download that was stopped).
    std::vector<double> x, y;
    x.reserve(Download.Points().size());
    y.reserve(Download.Points().size());
    for (const TTrendPoint& p : Download.Points()) {
        x.push_back(p.Time);
        y.push_back(double(p.Value));
    }
    return TrendFile::BuildTextExport(TTrendDescriptionText::From(desc, Locale), x, y, Locale, TimeSeparator(Locale));
}
