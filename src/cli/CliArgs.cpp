/*
 * Turns the program's arguments into a TCliArgs and supplies the value parsers and help texts
 * around it. ParseCliArgs walks the arguments once, left to right. Bare words become the command
 * or positionals, and dashed words are looked up in the Specs table and stored under their long
 * name. After that pass it checks each stored option against the command's list in that same
 * table, so options may sit before or after the command. ParseDuration, ParseCount and ParseNumber
 * check single option values. CliUsage builds the help by joining per-command option fragments,
 * which the general help shares.
 */
#include "CliArgs.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The parser never takes the next argument for an Optional option, so its value can only be
// attached with '='; a separate word after it is read as a word of its own.
enum class TArg { None, Required, Optional }; // Optional: only as --name=value

// Short is 0 for options without a one-letter form. Commands is split on spaces only after all
// arguments are read; an empty list makes the option valid with any command.
struct TOptionSpec {
    const char* Name;
    char Short;
    TArg Arg;
    const char* Commands; // space-separated; empty: global
};

// Long names must be unique, because FindLong returns the first match. Every key ParseCliArgs
// stores comes from this table, which is why the later command check can dereference FindLong's
// result without a null check.
const TOptionSpec Specs[] = {
    { "device", 0, TArg::Required, "" },
    { "simulate", 0, TArg::Optional, "" },
    { "replay", 0, TArg::Required, "" },
    { "capture", 0, TArg::Required, "" },
    { "capture-level", 0, TArg::Required, "" },
    { "store-cable-rate", 0, TArg::None, "" },
    { "verbose", 'v', TArg::None, "" },
    { "output", 'o', TArg::Required, "stream saved recording convert diagnose" },
    { "samples", 'n', TArg::Required, "stream" },
    { "time", 't', TArg::Required, "stream" },
    { "interval", 'i', TArg::Required, "stream" },
    { "format", 'f', TArg::Required, "stream" },
    { "utc", 0, TArg::None, "stream" },
    { "timeout", 0, TArg::Required, "stream" },
    { "high", 0, TArg::Required, "stream" },
    { "low", 0, TArg::Required, "stream" },
    { "stop-on-limit", 0, TArg::None, "stream" },
    { "mode", 0, TArg::Required, "set" },
    { "range", 0, TArg::Required, "set" },
    { "rel", 0, TArg::Required, "set" },
    { "maxmin", 0, TArg::Required, "set" },
    { "hold", 0, TArg::None, "set" },
    { "delete-all", 0, TArg::None, "saved" },
};

// Linear, exact and case-sensitive match on the long name, without the leading dashes.
const TOptionSpec* FindLong(const QString& name)
{
    for (const TOptionSpec& s : Specs)
        if (name == QLatin1String(s.Name))
            return &s;
    return nullptr;
}

// Entries with Short 0 are skipped, so an option without a short form can never match.
const TOptionSpec* FindShort(QChar c)
{
    for (const TOptionSpec& s : Specs)
        if (s.Short && c == QLatin1Char(s.Short))
            return &s;
    return nullptr;
}

} // namespace

// Long names in table order, without dashes.
QStringList CliOptionNames()
{
    QStringList names;
    for (const TOptionSpec& s : Specs)
        names << QLatin1String(s.Name);
    return names;
}

// "help" is deliberately absent; ParseCliArgs treats it as a flag, not a command.
const QStringList& CliCommands()
{
    static const QStringList commands { "list", "stream", "set", "saved", "recordings", "recording", "convert", "diagnose" };
    return commands;
}

// Example: {"stream", "-n5", "--format=json", "--", "-x"} gives Command "stream", Options
// samples="5" and format="json", and Positional {"-x"}, because "--" turned "-x" into a plain
// word. On failure it returns false with a one-line message in error, and out may be partly
// filled.
bool ParseCliArgs(const QStringList& args, TCliArgs& out, QString& error)
{
    // Reset first, so nothing from an earlier call leaks into this result.
    out = TCliArgs {};
    bool optionsEnded = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A lone "-" counts as a word rather than an option, as does anything after "--".
        if (optionsEnded || a == QLatin1String("-") || !a.startsWith(QLatin1Char('-'))) {
            if (out.Command.isEmpty()) {
                // "help" as the first word only sets Help, so the next word is still read as the
                // command: "help stream" gives Help with Command "stream". Any other word there
                // must be a known command.
                if (a == QLatin1String("help")) {
                    out.Help = true;
                    continue;
                }
                if (!CliCommands().contains(a)) {
                    error = QStringLiteral("unknown command \"%1\" (commands: %2)").arg(a, CliCommands().join(QLatin1String(", ")));
                    return false;
                }
                out.Command = a;
            } else if (out.Help && out.Command.isEmpty()) {
                out.Command = a;
            } else {
                // Words after the command, such as the N of "recording N", are kept in order for
                // the command to check.
                out.Positional << a;
            }
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // These flags are handled before the table lookup, so they never reach Options or the
        // per-command check.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out.Help = true;
            continue;
        }
        if (a == QLatin1String("--version") || a == QLatin1String("-V")) {
            out.Version = true;
            continue;
        }
        const TOptionSpec* option = nullptr;
        QString shown = a;
        std::optional<QString> value;
        // The name is split at the first '=', so "--output=a=b" gives the value "a=b". "--output="
        // gives an empty value that still counts as given. The error text shows only the name, not
        // the value.
        if (a.startsWith(QLatin1String("--"))) {
            QString name = a.mid(2);
            if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
                value = name.mid(eq + 1);
                name = name.left(eq);
            }
            shown = QStringLiteral("--") + name;
            option = FindLong(name);
        } else if (a.size() >= 2) {
            option = FindShort(a[1]);
            shown = a.left(2);
            if (a.size() > 2)
                value = a.mid(2);
        }
        if (!option) {
            error = QStringLiteral("unknown option %1").arg(shown);
            return false;
        }
        if (option->Arg == TArg::None && value) {
            error = QStringLiteral("%1 takes no value").arg(shown);
            return false;
        }
        // A Required option takes the next argument whatever it looks like, so "-o -" and
        // "--output --help" both consume the second word as the value. It fails only when no
        // argument is left.
        if (option->Arg == TArg::Required && !value) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("%1 needs a value").arg(shown);
                return false;
            }
            value = args[++i];
        }
        // Options without a value, whether None or an Optional given without '=', are stored as an
        // empty string. The presence of the key is the flag.
        out.Options.insert(QLatin1String(option->Name), value.value_or(QString()));
    }
    // Help and version succeed without a command and skip the per-command check, so "set --samples
    // 5 --help" still returns true.
    if (out.Help || out.Version)
        return true;
    if (out.Command.isEmpty()) {
        error = QStringLiteral("no command given (commands: %1; --help tells more)").arg(CliCommands().join(QLatin1String(", ")));
        return false;
    }
    // The check runs only after every argument is read, so "--samples 5 stream" passes, while "set
    // --samples 5" fails with "set takes no --samples".
    for (auto it = out.Options.cbegin(); it != out.Options.cend(); ++it) {
        const TOptionSpec* option = FindLong(it.key());
        const QStringList commands = QString::fromLatin1(option->Commands).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!commands.isEmpty() && !commands.contains(out.Command)) {
            error = QStringLiteral("%1 takes no --%2").arg(out.Command, it.key());
            return false;
        }
    }
    return true;
}

// Parts of a number followed by an optional unit s, m, h or d are summed with no spaces between
// them. Example: "1h30m" is 3600000 + 30×60000 = 5400000 ms, and "2m5" is 125000 ms. Units may
// repeat in any order ("1m1m" is 120000 ms). Inner spaces, signs and unknown units are rejected.
std::optional<int64_t> ParseDuration(const QString& text)
{
    static const QRegularExpression part(QStringLiteral("^(\\d+(?:\\.\\d+)?)([smhd]?)"));
    QString rest = text.trimmed();
    if (rest.isEmpty())
        return std::nullopt;
    double ms = 0;
    bool bareSeen = false;
    while (!rest.isEmpty()) {
        const QRegularExpressionMatch m = part.match(rest);
        // The regex is anchored, so any character that does not start a part (a space, a sign, a
        // stray '.') rejects the whole text.
        if (!m.hasMatch() || bareSeen)
            return std::nullopt;
        const double v = m.captured(1).toDouble();
        const QString unit = m.captured(2);
        if (unit.isEmpty())
            bareSeen = true; // a bare number is seconds, and only at the end
        const double factor = unit == QLatin1String("m") ? 60e3
            : unit == QLatin1String("h")                ? 3600e3
            : unit == QLatin1String("d")                ? 86400e3
                                                        : 1e3;
        ms += v * factor;
        // Continue after the part just read; capturedLength counts both the number and its unit.
        rest = rest.mid(m.capturedLength());
    }
    // Timers count in 32-bit milliseconds; longer runs are for --samples or Ctrl-C.
    if (ms < 1 || ms > 24.0 * 86400e3)
        return std::nullopt;
    // Rounded to the nearest millisecond, so "0.0015" (1.5 ms) becomes 2. Zero and anything under
    // 1 ms were rejected above, and the 24-day ceiling, 2073600000 ms, stays below the 32-bit
    // limit of 2147483647.
    return static_cast<int64_t>(std::llround(ms));
}

// Decimal only, with surrounding space trimmed and both bounds inclusive. "0x10" fails, as does a
// value that overflows 64 bits, because toLongLong then reports failure.
std::optional<int64_t> ParseCount(const QString& text, int64_t min, int64_t max)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    if (!ok || v < min || v > max)
        return std::nullopt;
    return v;
}

std::optional<double> ParseNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok); // QString::toDouble is C-locale
    // Text that parses to infinity or NaN is refused, so callers get only finite numbers.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

namespace {

// The options of each command, as the general help and the command's own
// help list them.
const char* const StreamOptions = "    -n, --samples N             until N readings are written\n"
                                  "    -t, --time DURATION         until DURATION passed: 90s, 15m, 2h, 1h30m, 1d\n"
                                  "                                (a bare number is seconds, not milliseconds)\n"
                                  "    -i, --interval SECONDS      the latest reading every SECONDS, not every one\n"
                                  "    -f, --format csv|tsv|json   the lines' format (csv)\n"
                                  "    --utc                       times in UTC, not local time with its offset\n"
                                  "    --timeout DURATION          fail (exit status 1) when no reading comes for\n"
                                  "                                DURATION (5s; 0: wait for ever)\n"
                                  "    -o, --output FILE           into FILE, created with the first reading\n"
                                  "    --high X, --low Y           add a column Limit: \"HIGH\", \"LOW\" or empty\n"
                                  "                                (\"limit\" in JSON), in the base unit: --high 0.5\n"
                                  "                                is 0.5 V, also for a reading in mV; OL lies\n"
                                  "                                beyond --high, -OL beyond --low\n"
                                  "    --stop-on-limit             end with exit status 5 after the first row\n"
                                  "                                beyond a limit\n";
// Each fragment appears both in its command's own help and in the general help, so an edit shows
// in both.
const char* const SetOptions = "    --mode NAME|CODE            FUNCTION[:MODE[:SECONDARY]] (VDC, VAC:LowPass,\n"
                               "                                VDC:VDC:REL) or a measure code (0x3121)\n"
                               "    --range N|auto              a range of the function, or automatic\n"
                               "    --rel VALUE                 the REL reference, written with \".\"\n"
                               "    --maxmin on|off             Max/Min recording\n"
                               "    --hold                      switch Hold on or off\n";
// SavedOptions shows no --delete-all default: the option is a flag and, per the table, is accepted
// only with "saved".
const char* const SavedOptions = "    --delete-all                then delete them on the meter, once written\n"
                                 "    -o, --output FILE           into FILE, else standard output\n";
// Shared by "recording" and "convert", whose -o accepts the same three file kinds.
const char* const RecordingOptions = "    -o, --output FILE           FILE.rd, FILE.csv or FILE.xls (else CSV on\n"
                                     "                                standard output)\n";
// Diagnose's only option; its own help appends this after the description.
const char* const DiagnoseOptions = "    -o, --output FILE           the report into FILE, else standard output\n";
// Shown only in the general help, after every command's options; the per-command texts leave the
// global options out.
const char* const GlobalOptions
    = "Global options (before or after the command):\n"
      "  --device CABLE              the cable: its path (/dev/hidraw3), VID:PID\n"
      "                              (10C4:EA80), serial number or USB port path\n"
      "                              (1-2.3); else the only one present\n"
      "  --simulate[=cp2110|ch9329|both]\n"
      "                              add emulated cables with simulated meters\n"
      "  --replay FILE[,SPEED]       add an emulated cable that plays a capture back,\n"
      "                              SPEED 1 as recorded (default), 0 at once; the end\n"
      "                              of the capture ends the run as a pulled cable\n"
      "  --capture FILE              write the cable's traffic to FILE\n"
      "  --capture-level uart|hid    hid: also every HID report (input, output, feature)\n"
      "  --store-cable-rate          write 9600 baud into a CH9329 cable's stored setting\n"
      "                              when it holds another rate (the cable keeps it)\n"
      "  -v, --verbose               name the cable used, and write every frame sent\n"
      "                              to standard error\n"
      "  -h, --help                  this text (zr417a-cli COMMAND --help: the command's)\n"
      "  -V, --version               the program's version\n";

} // namespace

// Any string that is not one of the listed commands, including an empty one or "help", gets the
// general usage. "list" and "recordings" have no option fragment because the table gives them no
// options of their own.
QString CliUsage(const QString& command)
{
    if (command == QLatin1String("list"))
        return QStringLiteral("Usage: zr417a-cli list\n"
                              "Lists the meter cables present, tab-separated: path, bridge chip, VID:PID,\n"
                              "serial number, USB port path (\"-\" where there is none). Each of them\n"
                              "names the cable for --device.\n");
    if (command == QLatin1String("stream"))
        return QStringLiteral("Usage: zr417a-cli stream [OPTIONS]\n"
                              "Writes the live readings as they arrive, one line each, until N samples, the\n"
                              "DURATION or Ctrl-C. Times are local with their offset from UTC, or UTC with\n"
                              "--utc.\n")
            + QLatin1String(StreamOptions);
    if (command == QLatin1String("set"))
        return QStringLiteral("Usage: zr417a-cli set [OPTIONS]\n"
                              "Changes the meter's state, each change acknowledged before the next. --range\n"
                              "is checked against the function of --mode, else against the meter's present\n"
                              "function.\n")
            + QLatin1String(SetOptions);
    if (command == QLatin1String("saved"))
        return QStringLiteral("Usage: zr417a-cli saved [--delete-all] [-o FILE]\n"
                              "Writes every reading stored on the meter, with its stored time, as CSV.\n")
            + QLatin1String(SavedOptions);
    if (command == QLatin1String("recordings"))
        return QStringLiteral("Usage: zr417a-cli recordings\n"
                              "Lists the recordings on the meter, one a line, tab-separated: number, name,\n"
                              "start, interval, samples.\n");
    if (command == QLatin1String("recording"))
        return QStringLiteral("Usage: zr417a-cli recording N [-o FILE.rd|FILE.csv|FILE.xls]\n"
                              "Downloads recording N (zr417a-cli recordings numbers them) into a recording\n"
                              "file (.rd), its text export (.xls) or a CSV of its samples.\n")
            + QLatin1String(RecordingOptions);
    if (command == QLatin1String("diagnose"))
        return QStringLiteral("Usage: zr417a-cli diagnose [-o report.txt]\n"
                              "Checks the meter cables for a report: the bridges, their report descriptors,\n"
                              "the chip's settings (read only), then 5 s of the meter's stream as raw HID\n"
                              "reports and the frames they form, and one verdict per check. It never\n"
                              "writes a stored setting.\n")
            + QLatin1String(DiagnoseOptions);
    if (command == QLatin1String("convert"))
        return QStringLiteral("Usage: zr417a-cli convert FILE.rd [-o FILE.csv|FILE.xls|FILE.rd]\n"
                              "Converts a saved recording file without a meter.\n")
            + QLatin1String(RecordingOptions);
    // Commands appear with their option fragments indented beneath them, followed by the global
    // options and the exit statuses.
    return QStringLiteral("Usage: zr417a-cli [OPTIONS] COMMAND [ARGUMENTS]\n"
                          "Command-line companion of the ZR417A digital multimeter.\n\n"
                          "Commands and their options:\n"
                          "  list                        the meter cables present\n"
                          "  stream                      live readings as CSV, TSV or JSON lines\n")
        + QLatin1String(StreamOptions)
        + QLatin1String("  set                         change the meter's state\n") + QLatin1String(SetOptions)
        + QLatin1String("  saved                       the readings stored on the meter, as CSV\n")
        + QLatin1String(SavedOptions)
        + QLatin1String("  recordings                  the recordings on the meter, one a line\n"
                        "  recording N                 download recording N\n")
        + QLatin1String(RecordingOptions)
        + QLatin1String("  convert FILE.rd             convert a recording file, no meter needed\n")
        + QLatin1String(RecordingOptions)
        + QLatin1String("  diagnose                    check the cable and write a report to send\n")
        + QLatin1String(DiagnoseOptions) + QLatin1String("\n") + QLatin1String(GlobalOptions)
        + QStringLiteral("\nExit status: 0 done, 1 failed, 2 bad arguments, 3 no cable or it cannot be\n"
                         "opened, 4 cable unplugged (or the replayed capture ended), 5 a reading beyond\n"
                         "a limit (stream --stop-on-limit), 130 interrupted\n"
                         "(SIGINT), 141 the reader of standard output went away (| head), 143\n"
                         "terminated (SIGTERM).\n");
}
