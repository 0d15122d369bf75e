/*
 * Turns a dock layout into INI keys and back, and fits floating windows onto the screens. NodeText
 * writes nodes in a compact grammar. TNodeParser reads that grammar by recursive descent, with
 * limits on depth, text length and number size. ReadLayout refuses the whole layout at the first
 * missing, malformed or out-of-range value, then checks that the areas and floats together place
 * every view exactly once. ReadIniSection and ReplaceIniSection read and rewrite one section of
 * the settings text. BringOntoScreens moves one rectangle onto its best screen; SpreadOntoScreens
 * does this for several and searches for the least covered spot for each window it moved.
 */
#include "dock/DockLayout.h"

#include "fileio/IniText.h"

#include <QSet>

#include <algorithm>

namespace {

// Far beyond any real layout; keeps a damaged file from costing anything.
constexpr int kMaxDepth = 8;
// Upper bound on the Floats count that ReadLayout accepts.
constexpr int kMaxFloats = 16;
// Bound on every number read: sizes, extents and window coordinates (negative ones down to its
// negation).
constexpr int kMaxExtent = 100000;
// Node text longer than this is refused before any parsing.
constexpr qsizetype kMaxText = 4096;

// Parses one node over a borrowed text with a single cursor i. The text must outlive the parser,
// which ParseNode ensures by using it within one expression.
class TNodeParser {
public:
    explicit TNodeParser(const QByteArray& text)
        : s(text)
    {
    }

    // The whole text must be one node: for "H(0,1)x" parsing stops at x, so i differs from the
    // size and the result is refused.
    std::optional<TDockNode> Whole()
    {
        if (s.size() > kMaxText)
            return std::nullopt;
        auto n = Node(0);
        if (!n || i != s.size())
            return std::nullopt;
        return n;
    }

private:
    const QByteArray& s;
    qsizetype i = 0;

    bool Peek(char c) const { return i < s.size() && s[i] == c; }
    bool Take(char c)
    {
        if (!Peek(c))
            return false;
        ++i;
        return true;
    }

    std::optional<int> Number()
    {
        const qsizetype from = i;
        qint64 v = 0;
        // At most seven digits are read, with no sign, so negatives never parse. If an eighth
        // digit follows, the number is refused rather than split. Values above kMaxExtent fail
        // too: "0100000" gives 100000 and passes, while "123456" is refused.
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - from < 7)
            v = v * 10 + (s[i++] - '0');
        if (i == from || (i < s.size() && s[i] >= '0' && s[i] <= '9') || v > kMaxExtent)
            return std::nullopt;
        return int(v);
    }

    std::optional<TDockNode> Node(int depth)
    {
        // The root is depth 0, so any node nested more than kMaxDepth levels below it is refused,
        // which bounds the recursion.
        if (depth > kMaxDepth)
            return std::nullopt;
        if (Peek('H') || Peek('V')) {
            TDockNode n;
            n.Kind = TDockNode::TKind::Split;
            // The letter is consumed here, so Take('(') looks at the next character.
            n.Orientation = s[i++] == 'H' ? Qt::Horizontal : Qt::Vertical;
            if (!Take('('))
                return std::nullopt;
            // Whether the first child carried a size; it sets the rule for all the others.
            bool sized = false;
            do {
                auto c = Node(depth + 1);
                if (!c)
                    return std::nullopt;
                n.Children.append(*c);
                if (Take(':')) {
                    const auto size = Number();
                    // A size that first appears after the first child is refused: "H(0,1:50)"
                    // fails at the second child.
                    if (!size || (!sized && n.Children.size() > 1))
                        return std::nullopt;
                    sized = true;
                    n.Sizes.append(*size);
                } else if (sized) {
                    // After a sized first child, a child without a size is refused: "H(0:100,1)"
                    // fails here.
                    return std::nullopt; // sizes for all children or for none
                }
            } while (Take(','));
            // An empty "H()" never reaches this point, because Node finds no number at ')'; a
            // split always has at least one child.
            if (!Take(')'))
                return std::nullopt;
            return n;
        }
        // The form is "T<current>(v,...)". Children are plain view numbers only, never splits, and
        // current must index a child, so "T2(0,3)" is refused.
        if (Take('T')) {
            TDockNode n;
            n.Kind = TDockNode::TKind::Tabs;
            const auto current = Number();
            if (!current || !Take('('))
                return std::nullopt;
            do {
                const auto v = Number();
                if (!v)
                    return std::nullopt;
                n.Children.append(TDockNode::Leaf(*v));
            } while (Take(','));
            if (!Take(')') || *current >= n.Children.size())
                return std::nullopt;
            n.Current = *current;
            return n;
        }
        const auto v = Number();
        if (!v)
            return std::nullopt;
        return TDockNode::Leaf(*v);
    }
};

// Every view placed in Node, into Seen; false on a view out of range or
// placed twice.
bool CollectViews(const TDockNode& node, int viewCount, QSet<int>& seen)
{
    // The seen set is shared by the caller across all areas and floats, so a view placed in two of
    // them also fails here.
    if (node.Kind == TDockNode::TKind::View) {
        if (node.View < 0 || node.View >= viewCount || seen.contains(node.View))
            return false;
        seen.insert(node.View);
        return true;
    }
    for (const TDockNode& c : node.Children)
        if (!CollectViews(c, viewCount, seen))
            return false;
    return true;
}

std::optional<QByteArray> Value(const TIniKeys& keys, const QByteArray& key)
{
    // The first key that matches, ignoring case, wins; later duplicates are ignored.
    for (const auto& [k, v] : keys)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    return std::nullopt;
}

std::optional<int> Integer(const QByteArray& text, int min, int max)
{
    bool ok = false;
    // The text is trimmed before conversion, so " 12 " reads as 12. Text that is not a decimal
    // integer, or that falls outside min..max, gives nothing.
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || v < min || v > max)
        return std::nullopt;
    return v;
}

// An area: empty, or a Split.
std::optional<std::optional<TDockNode>> Area(const TIniKeys& keys, const QByteArray& key)
{
    // The outer optional is empty when the area is refused: the key is missing, or its text is not
    // a Split. The inner one is empty when the key is present but blank, which means the area is
    // empty.
    const auto text = Value(keys, key);
    if (!text)
        return std::nullopt;
    if (text->trimmed().isEmpty())
        return std::optional<TDockNode> {};
    auto n = ParseNode(text->trimmed());
    if (!n || n->Kind != TDockNode::TKind::Split)
        return std::nullopt;
    return std::optional<TDockNode>(*n);
}

std::optional<TDockFloat> Float(const QByteArray& text)
{
    // The form is "x,y,w,h;visible;node", for example "10,20,300,200;1;T0(4,5)". The node grammar
    // has no ';', so exactly three parts is required.
    const QList<QByteArray> parts = text.trimmed().split(';');
    if (parts.size() != 3)
        return std::nullopt;
    const auto visible = Integer(parts[1], 0, 1);
    auto root = ParseNode(parts[2].trimmed());
    if (!visible || !root)
        return std::nullopt;
    if (parts[0].trimmed().isEmpty()) // never placed on the screen
        return TDockFloat { *root, QRect(), *visible == 1 };
    const QList<QByteArray> g = parts[0].split(',');
    if (g.size() != 4)
        return std::nullopt;
    const auto x = Integer(g[0], -kMaxExtent, kMaxExtent);
    const auto y = Integer(g[1], -kMaxExtent, kMaxExtent);
    // Width and height of at least 1 make any stored rectangle valid, keeping it distinct from the
    // blank, never-placed case.
    const auto w = Integer(g[2], 1, kMaxExtent);
    const auto h = Integer(g[3], 1, kMaxExtent);
    if (!x || !y || !w || !h)
        return std::nullopt;
    return TDockFloat { *root, QRect(*x, *y, *w, *h), *visible == 1 };
}

} // namespace

TDockNode TDockNode::Leaf(int view)
{
    // Kind keeps its default, View.
    TDockNode n;
    n.View = view;
    return n;
}

TDockNode TDockNode::Split(Qt::Orientation o, QList<TDockNode> children, QList<int> sizes)
{
    TDockNode n;
    n.Kind = TKind::Split;
    n.Orientation = o;
    n.Children = std::move(children);
    n.Sizes = std::move(sizes);
    return n;
}

TDockNode TDockNode::Tabs(QList<TDockNode> views, int current)
{
    TDockNode n;
    n.Kind = TKind::Tabs;
    n.Children = std::move(views);
    n.Current = current;
    return n;
}

QByteArray NodeText(const TDockNode& n)
{
    switch (n.Kind) {
    case TDockNode::TKind::View:
        // The output is what TNodeParser reads back.
        return QByteArray::number(n.View);
    case TDockNode::TKind::Tabs: {
        // Only each child's View index is written, so only leaf children survive a round trip.
        QByteArray t = "T" + QByteArray::number(n.Current) + "(";
        for (qsizetype i = 0; i < n.Children.size(); ++i)
            t += (i ? "," : "") + QByteArray::number(n.Children[i].View);
        return t + ")";
    }
    case TDockNode::TKind::Split: {
        QByteArray t = n.Orientation == Qt::Horizontal ? "H(" : "V(";
        // Sizes are written only when there is one per child. Each is clamped to 0..kMaxExtent so
        // the parser accepts it, for example "V(0:120,1:300)".
        const bool sized = n.Sizes.size() == n.Children.size();
        for (qsizetype i = 0; i < n.Children.size(); ++i) {
            t += (i ? "," : "") + NodeText(n.Children[i]);
            if (sized)
                t += ":" + QByteArray::number(std::clamp(n.Sizes[i], 0, kMaxExtent));
        }
        return t + ")";
    }
    }
    // Reached only for a Kind outside the enumeration; the result is empty text.
    return {};
}

std::optional<TDockNode> ParseNode(const QByteArray& Text) { return TNodeParser(Text).Whole(); }

TIniKeys WriteLayout(const TDockLayout& l)
{
    // Keys are written in the order ReadLayout looks for them; Value looks up by name, so that
    // order does not matter for reading.
    TIniKeys keys;
    const auto add = [&keys](const QByteArray& k, const QByteArray& v) { keys.append(qMakePair(k, v)); };
    add("Version", "1");
    add("LeftWidth", QByteArray::number(std::clamp(l.LeftWidth, 0, kMaxExtent)));
    add("BottomHeight", QByteArray::number(std::clamp(l.BottomHeight, 0, kMaxExtent)));
    // An empty area is written as a blank value, which Area reads back as an empty area rather
    // than refusing it.
    add("Left", l.Left ? NodeText(*l.Left) : QByteArray());
    add("Central", l.Central ? NodeText(*l.Central) : QByteArray());
    add("Bottom", l.Bottom ? NodeText(*l.Bottom) : QByteArray());
    QByteArray hidden;
    for (int v : l.Hidden)
        hidden += (hidden.isEmpty() ? "" : ",") + QByteArray::number(v);
    add("Hidden", hidden);
    add("Floats", QByteArray::number(l.Floats.size()));
    for (qsizetype i = 0; i < l.Floats.size(); ++i) {
        const TDockFloat& f = l.Floats[i];
        const QRect& g = f.Geometry;
        const QByteArray where = g.isValid() ? QByteArray::number(g.x()) + "," + QByteArray::number(g.y()) + ","
                + QByteArray::number(g.width()) + "," + QByteArray::number(g.height())
                                             : QByteArray();
        // Floats are numbered from 1, matching the loop in ReadLayout; an invalid geometry is
        // written blank.
        add("Float" + QByteArray::number(i + 1), where + ";" + (f.Visible ? "1" : "0") + ";" + NodeText(f.Root));
    }
    return keys;
}

std::optional<TDockLayout> ReadLayout(const TIniKeys& Keys, int ViewCount)
{
    const auto version = Value(Keys, "Version");
    // Only version "1" is accepted; anything else, or no Version key, refuses the layout.
    if (!version || version->trimmed() != "1")
        return std::nullopt;
    TDockLayout l;
    const auto left = Area(Keys, "Left");
    const auto central = Area(Keys, "Central");
    const auto bottom = Area(Keys, "Bottom");
    // The fallback "x" never converts, so a missing key refuses the layout through the same check
    // as a bad value.
    const auto leftWidth = Integer(Value(Keys, "LeftWidth").value_or("x"), 0, kMaxExtent);
    const auto bottomHeight = Integer(Value(Keys, "BottomHeight").value_or("x"), 0, kMaxExtent);
    const auto floats = Integer(Value(Keys, "Floats").value_or("x"), 0, kMaxFloats);
    if (!left || !central || !bottom || !leftWidth || !bottomHeight || !floats)
        return std::nullopt;
    l.Left = *left;
    l.Central = *central;
    l.Bottom = *bottom;
    l.LeftWidth = *leftWidth;
    l.BottomHeight = *bottomHeight;
    for (int i = 1; i <= *floats; ++i) {
        const auto text = Value(Keys, "Float" + QByteArray::number(i));
        // Floats are read up to the declared count; a gap such as Float1 and Float3 without Float2
        // refuses the layout, and extra FloatN keys are ignored.
        const auto f = text ? Float(*text) : std::nullopt;
        if (!f)
            return std::nullopt;
        l.Floats.append(TDockFloat(*f));
    }

    QSet<int> seen;
    for (const auto& area : { l.Left, l.Central, l.Bottom })
        if (area && !CollectViews(*area, ViewCount, seen))
            return std::nullopt;
    for (const TDockFloat& f : l.Floats)
        if (!CollectViews(f.Root, ViewCount, seen))
            return std::nullopt;
    // Every index in seen is below ViewCount and was placed once, so an equal count means each
    // view is placed. Example: with ViewCount 6 and only views 0 to 4 placed, the layout is
    // refused.
    if (seen.size() != ViewCount)
        return std::nullopt;

    const QByteArray hidden = Value(Keys, "Hidden").value_or(QByteArray()).trimmed();
    // One bad entry refuses the layout. Duplicates are dropped and the list is sorted. An empty
    // entry, as in "1,,2", fails to convert, and with ViewCount 0 the range 0..-1 accepts nothing.
    if (!hidden.isEmpty()) {
        for (const QByteArray& h : hidden.split(',')) {
            const auto v = Integer(h, 0, ViewCount - 1);
            if (!v)
                return std::nullopt;
            if (!l.Hidden.contains(*v))
                l.Hidden.append(*v);
        }
        std::sort(l.Hidden.begin(), l.Hidden.end());
    }
    return l;
}

TIniKeys ReadIniSection(const QByteArray& Text, const QByteArray& Section)
{
    TIniKeys keys;
    bool inside = false;
    // A section written twice reads as its last.
    TIniText text = TIniText::Parse(Text);
    text.MergeSections(Section);
    // Lines before the first header, or under any other section, are skipped.
    for (const QByteArray& line : text.Lines) {
        if (const auto s = IniSectionOf(line)) {
            inside = IniSameName(*s, Section);
            continue;
        }
        const auto key = IniKeyOf(line);
        if (!inside || !key)
            continue;
        // Only a key's first value is kept; the value is the trimmed text after the first '='.
        if (!Value(keys, *key))
            keys.append(qMakePair(*key, line.mid(line.indexOf('=') + 1).trimmed()));
    }
    return keys;
}

QByteArray ReplaceIniSection(const QByteArray& Text, const QByteArray& Section, const TIniKeys& Keys)
{
    TIniText text = TIniText::Parse(Text);
    QList<QByteArray> kept;
    qsizetype at = -1;
    bool inside = false;
    // Every line of every section with this name is dropped, blank lines included. at marks where
    // the first of them began.
    for (const QByteArray& line : text.Lines) {
        if (const auto s = IniSectionOf(line)) {
            inside = IniSameName(*s, Section);
            if (inside && at < 0)
                at = kept.size();
        }
        if (!inside)
            kept.append(line);
    }
    // The new section has its header followed by one "key=value" line per key, in the order given.
    QList<QByteArray> section { "[" + Section + "]" };
    for (const auto& [k, v] : Keys)
        section.append(k + "=" + v);
    if (at < 0) {
        // When the section was absent, it is appended after one blank line, unless the text
        // already ends in one.
        if (!kept.isEmpty() && !kept.last().trimmed().isEmpty())
            kept.append(QByteArray());
        at = kept.size();
    } else if (at < kept.size()) {
        // The dropped lines included the section's trailing blank, so one is put back when another
        // line follows.
        section.append(QByteArray()); // the blank line before the next section
    }
    for (qsizetype i = 0; i < section.size(); ++i)
        kept.insert(at + i, section[i]);
    // Only the run of exactly empty lines at the end is collapsed, down to one.
    while (kept.size() > 1 && kept.last().isEmpty() && kept[kept.size() - 2].isEmpty())
        kept.removeLast();
    text.Lines = kept;
    return text.Text();
}

QRect BringOntoScreens(const QRect& Window, const QList<QRect>& Screens)
{
    // Without screens, the window is returned unchanged.
    if (Screens.isEmpty())
        return Window;
    // The screen that shows most of the window, else the first one; there
    // the window lies wholly, shrunk when it is larger.
    const QRect* best = &Screens.first();
    qint64 most = 0;
    for (const QRect& s : Screens) {
        const QRect seen = Window & s;
        // A qint64 product keeps large rectangles from overflowing; the strict comparison below
        // keeps the earlier screen on a tie.
        const qint64 area = seen.isEmpty() ? 0 : qint64(seen.width()) * seen.height();
        if (area > most) {
            most = area;
            best = &s;
        }
    }
    const QRect& s = *best;
    QRect r(Window.topLeft(), Window.size().boundedTo(s.size()));
    // Example: on screen 0,0,1920x1080, a window 400 wide at x 1800 gets left 1919-400+1 = 1520.
    r.moveLeft(std::clamp(r.left(), s.left(), s.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), s.top(), s.bottom() - r.height() + 1));
    return r;
}

namespace {
qint64 Area(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }
constexpr int kCascade = 24; // about a title bar
} // namespace

QList<QRect> SpreadOntoScreens(const QList<QRect>& Windows, const QList<QRect>& Screens)
{
    QList<QRect> placed;
    // The output has one rectangle per input, in input order; each placed window counts as an
    // obstacle for the later ones.
    for (const QRect& w : Windows) {
        const QRect fitted = BringOntoScreens(w, Screens);
        if (fitted == w || Screens.isEmpty()) {
            placed.append(fitted);
            continue;
        }
        // The last screen that wholly contains the fitted rectangle; the first screen when none
        // does.
        const QRect* screen = &Screens.first();
        for (const QRect& s : Screens)
            if (s.contains(fitted))
                screen = &s;
        // Candidate corners: where it landed, the screen's edges, and beside
        // or below each window already placed.
        QList<int> xs { fitted.left(), screen->left(), screen->right() - fitted.width() + 1 };
        QList<int> ys { fitted.top(), screen->top(), screen->bottom() - fitted.height() + 1 };
        for (const QRect& p : std::as_const(placed)) {
            xs << p.right() + 1 << p.left() - fitted.width() << p.left();
            ys << p.bottom() + 1 << p.top() - fitted.height() << p.top();
        }
        QRect best = fitted;
        qint64 bestCover = -1;
        qint64 bestDistance = 0;
        // With k windows placed there are (3+3k)² candidates, each clamped onto the screen before
        // scoring.
        for (int x : std::as_const(xs))
            for (int y : std::as_const(ys)) {
                QRect r(QPoint(x, y), fitted.size());
                r.moveLeft(std::clamp(r.left(), screen->left(), screen->right() - r.width() + 1));
                r.moveTop(std::clamp(r.top(), screen->top(), screen->bottom() - r.height() + 1));
                qint64 cover = 0;
                bool sameSpot = false;
                for (const QRect& p : std::as_const(placed)) {
                    // Cover is the sum of overlaps with each placed window.
                    cover += Area(r & p);
                    sameSpot = sameSpot || p.topLeft() == r.topLeft();
                }
                // On a screen too small to keep them apart, never exactly on
                // top of another: its title bar would hide the other's.
                if (sameSpot)
                    cover += Area(r) + 1;
                // Squared distance from where fitting put the window breaks ties in cover. The
                // fitted corner is the first candidate, so with nothing placed every cover is 0
                // and the window stays where fitting put it.
                const QPoint d = r.topLeft() - fitted.topLeft();
                const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
                if (bestCover < 0 || cover < bestCover || (cover == bestCover && distance < bestDistance)) {
                    best = r;
                    bestCover = cover;
                    bestDistance = distance;
                }
            }
        // Still covered: step it down and right off the corners it would
        // share, as far as the screen lets, so each title bar shows.
        const auto onACorner = [&placed](const QRect& r) {
            return std::any_of(placed.begin(), placed.end(), [&r](const QRect& p) {
                return std::abs(p.top() - r.top()) < kCascade && std::abs(p.left() - r.left()) < kCascade;
            });
        };
        // Each step moves 24 pixels down and right, and only while the window stays within 24
        // pixels of some placed corner in both directions. The screen bound ends the loop.
        while (bestCover > 0 && onACorner(best) && screen->contains(best.translated(kCascade, kCascade)))
            best.translate(kCascade, kCascade);
        placed.append(best);
    }
    return placed;
}
