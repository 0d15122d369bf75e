#pragma once
// A recording's file from what the download holds: the record-data file
// (.rd), the text export (.xls) or the CSV of its samples. The recording
// view and zr417a-cli both write their files with it.
#include "TrendDownload.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <optional>

enum class TRecordingFormat { Rd, Xls, Csv };

// By the output file's extension (any case); nothing for any other.
std::optional<TRecordingFormat> RecordingFormatOf(const QString& Path);

// The file's bytes for the recording Download holds (it holds a
// description). Numbers and times of the text export follow Locale, as the
// program's do.
QByteArray RecordingFileBytes(const TTrendDownload& Download, TRecordingFormat Format, const QLocale& Locale);
