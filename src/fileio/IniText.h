#pragma once
// The lines of an INI text such as Config.ini, as editors write it: with
// Unix (LF), Windows (CRLF) or old Mac (CR alone) line ends, behind a UTF-8
// byte-order mark or not. Written back, the text keeps its own line ends and
// its mark, so that a section changed by the program is all that differs.
#include <QByteArray>
#include <QList>

#include <optional>

struct TIniText {
    QByteArray Bom; // the UTF-8 byte-order mark the text began with, or empty
    QByteArray Eol = "\n"; // the line end of the text (LF for a text without any)
    QList<QByteArray> Lines; // without their line ends

    // A run of CRs before an LF is one line end, so stray ones vanish on
    // the way back; a CR before anything else ends a line by itself.
    static TIniText Parse(const QByteArray& Text);
    QByteArray Text() const;

    // Folds every later section named Section (an INI name: case does not
    // count) into the first: a key there replaces the first one's value of
    // that key, or is added with the section's other lines after the first
    // one's last line. Reading the first section afterwards gives each key
    // the value of the last section holding it, which is the one written
    // last where an older version added the section a second time.
    void MergeSections(const QByteArray& Section);
};

// The name of a "[name]" line, or nothing.
std::optional<QByteArray> IniSectionOf(const QByteArray& Line);
// The key of a "key=value" line (not a ";" or "#" comment), or nothing.
std::optional<QByteArray> IniKeyOf(const QByteArray& Line);
// Whether two section or key names are the same, as INI readers compare them.
bool IniSameName(const QByteArray& A, const QByteArray& B);
