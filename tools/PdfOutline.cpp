/*
 * Adds bookmarks to a finished PDF by appending an incremental update, so the bytes already in the
 * file stay as they are. parseTail reads the newest cross-reference table and trailer to get
 * object offsets, the catalog, the info object and the first free object number. objectDict uses
 * those offsets to pull out single dictionaries. AddPdfOutline checks the catalog and the page
 * tree, builds a two-level tree of TItem, then appends a new catalog, the outline objects, a
 * cross-reference section for just those objects and a trailer whose /Prev leads back to the old
 * table.
 */
#include "PdfOutline.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace {
QString latin(const QByteArray& b)
{
    return QString::fromLatin1(b);
}

// A text string as PDF wants it for any language: UTF-16BE with its mark.
QByteArray pdfText(const QString& s)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : s)
        hex += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return hex + '>';
}

QByteArray ref(int object)
{
    return QByteArray::number(object) + " 0 R";
}

// Size is the trailer's /Size, the first object number not yet used, so new objects are numbered
// from it; Info stays 0 when the trailer names none.
struct TParsed {
    QMap<int, qint64> Offsets; // object number -> where it starts
    qint64 XrefOffset = 0;
    int Size = 0;
    int Root = 0;
    int Info = 0;
};

bool parseTail(const QByteArray& pdf, TParsed& out, QString* error)
{
    // The last startxref belongs to the newest revision of the file.
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0) {
        *error = "no startxref";
        return false;
    }
    static const QRegularExpression number(QStringLiteral(R"(^startxref\s+(\d+))"));
    // Forty bytes leave room for the keyword, the whitespace and any realistic offset.
    const auto m = number.match(latin(pdf.mid(start, 40)));
    if (!m.hasMatch()) {
        *error = "a startxref without its offset";
        return false;
    }
    out.XrefOffset = m.captured(1).toLongLong();
    // The table must lie before the startxref that points at it and begin with the keyword, so a
    // file whose cross-reference data does not start with "xref" there is refused.
    if (out.XrefOffset <= 0 || out.XrefOffset >= start || !pdf.mid(out.XrefOffset, 4).startsWith("xref")) {
        *error = "no cross-reference table where startxref points";
        return false;
    }
    const qsizetype trailer = pdf.indexOf("trailer", out.XrefOffset);
    if (trailer < 0 || trailer > start) {
        *error = "no trailer";
        return false;
    }
    // The table: subsection headers "first count", then 20-byte entries.
    const QList<QByteArray> lines = pdf.mid(out.XrefOffset + 4, trailer - out.XrefOffset - 4).split('\n');
    // next is the object number of the coming entry and left the entries still due in the current
    // subsection; a two-part line counts as a header only once the previous subsection is used up.
    int next = -1, left = 0;
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split(' ');
        if (left == 0 && parts.size() == 2) {
            next = parts[0].toInt();
            left = parts[1].toInt();
        } else if (left > 0 && parts.size() == 3) {
            // Free entries advance the numbering but get no offset, so objectDict finds nothing
            // for them.
            if (parts[2] == "n")
                out.Offsets[next] = parts[0].toLongLong();
            ++next;
            --left;
        } else {
            *error = "a damaged cross-reference table";
            return false;
        }
    }
    const QString dict = latin(pdf.mid(trailer, start - trailer));
    static const QRegularExpression size(QStringLiteral(R"(/Size\s+(\d+))"));
    static const QRegularExpression root(QStringLiteral(R"(/Root\s+(\d+)\s+0\s+R)"));
    static const QRegularExpression info(QStringLiteral(R"(/Info\s+(\d+)\s+0\s+R)"));
    const auto s = size.match(dict), r = root.match(dict), i = info.match(dict);
    if (!s.hasMatch() || !r.hasMatch()) {
        *error = "a trailer without /Size or /Root";
        return false;
    }
    out.Size = s.captured(1).toInt();
    out.Root = r.captured(1).toInt();
    out.Info = i.hasMatch() ? i.captured(1).toInt() : 0;
    return true;
}

// The dictionary of object N ("<< ... >>"), or empty.
QByteArray objectDict(const QByteArray& pdf, const TParsed& parsed, int n)
{
    const qint64 at = parsed.Offsets.value(n, -1);
    // The object header at the offset must carry the expected number, so an offset that is wrong
    // yields empty rather than another object's dictionary.
    if (at < 0 || at >= pdf.size() || !pdf.mid(at, 20).startsWith(QByteArray::number(n) + " 0 obj"))
        return {};
    const qsizetype end = pdf.indexOf("endobj", at);
    const qsizetype open = pdf.indexOf("<<", at);
    // Taking the last ">>" before endobj keeps nested dictionaries inside the result.
    const qsizetype close = end < 0 ? -1 : pdf.lastIndexOf(">>", end);
    if (end < 0 || open < 0 || open > end || close < open)
        return {};
    return pdf.mid(open, close + 2 - open);
}

// Object is this bookmark's own number; Parent is the number of the outline root or of its
// chapter.
struct TItem {
    TPdfBookmark Mark;
    int Object = 0;
    int Parent = 0;
    std::vector<int> Children; // indexes into the items
};
}

bool AddPdfOutline(const QString& path, const std::vector<TPdfBookmark>& marks, QString* error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray pdf = file.readAll();
    file.close();
    // With no bookmarks the file is not parsed or touched.
    if (marks.empty())
        return true;

    TParsed parsed;
    if (!parseTail(pdf, parsed, error))
        return false;
    const QByteArray catalog = objectDict(pdf, parsed, parsed.Root);
    if (catalog.isEmpty() || !catalog.contains("/Catalog")) {
        *error = "no catalog";
        return false;
    }
    if (catalog.contains("/Outlines")) {
        *error = "the file has bookmarks already";
        return false;
    }
    static const QRegularExpression pagesRef(QStringLiteral(R"(/Pages\s+(\d+)\s+0\s+R)"));
    const auto pm = pagesRef.match(latin(catalog));
    // Without /Pages the text is empty, the /Kids match fails and the "no page tree" error
    // follows.
    const QByteArray pages = pm.hasMatch() ? objectDict(pdf, parsed, pm.captured(1).toInt()) : QByteArray();
    static const QRegularExpression kidsList(QStringLiteral(R"(/Kids\s*\[([^\]]*)\])"));
    const auto km = kidsList.match(latin(pages));
    if (!km.hasMatch()) {
        *error = "no page tree";
        return false;
    }
    std::vector<int> pageObjects;
    static const QRegularExpression kid(QStringLiteral(R"((\d+)\s+0\s+R)"));
    for (auto it = kid.globalMatch(km.captured(1)); it.hasNext();) {
        const int n = it.next().captured(1).toInt();
        // The lookahead rejects /Pages nodes, so the tree must be flat and a bookmark's page index
        // is simply its place in /Kids.
        static const QRegularExpression leaf(QStringLiteral(R"(/Type\s*/Page\b(?!s))"));
        if (!leaf.match(latin(objectDict(pdf, parsed, n))).hasMatch()) {
            *error = "a page tree of more than one level";
            return false;
        }
        pageObjects.push_back(n);
    }

    // The tree: a section hangs under the chapter before it.
    std::vector<TItem> items;
    std::vector<int> top;
    // The outline root takes the first free number and the items follow it: with /Size 40 the root
    // is 40 and the items are 41, 42 and on.
    const int outlines = parsed.Size;
    for (const TPdfBookmark& m : marks) {
        if (m.Page < 0 || m.Page >= int(pageObjects.size())) {
            *error = QStringLiteral("\"%1\" is on page %2 of %3").arg(m.Title).arg(m.Page + 1).arg(pageObjects.size());
            return false;
        }
        TItem item { m, outlines + 1 + int(items.size()), outlines, {} };
        // A section before any chapter, like every level-1 mark, joins the top list, so the first
        // mark always lands there and top is never empty below.
        if (m.Level > 1 && !top.empty()) {
            item.Parent = items[size_t(top.back())].Object;
            items[size_t(top.back())].Children.push_back(int(items.size()));
        } else {
            top.push_back(int(items.size()));
        }
        items.push_back(item);
    }

    QByteArray update;
    // Keeps the first appended object off the old file's last line.
    if (!pdf.endsWith('\n') && !pdf.endsWith('\r'))
        update += '\n';
    QMap<int, qint64> offsets;
    const auto object = [&](int n, const QByteArray& dict) {
        // Offsets count from the start of the final file, the old bytes included.
        offsets[n] = pdf.size() + update.size();
        update += QByteArray::number(n) + " 0 obj\n" + dict + "\nendobj\n";
    };
    const auto siblings = [&](const std::vector<int>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const TItem& it = items[size_t(list[i])];
            QByteArray d = "<<\n/Title " + pdfText(it.Mark.Title) + "\n/Parent " + ref(it.Parent);
            if (i > 0)
                d += "\n/Prev " + ref(items[size_t(list[i - 1])].Object);
            if (i + 1 < list.size())
                d += "\n/Next " + ref(items[size_t(list[i + 1])].Object);
            // A negative /Count shows the entry closed, with that many children hidden.
            if (!it.Children.empty()) // sections start folded away
                d += "\n/First " + ref(items[size_t(it.Children.front())].Object) + "\n/Last "
                    + ref(items[size_t(it.Children.back())].Object) + "\n/Count -" + QByteArray::number(it.Children.size());
            // The nulls in /XYZ keep the reader's horizontal position and zoom; only the vertical
            // position Y is set.
            d += "\n/Dest [" + ref(pageObjects[size_t(it.Mark.Page)]) + " /XYZ null "
                + QByteArray::number(it.Mark.Y, 'f', 2) + " null]\n>>";
            object(it.Object, d);
        }
    };
    // The old catalog loses its closing ">>" and is written again under the same number with the
    // outline added, so the update's copy takes its place.
    QByteArray root = catalog.left(catalog.size() - 2).trimmed();
    root += "\n/Outlines " + ref(outlines) + "\n/PageMode /UseOutlines\n>>";
    object(parsed.Root, root);
    object(outlines, "<<\n/Type /Outlines\n/First " + ref(items[size_t(top.front())].Object) + "\n/Last "
            + ref(items[size_t(top.back())].Object) + "\n/Count " + QByteArray::number(top.size()) + "\n>>");
    siblings(top);
    for (const TItem& it : items)
        siblings(it.Children);

    // The new table names only the objects written here; /Prev leads to the old one.
    const qint64 xref = pdf.size() + update.size();
    update += "xref\n0 1\n0000000000 65535 f \n";
    // Consecutive numbers share one subsection: catalog 3 and objects 40 to 43 give headers "3 1"
    // and "40 4".
    for (auto it = offsets.cbegin(); it != offsets.cend();) {
        auto run = it;
        int count = 0;
        while (run != offsets.cend() && run.key() == it.key() + count) {
            ++run;
            ++count;
        }
        update += QByteArray::number(it.key()) + ' ' + QByteArray::number(count) + '\n';
        for (; it != run; ++it)
            update += QByteArray::number(it.value()).rightJustified(10, '0') + " 00000 n \n";
    }
    // /Size is the highest number written plus one.
    update += "trailer\n<<\n/Size " + QByteArray::number(outlines + 1 + int(items.size())) + "\n/Root "
        + ref(parsed.Root) + (parsed.Info ? "\n/Info " + ref(parsed.Info) : QByteArray()) + "\n/Prev "
        + QByteArray::number(parsed.XrefOffset) + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";

    // Opening in append mode keeps the original bytes, so the old /Prev offsets stay valid.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(update) != update.size() || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
