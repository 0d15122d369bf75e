#include "CliArgs.h"

#include <QRegularExpression>

#include <cmath>

namespace {

enum class TArg { None, Required, Optional }; // Optional: only as --name=value

struct TOptionSpec {
    const char* Name;
    char Short;
    TArg Arg;
    const char* Commands; // space-separated; empty: global
};

const TOptionSpec Specs[] = {
    { "device", 0, TArg::Required, "" },
    { "simulate", 0, TArg::Optional, "" },
    { "replay", 0, TArg::Required, "" },
    { "capture", 0, TArg::Required, "" },
    { "capture-level", 0, TArg::Required, "" },
    { "store-cable-rate", 0, TArg::None, "" },
    { "output", 'o', TArg::Required, "stream saved recording convert diagnose" },
    { "samples", 'n', TArg::Required, "stream" },
    { "time", 't', TArg::Required, "stream" },
    { "interval", 'i', TArg::Required, "stream" },
    { "format", 'f', TArg::Required, "stream" },
    { "utc", 0, TArg::None, "stream" },
    { "timeout", 0, TArg::Required, "stream" },
    { "mode", 0, TArg::Required, "set" },
    { "range", 0, TArg::Required, "set" },
    { "rel", 0, TArg::Required, "set" },
    { "maxmin", 0, TArg::Required, "set" },
    { "hold", 0, TArg::None, "set" },
    { "delete-all", 0, TArg::None, "saved" },
};

const TOptionSpec* FindLong(const QString& name)
{
    for (const TOptionSpec& s : Specs)
        if (name == QLatin1String(s.Name))
            return &s;
    return nullptr;
}

const TOptionSpec* FindShort(QChar c)
{
    for (const TOptionSpec& s : Specs)
        if (s.Short && c == QLatin1Char(s.Short))
            return &s;
    return nullptr;
}

} // namespace

const QStringList& CliCommands()
{
    static const QStringList commands { "list", "stream", "set", "saved", "recordings", "recording", "convert", "diagnose" };
    return commands;
}

bool ParseCliArgs(const QStringList& args, TCliArgs& out, QString& error)
{
    out = TCliArgs {};
    bool optionsEnded = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (optionsEnded || a == QLatin1String("-") || !a.startsWith(QLatin1Char('-'))) {
            if (out.Command.isEmpty()) {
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
                out.Positional << a;
            }
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out.Help = true;
            continue;
        }
        if (a == QLatin1String("--version")) {
            out.Version = true;
            continue;
        }
        const TOptionSpec* option = nullptr;
        QString shown = a;
        std::optional<QString> value;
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
        if (option->Arg == TArg::Required && !value) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("%1 needs a value").arg(shown);
                return false;
            }
            value = args[++i];
        }
        out.Options.insert(QLatin1String(option->Name), value.value_or(QString()));
    }
    if (out.Help || out.Version)
        return true;
    if (out.Command.isEmpty()) {
        error = QStringLiteral("no command given (commands: %1; --help tells more)").arg(CliCommands().join(QLatin1String(", ")));
        return false;
    }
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
        rest = rest.mid(m.capturedLength());
    }
    // Timers count in 32-bit milliseconds; longer runs are for --samples or Ctrl-C.
    if (ms < 1 || ms > 24.0 * 86400e3)
        return std::nullopt;
    return static_cast<int64_t>(std::llround(ms));
}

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
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString CliUsage(const QString& command)
{
    const QString global = QStringLiteral(
        "Global options (before or after the command):\n"
        "  --device PATH              the cable to use (else the only one present)\n"
        "  --simulate[=cp2110|ch9329] add an emulated cable with a simulated meter\n"
        "  --replay FILE[,SPEED]      add an emulated cable that plays a capture back\n"
        "  --capture FILE             write the cable's traffic to FILE\n"
        "  --capture-level uart|hid   hid: also every HID report (input, output, feature)\n"
        "  --store-cable-rate         write 9600 baud into a CH9329 cable's stored setting\n"
        "                             when it holds another rate (the cable keeps it)\n"
        "  -h, --help                 this text (zr417a-cli COMMAND --help: the command's)\n"
        "  --version                  the program's version\n");
    if (command == QLatin1String("list"))
        return QStringLiteral("Usage: zr417a-cli list\n"
                              "Lists the meter cables present: path, bridge chip, VID:PID.\n");
    if (command == QLatin1String("stream"))
        return QStringLiteral(
            "Usage: zr417a-cli stream [--samples N] [--time DURATION] [--interval SECONDS]\n"
            "                         [--format csv|tsv|json] [--utc] [--timeout DURATION] [-o FILE]\n"
            "Writes the live readings as they arrive, one line each, until N samples, the\n"
            "DURATION (90s, 15m, 2h, 1h30m) or Ctrl-C; --interval logs the latest reading\n"
            "every SECONDS instead of every reading. Times are local with their offset from\n"
            "UTC, or UTC with --utc. -o FILE is created with the first reading. When no\n"
            "reading arrives for the --timeout (5s; 0: wait for ever), it fails (exit status 1).\n");
    if (command == QLatin1String("set"))
        return QStringLiteral(
            "Usage: zr417a-cli set [--mode NAME|CODE] [--range N|auto] [--rel VALUE]\n"
            "                      [--maxmin on|off] [--hold]\n"
            "Changes the meter's state. NAME is FUNCTION[:MODE[:SECONDARY]], for example\n"
            "VDC, VAC:LowPass, VDC:VDC:REL, Beeper:Beeper:Open; CODE is the measure code\n"
            "(0x3121). --range is checked against the function of --mode, else against the\n"
            "meter's present function. --hold switches Hold on or off.\n");
    if (command == QLatin1String("saved"))
        return QStringLiteral("Usage: zr417a-cli saved [--delete-all] [-o FILE]\n"
                              "Writes every reading stored on the meter, with its stored time, as CSV;\n"
                              "--delete-all then deletes them from the meter, once they are written.\n");
    if (command == QLatin1String("recordings"))
        return QStringLiteral("Usage: zr417a-cli recordings\n"
                              "Lists the recordings on the meter, one a line, tab-separated: number, name,\n"
                              "start, interval, samples.\n");
    if (command == QLatin1String("recording"))
        return QStringLiteral("Usage: zr417a-cli recording N [-o FILE.rd|FILE.csv|FILE.xls]\n"
                              "Downloads recording N (zr417a-cli recordings numbers them) into a recording\n"
                              "file (.rd), its text export (.xls) or a CSV of its samples; without -o the\n"
                              "CSV goes to standard output.\n");
    if (command == QLatin1String("diagnose"))
        return QStringLiteral("Usage: zr417a-cli diagnose [-o report.txt]\n"
                              "Checks the meter cables for a report: the bridges, their report descriptors,\n"
                              "the chip's settings (read only), then 5 s of the meter's stream as raw HID\n"
                              "reports and the frames they form, and one verdict per check. It never\n"
                              "writes a stored setting.\n");
    if (command == QLatin1String("convert"))
        return QStringLiteral("Usage: zr417a-cli convert FILE.rd [-o FILE.csv|FILE.xls|FILE.rd]\n"
                              "Converts a saved recording file without a meter; without -o the CSV goes to\n"
                              "standard output.\n");
    return QStringLiteral(
               "Usage: zr417a-cli [OPTIONS] COMMAND [ARGUMENTS]\n"
               "Command-line companion of the ZR417A digital multimeter.\n\n"
               "Commands:\n"
               "  list         the meter cables present\n"
               "  stream       live readings as CSV, TSV or JSON lines\n"
               "  set          change mode, range, REL, Max/Min, Hold\n"
               "  saved        the readings stored on the meter\n"
               "  recordings   the recordings on the meter\n"
               "  recording N  download one recording\n"
               "  convert      convert a recording file\n"
               "  diagnose     check the cable and write a report to send\n\n")
        + global
        + QStringLiteral("\nExit status: 0 done, 1 failed, 2 bad arguments, 3 no cable or it cannot be\n"
                         "opened, 4 cable unplugged, 130 interrupted (SIGINT), 141 the reader of standard\n"
                         "output went away (| head), 143 terminated (SIGTERM).\n");
}
