/*
 * Runs the command-line tool: TCli parses the arguments, answers --help and --version, then
 * dispatches one command by name. Each command checks its own options first, then calls Prepare to
 * install emulated or replayed cables and open a --capture file, then opens a TCliLink through
 * Connect or ConnectForDownload. Messages go to standard error through Fail, which hands back the
 * status it was given. Run passes every command's result through CaptureStatus, so a capture that
 * stopped turns success into failure. FCapture, FReplay and FDeleteSent are shared between
 * Prepare, the commands and that last step.
 */
#include "Cli.h"

#include "CliArgs.h"
#include "CliAsk.h"
#include "CliDiagnose.h"
#include "CliLink.h"
#include "CliRecording.h"
#include "CliSaved.h"
#include "CliSet.h"
#include "CliStatus.h"
#include "CliStream.h"
#include "FdOutput.h"
#include "LineOutput.h"
#include "ModeName.h"
#include "RowFormat.h"
#include "SignalWatcher.h"

#include "fileio/BoundedRead.h"
#include "fileio/SafeFile.h"

#include "sim/EmulatedHidBus.h"
#include "sim/ReplayCable.h"
#include "sim/ReplayPeer.h"
#include "sim/SimSetup.h"
#include "transport/TrafficCapture.h"
#include "trend/core/RecordingFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTimer>

#include "protocol/MeasureCode.h"

#include <cmath>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {
// A pipe, FIFO or socket: what goes in may never reach a file.
bool IsPipe(int Fd)
{
    struct stat st;
    // A descriptor that fstat cannot examine counts as not a pipe.
    return ::fstat(Fd, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

bool IsPipe(const QString& Path)
{
    struct stat st;
    // A path that does not exist yet, such as a new -o file, fails stat and so counts as a plain
    // file.
    return ::stat(QFile::encodeName(Path).constData(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

// Two names of one file (links and relative names included).
bool SameFile(const QString& A, const QString& B)
{
    struct stat a, b;
    // If either name cannot be examined, for example a capture file not created yet, the two are
    // taken as different files.
    if (::stat(QFile::encodeName(A).constData(), &a) != 0 || ::stat(QFile::encodeName(B).constData(), &b) != 0)
        return false;
    // Device and inode together identify one file, whatever names lead to it.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
} // namespace

namespace {

// "/dev/hidraw3 (CP2110 10C4:EA80, serial 0001, USB port 1-2.3)"
QString CableText(const THIDDeviceInfo& info)
{
    // Any model other than DMCH9329 is printed as CP2110. The serial and the USB port are added
    // only when known, so with neither the text ends right after the ids.
    QString text = QStringLiteral("%1 (%2 %3").arg(info.OpenPath, info.Model == DMCH9329 ? QStringLiteral("CH9329") : QStringLiteral("CP2110"), CableIds(info));
    if (!info.SerialNumber.isEmpty())
        text += QStringLiteral(", serial ") + info.SerialNumber;
    if (const QString port = UsbPortPath(info); !port.isEmpty())
        text += QStringLiteral(", USB port ") + port;
    return text + QLatin1Char(')');
}

// The state of one run of the tool; RunCli makes a fresh one for each call.
class TCli {
public:
    explicit TCli(const TCliIo& io)
        : FIo(io)
    {
    }

    int Run(const QStringList& args);

private:
    int RunCommand();
    // A status of 0 is passed where only a warning or a note is printed and the caller ignores the
    // result.
    int Fail(int status, const QString& message)
    {
        FIo.Err->write("zr417a-cli: " + message.toUtf8() + '\n');
        return status;
    }
    // Standard output, checked: a failed write is a failure with the
    // system's reason, a reader that went away (| head) a quiet 141.
    int Print(const QByteArray& text)
    {
        // A short write counts as a failure, not only an error return.
        return FIo.Out->write(text) == text.size() ? CliStatus::Ok : OutputFailed();
    }
    int OutputFailed()
    {
        const int status = OutputFailureStatus(*FIo.Out);
        // A broken pipe is returned without a message, since the reader that went away could not
        // see it anyway.
        return status == CliStatus::BrokenPipe
            ? status
            : Fail(status, QStringLiteral("cannot write to standard output: %1").arg(FIo.Out->errorString()));
    }
    // A capture that stopped (a full disk) fails the command that asked for it.
    int CaptureStatus(int status)
    {
        const QString why = FCapture.Failure();
        // An empty reason means the capture is fine or was never opened; a broken pipe keeps its
        // quiet status either way.
        if (why.isEmpty() || status == CliStatus::BrokenPipe)
            return status;
        QString deleted;
        // FDeleteSent is set only by saved --delete-all, so only that command adds whether the
        // meter was touched.
        if (FDeleteSent)
            deleted = *FDeleteSent ? QStringLiteral("; the meter's stored readings were deleted") : QStringLiteral("; nothing was deleted on the meter");
        Fail(0, QStringLiteral("the capture %1 stopped: %2%3").arg(FArgs.Value(QStringLiteral("capture")), why, deleted));
        // Only success is turned into Failure; a command that already failed keeps its own status.
        return status == CliStatus::Ok ? CliStatus::Failure : status;
    }
    // The global options: emulated cables and the capture.
    int Prepare();
    int Connect(TCliLink& link);

    // The whole output at once: -o FILE through the safe writer (a failure
    // leaves the old file whole), else standard output.
    int WriteOutput(const QByteArray& bytes);
    // The recording file format asked for by -o (CSV without -o).
    int OutputFormat(TRecordingFormat& format);
    TAskTiming AskTiming() const { return { FIo.ReplyWaitMs, 3 }; }
    // Progress goes only to a terminal; with standard error redirected, a null device means no
    // progress lines.
    QIODevice* ProgressOut() const { return FIo.ErrIsTerminal ? FIo.Err : nullptr; }

    int List();
    int Stream();
    int Set();
    int ConnectForDownload(TCliLink& link);
    int Saved();
    int Recordings();
    int Recording();
    int Convert();
    int Diagnose();

    // A reference: the caller's TCliIo must outlive this object, which RunCli ensures by keeping
    // both on its stack.
    const TCliIo& FIo;
    TCliArgs FArgs;
    std::unique_ptr<TReplayCable> FReplay;
    // The end of a replayed capture pulls its cable out, as a meter that
    // goes away would, so a run never waits for readings that cannot come.
    QTimer FReplayEnd;
    // Set on the first timer tick that finds the replay finished; the tick after it pulls the
    // cable.
    bool FReplayEndSeen = false;
    TTrafficCapture FCapture;
    // saved --delete-all: whether the delete went to the meter (unset: not asked for).
    std::optional<bool> FDeleteSent;
};

int TCli::Run(const QStringList& args)
{
    QString error;
    if (!ParseCliArgs(args, FArgs, error))
        return Fail(CliStatus::Usage, error);
    if (FArgs.Help)
        return Print(CliUsage(FArgs.Command).toUtf8());
    if (FArgs.Version)
        return Print("zr417a-cli " + QCoreApplication::applicationVersion().toUtf8() + '\n');
    // -v: every frame sent, as a line of hex bytes on standard error.
    const bool verbose = FArgs.Has(QStringLiteral("verbose"));
    // Frame logging is switched back off after the command, whatever it returned.
    if (verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("zr417a.frames.debug=true"));
    // The command's status is checked against the capture here, after the command has finished
    // with the link.
    const int status = CaptureStatus(RunCommand());
    if (verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("zr417a.frames.debug=false"));
    return status;
}

int TCli::RunCommand()
{
    if (FArgs.Command == QLatin1String("list"))
        return List();
    if (FArgs.Command == QLatin1String("stream"))
        return Stream();
    if (FArgs.Command == QLatin1String("set"))
        return Set();
    if (FArgs.Command == QLatin1String("saved"))
        return Saved();
    if (FArgs.Command == QLatin1String("recordings"))
        return Recordings();
    if (FArgs.Command == QLatin1String("recording"))
        return Recording();
    if (FArgs.Command == QLatin1String("convert"))
        return Convert();
    if (FArgs.Command == QLatin1String("diagnose"))
        return Diagnose();
    return Fail(CliStatus::Usage, QStringLiteral("unknown command \"%1\"").arg(FArgs.Command));
}

int TCli::Prepare()
{
    if (FArgs.Has(QStringLiteral("simulate"))) {
        QString kind = FArgs.Value(QStringLiteral("simulate"));
        if (kind.isEmpty())
            kind = QStringLiteral("cp2110");
        if (kind != QLatin1String("cp2110") && kind != QLatin1String("ch9329") && kind != QLatin1String("both"))
            return Fail(CliStatus::Usage, QStringLiteral("--simulate takes cp2110, ch9329 or both, not \"%1\"").arg(kind));
        InstallSimulatedCables(kind);
    }
    if (FArgs.Has(QStringLiteral("replay"))) {
        const QString argument = FArgs.Value(QStringLiteral("replay"));
        QString error, file;
        double speed = 1;
        // The argument is checked for form here (a usage error); InstallReplayCable then gets the
        // whole argument, file and speed, and a file it cannot read is a plain failure.
        if (!ParseReplayArgument(argument, file, speed, &error))
            return Fail(CliStatus::Usage, error);
        // A capture that cannot be read is a failure, not a bad argument.
        FReplay = InstallReplayCable(argument, &error);
        if (!FReplay)
            return Fail(CliStatus::Failure, error);
        // Checking every 100 ms, the cable is pulled between 100 and 200 ms after the replay
        // finishes, because FReplayEndSeen makes the first tick that sees the end only take note
        // of it.
        FReplayEnd.setInterval(100);
        QObject::connect(&FReplayEnd, &QTimer::timeout, [this] {
            if (!FReplay->Peer->Finished())
                return;
            // One tick later: the last bytes have reached the command.
            if (!std::exchange(FReplayEndSeen, true))
                return;
            FReplayEnd.stop();
            // Pulling the cable makes a waiting command see the meter go away instead of waiting
            // for readings that cannot come.
            FReplay->Bus->Unplug(FReplay->Path);
        });
        FReplayEnd.start();
    }
    const QString level = FArgs.Has(QStringLiteral("capture-level")) ? FArgs.Value(QStringLiteral("capture-level")) : QStringLiteral("uart");
    // The level is checked even without --capture, so a bad value is reported before the missing
    // file.
    if (level != QLatin1String("uart") && level != QLatin1String("hid"))
        return Fail(CliStatus::Usage, QStringLiteral("--capture-level takes uart or hid, not \"%1\"").arg(level));
    if (FArgs.Has(QStringLiteral("capture-level")) && !FArgs.Has(QStringLiteral("capture")))
        return Fail(CliStatus::Usage, QStringLiteral("--capture-level needs --capture FILE"));
    if (FArgs.Has(QStringLiteral("capture"))) {
        const QString path = FArgs.Value(QStringLiteral("capture"));
        if (FArgs.Has(QStringLiteral("replay"))) {
            QString file, ignored;
            double speed = 1;
            // The replay argument already parsed above, so only SameFile decides here; a capture
            // file that does not exist yet never matches.
            if (ParseReplayArgument(FArgs.Value(QStringLiteral("replay")), file, speed, &ignored) && SameFile(file, path))
                return Fail(CliStatus::Usage, QStringLiteral("--capture %1 would overwrite the capture being replayed").arg(path));
        }
        QString error;
        if (!FCapture.Open(path, &error))
            return Fail(CliStatus::Failure, QStringLiteral("cannot write the capture %1: %2").arg(path, error));
        // True records at the HID report level, false at the UART level, the default.
        FCapture.SetReportLevel(level == QLatin1String("hid"));
    }
    return CliStatus::Ok;
}

int TCli::Connect(TCliLink& link)
{
    // The rate option has to be given to the link before Open.
    link.SetStoreRate(FArgs.Has(QStringLiteral("store-cable-rate")));
    QString error;
    const int status = link.Open(FArgs.Value(QStringLiteral("device")), error);
    if (status != CliStatus::Ok)
        return Fail(status, error);
    if (FArgs.Has(QStringLiteral("verbose")))
        Fail(0, QStringLiteral("using %1").arg(CableText(link.Cable())));
    return status;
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
        const QString serial = c.Info.SerialNumber.isEmpty() ? QStringLiteral("-") : c.Info.SerialNumber;
        const QString port = UsbPortPath(c.Info).isEmpty() ? QStringLiteral("-") : UsbPortPath(c.Info);
        // "CH9329?": reports like one, with other ids.
        const QString bridge = c.Unconfirmed ? c.Bridge + QLatin1Char('?') : c.Bridge;
        const QString line = QStringList { c.Info.OpenPath, bridge, CableIds(c.Info), serial, port }.join(QLatin1Char('\t'));
        // A nonzero status from Print, such as a broken pipe, ends the listing at once.
        if (const int s = Print(line.toUtf8() + '\n'))
            return s;
        if (c.Unconfirmed)
            Fail(0, QStringLiteral("%1 (%2) reports like a CH9329 cable but has other ids: it is opened only when named with --device")
                        .arg(c.Info.OpenPath, CableIds(c.Info)));
        if (!c.Problem.isEmpty()) {
            Fail(0, QStringLiteral("%1 cannot be opened: %2; %3").arg(c.Info.OpenPath, c.Problem, UdevHint()));
            blocked = true;
        }
    }
    // Every cable is listed even when some cannot be opened; only then does the result become
    // NoDevice.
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
        // Seconds are rounded to milliseconds: 1.2345 gives 1234.5 + 0.5, cut to 1235. The cap of
        // 86400 s keeps the result, at most 86,400,000, inside an int.
        settings.IntervalMs = static_cast<int>(*s * 1000 + 0.5);
    }
    if (FArgs.Has(QStringLiteral("timeout"))) {
        const QString t = FArgs.Value(QStringLiteral("timeout")).trimmed();
        // A bare "0" means no timeout; everything else goes through ParseDuration, whose 24-day
        // cap, 2,073,600,000 ms, fits the int below.
        const auto ms = t == QLatin1String("0") ? std::optional<int64_t>(0) : ParseDuration(t);
        if (!ms)
            return Fail(CliStatus::Usage, QStringLiteral("--timeout takes a duration such as 5s or 1m, or 0 to wait for ever"));
        settings.TimeoutMs = static_cast<int>(*ms);
    }
    for (const char* name : { "high", "low" }) {
        const QString option = QLatin1String(name);
        if (!FArgs.Has(option))
            continue;
        const auto v = ParseNumber(FArgs.Value(option));
        if (!v)
            return Fail(CliStatus::Usage, QStringLiteral("--%1 takes a number in the reading's base unit (V, A, ...)").arg(option));
        (option == QLatin1String("high") ? settings.Limits.High : settings.Limits.Low) = *v;
    }
    // Equal limits are allowed; only a low limit above the high one is refused.
    if (settings.Limits.High && settings.Limits.Low && *settings.Limits.Low > *settings.Limits.High)
        return Fail(CliStatus::Usage, QStringLiteral("--low is above --high"));
    settings.StopOnLimit = FArgs.Has(QStringLiteral("stop-on-limit"));
    if (settings.StopOnLimit && !settings.Limits.Any())
        return Fail(CliStatus::Usage, QStringLiteral("--stop-on-limit needs --high or --low"));
    const QString formatName = FArgs.Has(QStringLiteral("format")) ? FArgs.Value(QStringLiteral("format")) : QStringLiteral("csv");
    const std::unique_ptr<TRowFormat> format = MakeRowFormat(formatName);
    if (!format)
        return Fail(CliStatus::Usage, QStringLiteral("--format takes csv, tsv or json, not \"%1\"").arg(formatName));
    // The limit column is written only when a limit was given.
    format->SetLimitColumn(settings.Limits.Any());
    if (const int s = Prepare(); s != CliStatus::Ok)
        return s;

    settings.Utc = FArgs.Has(QStringLiteral("utc"));
    std::unique_ptr<TSignalWatcher> watcher;
    std::optional<int> signalled;
    // The watcher is made before -o is opened, so a signal can end the wait for a FIFO's reader.
    if (FIo.CatchSignals) {
        watcher = std::make_unique<TSignalWatcher>();
        QObject::connect(watcher.get(), &TSignalWatcher::Signalled, watcher.get(),
            [&signalled](int sig) { signalled = sig == SIGTERM ? CliStatus::Terminated : CliStatus::Interrupted; });
    }
    // -o FILE is created with the first line, so a meter that never answers
    // leaves the last log as it was. A FIFO is opened first, before the
    // meter streams: until a program reads it, Ctrl-C or SIGTERM ends the wait.
    std::unique_ptr<TLineOutput> out;
    if (FArgs.Has(QStringLiteral("output"))) {
        const QString path = FArgs.Value(QStringLiteral("output"));
        auto file = std::make_unique<TFileLines>(path);
        // Only a FIFO or socket is opened at once. The callback waits up to 100 ms for a signal
        // and reports false once one has come, which ends the open.
        if (IsPipe(path)
            && !file->OpenNow([&signalled] {
                   TCliLink::WaitFor([&signalled] { return signalled.has_value(); }, 100);
                   return !signalled;
               }))
            return signalled ? *signalled : Fail(file->Status(), file->Message());
        out = std::move(file);
    } else {
        out = std::make_unique<TDeviceLines>(*FIo.Out);
    }
    // The link records traffic only when a capture file is open.
    TCliLink link(FCapture.IsOpen() ? &FCapture : nullptr);
    if (const int s = Connect(link); s != CliStatus::Ok)
        return s;
    TStreamRun run(link, *out, *format, settings);
    // A capture that stops mid-stream ends the run as a failure, instead of streaming on
    // unrecorded.
    QObject::connect(&FCapture, &TTrafficCapture::Stopped, &run, [&run](const QString&) { run.Finish(CliStatus::Failure); });
    if (watcher) {
        QObject::connect(watcher.get(), &TSignalWatcher::Signalled, &run, [&run](int sig) {
            run.Finish(sig == SIGTERM ? CliStatus::Terminated : CliStatus::Interrupted);
        });
        // A signal that came while waiting for the FIFO or connecting was only noted by the first
        // handler; it ends the run here before it starts.
        if (signalled)
            run.Finish(*signalled);
    }
    QString error;
    const int status = run.Run(error);
    // Runs that end without an error text, such as after a signal, return their status quietly.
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
        // A blank or all-space --range is refused before its value is looked at.
        if (request.Range.trimmed().isEmpty())
            return Fail(CliStatus::Usage, QStringLiteral("--range takes a range number or auto"));
        // Checked now when the function is known; else after asking the meter.
        if (request.Mode && !ParseRangeArgument(request.Range, MeasureFunction(*request.Mode), error))
            return Fail(CliStatus::Usage, error);
    }
    if (FArgs.Has(QStringLiteral("rel"))) {
        const auto v = ParseNumber(FArgs.Value(QStringLiteral("rel")));
        // 3.4e38 is about the largest float, so the cast below stays finite.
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
    // Rel and MaxMin count as asked for when set, so --rel 0 or --maxmin off is still a request.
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

int TCli::WriteOutput(const QByteArray& bytes)
{
    if (FArgs.Has(QStringLiteral("output"))) {
        const QString path = FArgs.Value(QStringLiteral("output"));
        QString error;
        if (!SaveFile(path, bytes, &error))
            return Fail(CliStatus::Failure, QStringLiteral("cannot write %1: %2").arg(path, error));
        return CliStatus::Ok;
    }
    if (const int s = Print(bytes); s != CliStatus::Ok)
        return s;
    // On a disk before anything is deleted on the meter.
    if (auto* fd = dynamic_cast<TFdOutput*>(FIo.Out); fd && !fd->Sync())
        return OutputFailed();
    return CliStatus::Ok;
}

int TCli::OutputFormat(TRecordingFormat& format)
{
    format = TRecordingFormat::Csv;
    if (!FArgs.Has(QStringLiteral("output")))
        return CliStatus::Ok;
    const auto f = RecordingFormatOf(FArgs.Value(QStringLiteral("output")));
    if (!f)
        return Fail(CliStatus::Usage, QStringLiteral("-o takes a file ending in .rd, .csv or .xls"));
    format = *f;
    return CliStatus::Ok;
}

// Connects after Prepare() has opened any --capture file, and stops the
// live stream so that only replies to the download's requests arrive.
int TCli::ConnectForDownload(TCliLink& link)
{
    if (const int s = Connect(link); s != CliStatus::Ok)
        return s;
    StopStreamForDownload(link, AskTiming());
    return CliStatus::Ok;
}

int TCli::Saved()
{
    if (!FArgs.Positional.isEmpty())
        return Fail(CliStatus::Usage, QStringLiteral("saved takes no arguments, only options"));
    const bool deleteAll = FArgs.Has(QStringLiteral("delete-all"));
    if (deleteAll) {
        // Set before anything can fail, so a stopped capture always reports whether the meter was
        // touched.
        FDeleteSent = false;
        // What a pipe takes, its reader may still drop (| head -c 10): the
        // readings would be gone from the meter and from the file alike.
        // Only a file, or a terminal, is known to hold what it was given.
        if (FArgs.Has(QStringLiteral("output"))) {
            if (IsPipe(FArgs.Value(QStringLiteral("output"))))
                return Fail(CliStatus::Usage, QStringLiteral("--delete-all writes its readings to a file, not into the FIFO %1")
                                                  .arg(FArgs.Value(QStringLiteral("output"))));
        } else if (auto* fd = dynamic_cast<TFdOutput*>(FIo.Out); fd && IsPipe(fd->Fd())) {
            // When the pipe's reader has already gone, the run ends with the quiet broken-pipe
            // status.
            if (fd->ReaderGone())
                return CliStatus::BrokenPipe;
            return Fail(CliStatus::Usage,
                QStringLiteral("--delete-all does not send its readings into a pipe, whose reader may drop them: "
                               "give -o FILE, or send standard output to a file"));
        }
    }
    // The pipe checks come before Prepare, so a refused --delete-all creates no capture file.
    if (const int s = Prepare(); s != CliStatus::Ok)
        return s;
    TCliLink link(FCapture.IsOpen() ? &FCapture : nullptr);
    if (const int s = ConnectForDownload(link); s != CliStatus::Ok)
        return s;
    const TAskTiming timing = AskTiming();
    QString error;
    uint16_t count = 0;
    // The fetch runs only when the count was read.
    int status = AskSaveCount(link, timing, count, error);
    const std::unique_ptr<TRowFormat> csv = MakeRowFormat(QStringLiteral("csv"));
    TSavedFetch fetch(link, *csv, ProgressOut());
    if (status == CliStatus::Ok)
        status = fetch.Run(count, error);
    if (status != CliStatus::Ok) {
        link.Close(false);
        return Fail(status, error);
    }
    // Deleted only once every reading is written, and when the capture
    // asked for records the session whole.
    if (const int s = WriteOutput(csv->Header() + fetch.Lines()); s != CliStatus::Ok) {
        link.Close(false);
        return s;
    }
    // A capture that already stopped means no delete; CaptureStatus then prints that nothing was
    // deleted.
    if (deleteAll && count > 0 && !FCapture.Failure().isEmpty()) {
        link.Close(false);
        return CliStatus::Failure; // the capture's message says nothing was deleted
    }
    // With no readings on the meter there is nothing to delete, and no delete is sent.
    if (deleteAll && count > 0)
        status = DeleteAllSaved(link, count, timing, error,
            [this] { return FCapture.Failure().isEmpty(); }); // the capture, too, holds the session up to the delete
    if (deleteAll)
        FDeleteSent = link.DeleteWritten();
    link.Close(false);
    // A failure without error text returns its status quietly.
    return status == CliStatus::Ok || error.isEmpty() ? status : Fail(status, error);
}

int TCli::Recordings()
{
    if (!FArgs.Positional.isEmpty())
        return Fail(CliStatus::Usage, QStringLiteral("recordings takes no arguments"));
    if (const int s = Prepare(); s != CliStatus::Ok)
        return s;
    TCliLink link(FCapture.IsOpen() ? &FCapture : nullptr);
    if (const int s = ConnectForDownload(link); s != CliStatus::Ok)
        return s;
    QString error;
    // Each line is printed as it arrives, so a reader that goes away stops the listing through
    // Print's status.
    const int status = ListRecordings(link, [this](const QByteArray& line) { return Print(line); }, AskTiming(), error);
    link.Close(false);
    return status == CliStatus::Ok || error.isEmpty() ? status : Fail(status, error);
}

int TCli::Recording()
{
    if (FArgs.Positional.size() != 1)
        return Fail(CliStatus::Usage, QStringLiteral("recording takes the number of one recording (zr417a-cli recordings lists them)"));
    // The number counts from 1 and fits the 16 bits the fetch takes.
    const auto index = ParseCount(FArgs.Positional[0], 1, UINT16_MAX);
    if (!index)
        return Fail(CliStatus::Usage, QStringLiteral("a recording's number is a whole number from 1 on, not \"%1\"").arg(FArgs.Positional[0]));
    TRecordingFormat format;
    // The -o format is checked before Prepare and before the meter is asked anything.
    if (const int s = OutputFormat(format); s != CliStatus::Ok)
        return s;
    if (const int s = Prepare(); s != CliStatus::Ok)
        return s;
    TCliLink link(FCapture.IsOpen() ? &FCapture : nullptr);
    if (const int s = ConnectForDownload(link); s != CliStatus::Ok)
        return s;
    const TAskTiming timing = AskTiming();
    QString error;
    uint16_t count = 0;
    int status = AskTrendCount(link, timing, count, error);
    // The number is checked against the meter's count: with 3 recordings, asking for 5 fails with
    // "the meter holds 3 recordings; there is no recording 5".
    if (status == CliStatus::Ok && *index > count) {
        status = CliStatus::Failure;
        error = count == 0 ? QStringLiteral("the meter holds no recordings")
            : count == 1   ? QStringLiteral("the meter holds 1 recording; there is no recording %1").arg(*index)
                           : QStringLiteral("the meter holds %1 recordings; there is no recording %2").arg(count).arg(*index);
    }
    TRecordingFetch fetch(link, ProgressOut(), timing, FIo.BlockRepeatMs);
    if (status == CliStatus::Ok)
        status = fetch.Run(uint16_t(*index), error);
    // The link is closed on every path before the output is written.
    link.Close(false);
    if (status != CliStatus::Ok)
        return Fail(status, error);
    return WriteOutput(RecordingFileBytes(fetch.Download(), format, FIo.Locale));
}

int TCli::Convert()
{
    if (FArgs.Positional.size() != 1)
        return Fail(CliStatus::Usage, QStringLiteral("convert takes one recording file: convert FILE.rd -o FILE.csv|FILE.xls"));
    TRecordingFormat format;
    if (const int s = OutputFormat(format); s != CliStatus::Ok)
        return s;
    const QString path = FArgs.Positional[0];
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(CliStatus::Failure, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    QByteArray bytes;
    QString reason;
    // At most TrendFile::MaxFileSize bytes are read; a larger file is refused before it is parsed.
    switch (ReadAtMost(file, TrendFile::MaxFileSize, bytes, &reason)) {
    case TBoundedRead::Ok:
        break;
    case TBoundedRead::TooLarge:
        return Fail(CliStatus::Failure, QStringLiteral("%1 is too large for a recording file").arg(path));
    case TBoundedRead::Failed:
        return Fail(CliStatus::Failure, QStringLiteral("cannot read %1: %2").arg(path, reason));
    }
    TrendFile::TLoadError why = TrendFile::TLoadError::None;
    const auto data = TrendFile::ParseRecordData(bytes, &why);
    if (!data) {
        // BadLayout is reported as a damaged file and TooLarge as too large; any other reason
        // means the bytes are not a recording file at all.
        return Fail(CliStatus::Failure,
            why == TrendFile::TLoadError::BadLayout     ? QStringLiteral("%1 is a damaged recording file").arg(path)
                : why == TrendFile::TLoadError::TooLarge ? QStringLiteral("%1 is too large for a recording file").arg(path)
                                                         : QStringLiteral("%1 is not a recording file").arg(path));
    }
    TTrendDownload download;
    download.FeedRecordData(*data);
    return WriteOutput(RecordingFileBytes(download, format, FIo.Locale));
}

int TCli::Diagnose()
{
    if (!FArgs.Positional.isEmpty())
        return Fail(CliStatus::Usage, QStringLiteral("diagnose takes no arguments, only -o FILE"));
    if (const int s = Prepare(); s != CliStatus::Ok)
        return s;
    TDiagnoseSettings settings;
    settings.StreamMs = FIo.DiagnoseStreamMs;
    settings.DevicePath = FArgs.Value(QStringLiteral("device"));
    QByteArray report;
    const int status = RunDiagnose(settings, FCapture.IsOpen() ? &FCapture : nullptr, report);
    // The report is written even when the diagnosis fails; a failed write takes precedence over
    // the diagnosis status.
    if (const int s = WriteOutput(report); s != CliStatus::Ok)
        return s;
    return status;
}

} // namespace

int RunCli(const QStringList& Args, const TCliIo& Io)
{
    TCli cli(Io);
    return cli.Run(Args);
}
