#pragma once
// The command line of zr417a-cli: one command, its arguments, and options
// that may stand before or after the command.
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct TCliArgs {
    QString Command;
    QStringList Positional; // after the command
    QMap<QString, QString> Options; // long name -> value ("" for switches)
    bool Help = false;
    bool Version = false;

    bool Has(const QString& name) const { return Options.contains(name); }
    QString Value(const QString& name) const { return Options.value(name); }
};

// Every option's long name, for the help's completeness.
QStringList CliOptionNames();
// The commands, in the order the help lists them.
const QStringList& CliCommands();

// False with a one-line message for an unknown command or option, a
// missing value, or an option the command does not take.
bool ParseCliArgs(const QStringList& args, TCliArgs& out, QString& error);

// "90", "90s", "15m", "2h", "1d", "1h30m", "0.5s" -> milliseconds (> 0).
std::optional<int64_t> ParseDuration(const QString& text);
// A whole number in [min, max].
std::optional<int64_t> ParseCount(const QString& text, int64_t min, int64_t max);
// A finite number written with "." ("1.5", "-2", "1e3").
std::optional<double> ParseNumber(const QString& text);

// The usage text: general, or of one command.
QString CliUsage(const QString& command = {});
