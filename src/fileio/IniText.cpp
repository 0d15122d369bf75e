#include "fileio/IniText.h"

#include <QSet>

namespace {
const QByteArray kBom = "\xEF\xBB\xBF";
}

TIniText TIniText::Parse(const QByteArray& Text)
{
    TIniText t;
    QByteArrayView rest(Text);
    if (rest.startsWith(QByteArrayView(kBom))) {
        t.Bom = kBom;
        rest = rest.sliced(kBom.size());
    }
    if (rest.contains(QByteArrayView("\r\n")))
        t.Eol = "\r\n";
    else if (!rest.contains('\n') && rest.contains('\r'))
        t.Eol = "\r";
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < rest.size()) {
        const char c = rest[i];
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        t.Lines.append(rest.sliced(start, i - start).toByteArray());
        if (c == '\r') {
            qsizetype j = i;
            while (j < rest.size() && rest[j] == '\r')
                ++j;
            i = (j < rest.size() && rest[j] == '\n') ? j + 1 : i + 1;
        } else {
            ++i;
        }
        start = i;
    }
    if (start < rest.size())
        t.Lines.append(rest.sliced(start).toByteArray());
    return t;
}

QByteArray TIniText::Text() const
{
    QByteArray out = Bom;
    for (const QByteArray& l : Lines)
        out += l + Eol;
    return out;
}

std::optional<QByteArray> IniSectionOf(const QByteArray& Line)
{
    const QByteArray t = Line.trimmed();
    if (t.size() >= 2 && t.startsWith('[') && t.endsWith(']'))
        return t.mid(1, t.size() - 2).trimmed();
    return std::nullopt;
}

std::optional<QByteArray> IniKeyOf(const QByteArray& Line)
{
    const QByteArray t = Line.trimmed();
    const qsizetype eq = t.indexOf('=');
    if (eq <= 0 || t.startsWith(';') || t.startsWith('#'))
        return std::nullopt;
    return t.left(eq).trimmed();
}

bool IniSameName(const QByteArray& A, const QByteArray& B) { return A.compare(B, Qt::CaseInsensitive) == 0; }

void TIniText::MergeSections(const QByteArray& Section)
{
    // The text as blocks: what comes before the first section, then each
    // section's header with the lines up to the next one.
    struct TBlock {
        qsizetype Begin, End; // [Begin, End) in Lines; Begin is the header
        bool Named;
    };
    QList<TBlock> blocks;
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        if (const auto s = IniSectionOf(Lines[i])) {
            if (!blocks.isEmpty())
                blocks.last().End = i;
            blocks.append({ i, Lines.size(), IniSameName(*s, Section) });
        }
    }
    qsizetype named = 0;
    for (const TBlock& b : blocks)
        named += b.Named;
    if (named < 2)
        return;

    QList<QByteArray> first; // the first named section's lines after its header
    QList<QByteArray> out = Lines.mid(0, blocks.first().Begin);
    bool seenFirst = false;
    qsizetype firstAt = -1; // where its body goes in out
    for (const TBlock& b : blocks) {
        if (!b.Named) {
            out += Lines.mid(b.Begin, b.End - b.Begin);
            continue;
        }
        if (!seenFirst) {
            seenFirst = true;
            out.append(Lines[b.Begin]);
            firstAt = out.size();
            first = Lines.mid(b.Begin + 1, b.End - b.Begin - 1);
            continue;
        }
        // A later one: its keys into the first, its other lines after the first's last.
        qsizetype insertAt = 0;
        for (qsizetype k = 0; k < first.size(); ++k)
            if (!first[k].trimmed().isEmpty())
                insertAt = k + 1;
        QSet<QByteArray> folded; // within one section the first line of a key counts; a repeat follows it
        for (qsizetype i = b.Begin + 1; i < b.End; ++i) {
            const QByteArray& line = Lines[i];
            if (line.trimmed().isEmpty())
                continue;
            if (const auto key = IniKeyOf(line); key && !folded.contains(key->toLower())) {
                folded.insert(key->toLower());
                qsizetype at = -1;
                for (qsizetype k = 0; k < first.size() && at < 0; ++k)
                    if (const auto k2 = IniKeyOf(first[k]); k2 && IniSameName(*k2, *key))
                        at = k;
                if (at >= 0) {
                    first[at] = line;
                    continue;
                }
            }
            first.insert(insertAt++, line);
        }
    }
    for (qsizetype k = 0; k < first.size(); ++k)
        out.insert(firstAt + k, first[k]);
    // A section that ended the text leaves no blank lines behind it.
    while (blocks.last().Named && out.size() > firstAt && out.last().trimmed().isEmpty())
        out.removeLast();
    Lines = out;
}
