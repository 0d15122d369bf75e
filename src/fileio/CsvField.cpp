/*
 * Writes one CSV field into out, scanning once to decide whether it needs quotes.
 */
#include "CsvField.h"

void AppendCsvField(QByteArray& out, const QByteArray& field)
{
    bool quote = false;
    for (const char c : field) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        out.append(field);
        return;
    }
    out.append('"');
    for (const char c : field) {
        // Each inner quote is doubled: a"b becomes "a""b".
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
}
