#pragma once
#include <QByteArray>

// One CSV cell (RFC 4180): written as it is unless it holds a comma, a
// double quote or a line end; then it is quoted, inner quotes doubled.
void AppendCsvField(QByteArray& out, const QByteArray& field);
