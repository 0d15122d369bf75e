/*
 * Reads and writes the INI-style settings file's Record, Connection, Chart and Limits sections.
 * Reading goes through ReadFile, then SectionLines, which folds repeated sections into one.
 * FindValue picks a key's value, and ReadInteger, ReadBool and ReadCondition turn it into a value
 * or the default. Writing goes through SaveText, which refuses a file ReadFile rejects, makes the
 * folder and passes the old text through an update function. That function is usually
 * UpdateSection, which rewrites or adds only the given keys. ChooseSettingsPath decides where the
 * file lives.
 */
#include "shell/Settings.h"

#include "fileio/IniText.h"
#include "fileio/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

const QByteArray kSection = "Record";
const QByteArray kConnectionSection = "Connection";
const QByteArray kChartSection = "Chart";
const QByteArray kLimitsSection = "Limits";
const char* const kFileName = "Config.ini";

// Writability is tried, not inferred from permission bits: those say
// nothing for root, ACLs or a read-only mount.
bool CanCreateFileIn(const QString& dir)
{
    // An empty path or a non-folder fails before any probe is made.
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return false;
    // The six X's become unique characters, and the probe file is removed when it goes out of
    // scope.
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".zr417a-probe-XXXXXX")));
    return probe.open();
}

// A settings file is a few lines; anything far larger is not ours.
constexpr qint64 kMaxFileSize = 1 << 20;

// The file's bytes: empty when there is no file, nothing when it is there
// but cannot be taken as a settings file (not a plain file, unreadable, or
// far too large), so it is neither read nor overwritten.
std::optional<QByteArray> ReadFile(const QString& path)
{
    const QFileInfo info(path);
    // A missing file reads as empty text, so readers give defaults and a save starts a fresh file.
    if (!info.exists())
        return QByteArray();
    if (!info.isFile() || info.size() > kMaxFileSize)
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the limit is read, so a file that grew after the size check is still caught.
    QByteArray all = f.read(kMaxFileSize + 1);
    if (all.size() > kMaxFileSize)
        return std::nullopt;
    return all;
}

// The text's lines with every section named Section folded into its first,
// as they are read: a section written twice reads as its last.
QList<QByteArray> SectionLines(const QByteArray& text, const QByteArray& section = kSection)
{
    TIniText t = TIniText::Parse(text);
    t.MergeSections(section);
    return t.Lines;
}

// First value of a key in a section, as INI readers take it.
std::optional<QByteArray> FindValue(const QList<QByteArray>& lines, const QByteArray& key,
    const QByteArray& section = kSection)
{
    // Lines before the first header belong to no section. Each header switches inSection on or
    // off.
    bool inSection = false;
    for (const QByteArray& line : lines) {
        if (const auto s = IniSectionOf(line)) {
            inSection = IniSameName(*s, section);
            continue;
        }
        if (!inSection)
            continue;
        if (const auto k = IniKeyOf(line); k && IniSameName(*k, key))
            return line.mid(line.indexOf('=') + 1).trimmed();
    }
    return std::nullopt;
}

// An optional sign and decimal digits; too many digits count as the
// farthest value of that sign.
std::optional<qint64> ParseInteger(const QByteArray& v)
{
    qsizetype i = (v.startsWith('-') || v.startsWith('+')) ? 1 : 0;
    // Empty text, or a lone sign, is no number.
    if (i == v.size())
        return std::nullopt;
    // Only digits may follow, so "1.5", "0x10" or inner spaces are rejected.
    for (qsizetype j = i; j < v.size(); ++j)
        if (v[j] < '0' || v[j] > '9')
            return std::nullopt;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok, 10);
    if (ok)
        return n;
    // With only digits present, toLongLong fails only on overflow. Example: twenty 9's give the
    // qint64 maximum, which ReadInteger then clamps.
    return v.startsWith('-') ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

int ReadInteger(const QList<QByteArray>& lines, const QByteArray& key, int def, int min, int max)
{
    const auto v = FindValue(lines, key);
    const auto n = v ? ParseInteger(*v) : std::nullopt;
    // Example: Points=2000000 becomes MaxRecordPoints when that is smaller. Points=abc, or no
    // Points line, gives the default.
    return n ? int(std::clamp<qint64>(*n, min, max)) : def;
}

bool ReadBool(const QList<QByteArray>& lines, const QByteArray& key, bool def,
    const QByteArray& section = kSection)
{
    const auto v = FindValue(lines, key, section);
    const auto n = v ? ParseInteger(*v) : std::nullopt;
    // Any non-zero integer is true. Text such as "yes" gives the default.
    return n ? *n != 0 : def;
}

// "<Name>When" ("Above", "Below"; anything else: always) and "<Name>At".
TLogCondition ReadCondition(const QList<QByteArray>& lines, const QByteArray& name)
{
    TLogCondition c;
    const QByteArray when = FindValue(lines, name + "When").value_or(QByteArray());
    bool ok = false;
    const double at = FindValue(lines, name + "At").value_or(QByteArray()).toDouble(&ok); // C locale
    // Both keys must be usable: a missing or non-finite At leaves the default condition, even with
    // StartWhen=Above.
    if (!ok || !std::isfinite(at))
        return c;
    if (IniSameName(when, "Above"))
        c.When = TLogWhen::Above;
    else if (IniSameName(when, "Below"))
        c.When = TLogWhen::Below;
    else
        return c;
    c.At = at;
    return c;
}

QList<QPair<QByteArray, QByteArray>> ConditionKeys(const TLogCondition& c, const QByteArray& name)
{
    // Any When other than Above or Below is written as an empty value. At is written with 15
    // significant digits, or left empty when the condition is unset.
    const QByteArray when = c.When == TLogWhen::Above ? "Above" : c.When == TLogWhen::Below ? "Below" : "";
    return { { name + "When", when }, { name + "At", c.Set() ? QByteArray::number(c.At, 'g', 15) : QByteArray() } };
}

bool Fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool InstalledIn(const QString& ExeDir)
{
    const QDir dir(ExeDir);
    // A folder named bin with a share folder beside it counts as installed, e.g. /usr/bin next to
    // /usr/share.
    return dir.dirName() == QLatin1String("bin") && QFileInfo(dir.filePath(QStringLiteral("../share"))).isDir();
}

QString ChooseSettingsPath(const QString& ExeDir, const QString& UserConfigDir)
{
    const QString beside = QDir(ExeDir).filePath(QLatin1String(kFileName));
    // The file beside the program is used when the program's folder is known and not an installed
    // one, and the file already exists or the folder accepts new files. Otherwise the user's
    // configuration folder is used.
    if (!ExeDir.isEmpty() && !InstalledIn(ExeDir) && (QFileInfo::exists(beside) || CanCreateFileIn(ExeDir)))
        return beside;
    return QDir(UserConfigDir).filePath(QLatin1String(kFileName));
}

QString DefaultSettingsPath()
{
    return ChooseSettingsPath(QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

TRecordOptions ParseSettings(const QByteArray& Text)
{
    const QList<QByteArray> lines = SectionLines(Text);
    TRecordOptions o;
    // Defaults when a key is missing or unreadable: infinite points, 5000 points, rate 0, no
    // repeat skipping.
    o.Record_IsInfinite = ReadBool(lines, "IsInfinite", true);
    o.Record_Points = ReadInteger(lines, "Points", 5000, 0, MaxRecordPoints);
    o.Rate = ReadInteger(lines, "Rate", 0, 0, MaxRate);
    o.IsSkipRepeat = ReadBool(lines, "IsSkipRepeat", false);
    o.Start = ReadCondition(lines, "Start");
    o.Stop = ReadCondition(lines, "Stop");
    return o;
}

// A file ReadFile rejects reads as empty text, giving every default.
TRecordOptions LoadSettings(const QString& Path) { return ParseSettings(ReadFile(Path).value_or(QByteArray())); }

namespace {

// The file's text with the keys of one section set in the given order,
// every other line as it was.
QByteArray UpdateSection(const QByteArray& Text, const QByteArray& section,
    const QList<QPair<QByteArray, QByteArray>>& values)
{
    TIniText text = TIniText::Parse(Text);
    text.MergeSections(section);
    QList<QByteArray>& lines = text.Lines;
    // Find the section and, within it, each key's first line; keys already
    // present are rewritten in place, the others follow the section's last key.
    qsizetype sectionLine = -1, sectionEnd = -1;
    // sectionEnd ends up at the section's last non-blank line. The scan stops at the next header
    // after the section.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto s = IniSectionOf(lines[i])) {
            if (sectionLine >= 0)
                break;
            if (IniSameName(*s, section))
                sectionLine = i;
            continue;
        }
        if (sectionLine >= 0 && !lines[i].trimmed().isEmpty())
            sectionEnd = i;
    }
    if (sectionLine < 0) {
        // A missing section is appended, after one blank line unless the file already ends with a
        // blank line.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append("[" + section + "]");
        sectionLine = lines.size() - 1;
    }
    // New keys go after the section's last non-blank line, or right after the header when it has
    // none. Example: header at 3, keys at 4 and 5, blank at 6 gives 6.
    qsizetype insertAt = std::max(sectionLine, sectionEnd) + 1;

    for (const auto& [key, value] : values) {
        qsizetype found = -1;
        // Each key is looked up between the header and the next section, so a key added earlier in
        // this loop is found if it repeats.
        for (qsizetype i = sectionLine + 1; i < lines.size(); ++i) {
            if (IniSectionOf(lines[i]))
                break;
            if (const auto k = IniKeyOf(lines[i]); k && IniSameName(*k, key)) {
                found = i;
                break;
            }
        }
        const QByteArray line = key + "=" + value;
        if (found >= 0) {
            lines[found] = line;
        } else {
            lines.insert(insertAt, line);
            // Moving the insert point keeps added keys in the order given.
            ++insertAt;
        }
    }

    return text.Text();
}

bool SaveText(const QString& Path, const std::function<QByteArray(const QByteArray&)>& update, QString* error)
{
    const std::optional<QByteArray> existing = ReadFile(Path);
    // A rejected file is neither read nor overwritten; the caller gets the reason.
    if (!existing)
        return Fail(error, QCoreApplication::translate("TSettings", "This is not a settings file, or it cannot be read"));
    const QFileInfo info(Path);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(info.absolutePath()))
        return Fail(error, QCoreApplication::translate("TSettings", "Cannot make the folder %1").arg(info.absolutePath()));
    // A writable file in a folder that is not is rewritten in place.
    return SaveFile(Path, update(*existing), error, true);
}

} // namespace

QByteArray UpdateSettings(const QByteArray& Text, const TRecordOptions& Options)
{
    QList<QPair<QByteArray, QByteArray>> values {
        { "IsInfinite", Options.Record_IsInfinite ? "1" : "0" },
        { "Points", QByteArray::number(Options.Record_Points) },
        { "Rate", QByteArray::number(Options.Rate) },
        { "IsSkipRepeat", Options.IsSkipRepeat ? "1" : "0" },
    };
    // The conditions' keys appear once a condition is set, and are then kept up to date.
    const QList<QByteArray> lines = SectionLines(Text);
    // The condition keys are written only once a condition is set or the file already holds
    // StartWhen or StopWhen. Example: both Always in a file without them writes the four plain
    // keys only.
    if (Options.Start.Set() || Options.Stop.Set() || FindValue(lines, "StartWhen") || FindValue(lines, "StopWhen"))
        values << ConditionKeys(Options.Start, "Start") << ConditionKeys(Options.Stop, "Stop");
    return UpdateSection(Text, kSection, values);
}

bool SaveSettings(const QString& Path, const TRecordOptions& Options, QString* error)
{
    return SaveText(Path, [&](const QByteArray& t) { return UpdateSettings(t, Options); }, error);
}

TConnectionOptions LoadConnectionOptions(const QString& Path)
{
    const QList<QByteArray> lines = SectionLines(ReadFile(Path).value_or(QByteArray()), kConnectionSection);
    TConnectionOptions o;
    // Reconnecting is off unless the file says otherwise.
    o.AutoReconnect = ReadBool(lines, "AutoReconnect", false, kConnectionSection);
    return o;
}

bool SaveConnectionOptions(const QString& Path, const TConnectionOptions& Options, QString* error)
{
    return SaveText(Path,
        [&](const QByteArray& t) {
            return UpdateSection(t, kConnectionSection, { { "AutoReconnect", Options.AutoReconnect ? "1" : "0" } });
        },
        error);
}

std::optional<QByteArray> SettingsValue(const QByteArray& Text, const QByteArray& Section, const QByteArray& Key)
{
    // The same section folding and first-key rule as the built-in sections, for callers that hold
    // the text themselves.
    return FindValue(SectionLines(Text, Section), Key, Section);
}

QByteArray UpdateSettingsKeys(
    const QByteArray& Text, const QByteArray& Section, const QList<QPair<QByteArray, QByteArray>>& Values)
{
    return UpdateSection(Text, Section, Values);
}

TChartOptions LoadChartOptions(const QString& Path)
{
    const QList<QByteArray> lines = SectionLines(ReadFile(Path).value_or(QByteArray()), kChartSection);
    TChartOptions o;
    // Both fits are off by default.
    o.LiveFitY = ReadBool(lines, "LiveFitY", false, kChartSection);
    o.RecordingFitY = ReadBool(lines, "RecordingFitY", false, kChartSection);
    return o;
}

bool SaveChartOptions(const QString& Path, const TChartOptions& Options, QString* error)
{
    return SaveText(Path,
        [&](const QByteArray& t) {
            return UpdateSection(t, kChartSection,
                { { "LiveFitY", Options.LiveFitY ? "1" : "0" }, { "RecordingFitY", Options.RecordingFitY ? "1" : "0" } });
        },
        error);
}

TLimitOptions LoadLimitOptions(const QString& Path)
{
    const QList<QByteArray> lines = SectionLines(ReadFile(Path).value_or(QByteArray()), kLimitsSection);
    TLimitOptions o;
    const auto number = [&](const QByteArray& key) -> std::optional<double> {
        const auto v = FindValue(lines, key, kLimitsSection);
        bool ok = false;
        const double d = v ? v->toDouble(&ok) : 0.0; // C locale: "." whatever the user's
        return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    };
    for (const TQuantity& q : LimitQuantities()) {
        // Each quantity's keys are its Key plus "High" and "Low". A missing or non-number value
        // leaves that side without a limit.
        TLimits l { number(QByteArray(q.Key) + "High"), number(QByteArray(q.Key) + "Low") };
        // Reversed limits are swapped: High=1 with Low=5 reads as High 5 and Low 1.
        if (l.High && l.Low && *l.Low > *l.High)
            std::swap(l.High, l.Low);
        o.Limits.Set(QLatin1String(q.Key), l);
    }
    o.Beep = ReadBool(lines, "Beep", false, kLimitsSection);
    // Notification is on and the beep off by default.
    o.Notify = ReadBool(lines, "Notify", true, kLimitsSection);
    return o;
}

bool SaveLimitOptions(const QString& Path, const TLimitOptions& Options, QString* error)
{
    QList<QPair<QByteArray, QByteArray>> values;
    const auto number = [](const std::optional<double>& v) {
        // An unset limit is written as an empty value, which LoadLimitOptions reads back as no
        // limit.
        return v ? QByteArray::number(*v, 'g', 15) : QByteArray();
    };
    for (const TQuantity& q : LimitQuantities()) {
        const TLimits l = Options.Limits.Of(QLatin1String(q.Key));
        values.append({ QByteArray(q.Key) + "High", number(l.High) });
        values.append({ QByteArray(q.Key) + "Low", number(l.Low) });
    }
    values.append({ QByteArray("Beep"), QByteArray(Options.Beep ? "1" : "0") });
    values.append({ QByteArray("Notify"), QByteArray(Options.Notify ? "1" : "0") });
    return SaveText(Path, [&](const QByteArray& t) { return UpdateSection(t, kLimitsSection, values); }, error);
}

// The raw bytes, with ReadFile's rules: empty when absent, nothing when rejected.
std::optional<QByteArray> ReadSettingsText(const QString& Path) { return ReadFile(Path); }

bool UpdateSettingsText(const QString& Path, const std::function<QByteArray(const QByteArray&)>& Update, QString* error)
{
    // The caller's update function gets the current text; the same rules as every other save
    // apply.
    return SaveText(Path, Update, error);
}
