#include "Cli.h"

#include "CliArgs.h"
#include "CliLink.h"
#include "CliSet.h"
#include "CliStatus.h"
#include "CliStream.h"
#include "ModeName.h"
#include "RowFormat.h"
#include "SignalWatcher.h"

#include "sim/ReplayCable.h"
#include "sim/SimSetup.h"
#include "transport/TrafficCapture.h"

#include <QCoreApplication>
#include <QFile>

#include "protocol/MeasureCode.h"

#include <cmath>
#include <csignal>
#include <cstdint>
#include <memory>

namespace {

class TCli {
public:
    explicit TCli(const TCliIo& io)
        : FIo(io)
    {
    }

    int Run(const QStringList& args);

private:
    int Fail(int status, const QString& message)
    {
        FIo.Err->write("zr417a-cli: " + message.toUtf8() + '\n');
        return status;
    }
    void Print(const QByteArray& text) { FIo.Out->write(text); }
    // The global options: emulated cables and the capture.
    int Prepare();
    int Connect(TCliLink& link);
    // -o FILE, else standard output.
    int OpenOutput(std::unique_ptr<QFile>& file, QIODevice*& out);

    int List();
    int Stream();
    int Set();

    const TCliIo& FIo;
    TCliArgs FArgs;
    std::unique_ptr<TReplayCable> FReplay;
    TTrafficCapture FCapture;
};

int TCli::Run(const QStringList& args)
{
    QString error;
    if (!ParseCliArgs(args, FArgs, error))
        return Fail(CliStatus::Usage, error);
    if (FArgs.Help) {
        Print(CliUsage(FArgs.Command).toUtf8());
        return CliStatus::Ok;
    }
    if (FArgs.Version) {
        Print("zr417a-cli " + QCoreApplication::applicationVersion().toUtf8() + '\n');
        return CliStatus::Ok;
    }
    if (FArgs.Command == QLatin1String("list"))
        return List();
    if (FArgs.Command == QLatin1String("stream"))
        return Stream();
    if (FArgs.Command == QLatin1String("set"))
        return Set();
    return Fail(CliStatus::Usage, QStringLiteral("unknown command \"%1\"").arg(FArgs.Command));
}

int TCli::Prepare()
{
    if (FArgs.Has(QStringLiteral("simulate"))) {
        QString kind = FArgs.Value(QStringLiteral("simulate"));
        if (kind.isEmpty())
            kind = QStringLiteral("cp2110");
        if (kind != QLatin1String("cp2110") && kind != QLatin1String("ch9329"))
            return Fail(CliStatus::Usage, QStringLiteral("--simulate takes cp2110 or ch9329, not \"%1\"").arg(kind));
        InstallSimulatedCables(kind);
    }
    if (FArgs.Has(QStringLiteral("replay"))) {
        QString error;
        FReplay = InstallReplayCable(FArgs.Value(QStringLiteral("replay")), &error);
        if (!FReplay)
            return Fail(CliStatus::Usage, error);
    }
    if (FArgs.Has(QStringLiteral("capture"))) {
        const QString path = FArgs.Value(QStringLiteral("capture"));
        QString error;
        if (!FCapture.Open(path, &error))
            return Fail(CliStatus::Failure, QStringLiteral("cannot write the capture %1: %2").arg(path, error));
    }
    return CliStatus::Ok;
}

int TCli::Connect(TCliLink& link)
{
    QString error;
    const int status = link.Open(FArgs.Value(QStringLiteral("device")), error);
    return status == CliStatus::Ok ? status : Fail(status, error);
}

int TCli::OpenOutput(std::unique_ptr<QFile>& file, QIODevice*& out)
{
    out = FIo.Out;
    if (!FArgs.Has(QStringLiteral("output")))
        return CliStatus::Ok;
    const QString path = FArgs.Value(QStringLiteral("output"));
    file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(CliStatus::Failure, QStringLiteral("cannot write %1: %2").arg(path, file->errorString()));
    out = file.get();
    return CliStatus::Ok;
}

int TCli::List()
{
    if (!FArgs.Positional.isEmpty())
        return Fail(CliStatus::Usage, QStringLiteral("list takes no arguments"));
    if (const int s = Prepare(); s != CliStatus::Ok)
        return s;
    TDeviceSelector selector;
    const std::vector<TCliCable> cables = ListCables(selector);
    if (cables.empty())
        return Fail(CliStatus::NoDevice, QStringLiteral("no meter cable found"));
    bool blocked = false;
    for (const TCliCable& c : cables) {
        Print(QStringLiteral("%1\t%2\t%3\n").arg(c.Info.OpenPath, c.Bridge, CableIds(c.Info)).toUtf8());
        if (!c.Problem.isEmpty()) {
            Fail(0, QStringLiteral("%1 cannot be opened: %2; %3").arg(c.Info.OpenPath, c.Problem, UdevHint()));
            blocked = true;
        }
    }
    return blocked ? CliStatus::NoDevice : CliStatus::Ok;
}

int TCli::Stream()
{
    if (!FArgs.Positional.isEmpty())
        return Fail(CliStatus::Usage, QStringLiteral("stream takes no arguments, only options"));
    TStreamSettings settings;
    if (FArgs.Has(QStringLiteral("samples"))) {
        const auto n = ParseCount(FArgs.Value(QStringLiteral("samples")), 1, INT32_MAX);
        if (!n)
            return Fail(CliStatus::Usage, QStringLiteral("--samples takes a whole number from 1 on"));
        settings.Samples = *n;
    }
    if (FArgs.Has(QStringLiteral("time"))) {
        const auto ms = ParseDuration(FArgs.Value(QStringLiteral("time")));
        if (!ms)
            return Fail(CliStatus::Usage, QStringLiteral("--time takes a duration such as 90s, 15m, 2h or 1h30m (at most 24d)"));
        settings.TimeMs = *ms;
    }
    if (FArgs.Has(QStringLiteral("interval"))) {
        const auto s = ParseNumber(FArgs.Value(QStringLiteral("interval")));
        if (!s || *s < 0 || *s > 86400)
            return Fail(CliStatus::Usage, QStringLiteral("--interval takes seconds from 0 to 86400"));
        settings.IntervalMs = static_cast<int>(*s * 1000 + 0.5);
    }
    const QString formatName = FArgs.Has(QStringLiteral("format")) ? FArgs.Value(QStringLiteral("format")) : QStringLiteral("csv");
    const std::unique_ptr<TRowFormat> format = MakeRowFormat(formatName);
    if (!format)
        return Fail(CliStatus::Usage, QStringLiteral("--format takes csv, tsv or json, not \"%1\"").arg(formatName));
    if (const int s = Prepare(); s != CliStatus::Ok)
        return s;

    std::unique_ptr<QFile> file;
    QIODevice* out = nullptr;
    if (const int s = OpenOutput(file, out); s != CliStatus::Ok)
        return s;
    // A CSV file starts with the byte-order mark, as the record log's
    // export does, so spreadsheets read its units right.
    if (file && formatName == QLatin1String("csv"))
        file->write("\xEF\xBB\xBF");
    TCliLink link(FCapture.IsOpen() ? &FCapture : nullptr);
    if (const int s = Connect(link); s != CliStatus::Ok)
        return s;
    TStreamRun run(link, *out, *format, settings);
    std::unique_ptr<TSignalWatcher> watcher;
    if (FIo.CatchSignals) {
        watcher = std::make_unique<TSignalWatcher>();
        QObject::connect(watcher.get(), &TSignalWatcher::Signalled, &run, [&run](int sig) {
            run.Finish(sig == SIGTERM ? CliStatus::Terminated : CliStatus::Interrupted);
        });
    }
    QString error;
    const int status = run.Run(error);
    if (file)
        file->close();
    return error.isEmpty() ? status : Fail(status, error);
}

int TCli::Set()
{
    if (!FArgs.Positional.isEmpty())
        return Fail(CliStatus::Usage, QStringLiteral("set takes no arguments, only options"));
    TSetRequest request;
    QString error;
    if (FArgs.Has(QStringLiteral("mode"))) {
        request.Mode = ParseModeArgument(FArgs.Value(QStringLiteral("mode")), error);
        if (!request.Mode)
            return Fail(CliStatus::Usage, error);
    }
    if (FArgs.Has(QStringLiteral("range"))) {
        request.Range = FArgs.Value(QStringLiteral("range"));
        if (request.Range.trimmed().isEmpty())
            return Fail(CliStatus::Usage, QStringLiteral("--range takes a range number or auto"));
        // Checked now when the function is known; else after asking the meter.
        if (request.Mode && !ParseRangeArgument(request.Range, MeasureFunction(*request.Mode), error))
            return Fail(CliStatus::Usage, error);
    }
    if (FArgs.Has(QStringLiteral("rel"))) {
        const auto v = ParseNumber(FArgs.Value(QStringLiteral("rel")));
        if (!v || std::abs(*v) > 3.4e38)
            return Fail(CliStatus::Usage, QStringLiteral("--rel takes a number written with \".\""));
        request.Rel = static_cast<float>(*v);
    }
    if (FArgs.Has(QStringLiteral("maxmin"))) {
        const QString v = FArgs.Value(QStringLiteral("maxmin")).toLower();
        if (v != QLatin1String("on") && v != QLatin1String("off"))
            return Fail(CliStatus::Usage, QStringLiteral("--maxmin takes on or off"));
        request.MaxMin = v == QLatin1String("on");
    }
    request.Hold = FArgs.Has(QStringLiteral("hold"));
    if (!request.Mode && request.Range.isEmpty() && !request.Rel && !request.MaxMin && !request.Hold)
        return Fail(CliStatus::Usage, QStringLiteral("set needs --mode, --range, --rel, --maxmin or --hold"));
    if (const int s = Prepare(); s != CliStatus::Ok)
        return s;
    TCliLink link(FCapture.IsOpen() ? &FCapture : nullptr);
    if (const int s = Connect(link); s != CliStatus::Ok)
        return s;
    const int status = RunSet(link, request, error, FIo.CommandSpacingMs);
    link.Close(false);
    return status == CliStatus::Ok ? status : Fail(status, error);
}

} // namespace

int RunCli(const QStringList& Args, const TCliIo& Io)
{
    TCli cli(Io);
    return cli.Run(Args);
}
