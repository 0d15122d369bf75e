/*
 * Builds the diagnose command's cable report as text in the caller's byte array. RunDiagnose lists
 * the bridges found and the other interfaces with a bridge's ids, then filters them by --device.
 * It hands each meter cable to TDiagnosis::Cable, which checks the descriptor, the chip's feature
 * settings and a short live stream, and hands each leftover interface to NotTaken. Every check
 * adds a verdict prefixed with the interface being examined. Verdicts must come last: it prints
 * them all and turns any failed one into the Failure status.
 */
#include "CliDiagnose.h"

#include "CliLink.h"
#include "CliStatus.h"

#include "protocol/Protocol.h"
#include "protocol/Reading.h"
#include "transport/CH9329DLL.h"
#include "transport/CP2110DLL.h"
#include "transport/ReportDescriptor.h"
#include "transport/TrafficCapture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>
#include <mutex>

namespace {

// Upper-case hex with a space between bytes, e.g. bytes 0x0a 0xff give "0A FF".
QString Hex(const uint8_t* Data, size_t Size)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)).toHex(' ').toUpper());
}

// One line of the closing summary. Check already carries the interface prefix, and only Result 0
// makes the command fail.
struct TVerdict {
    QString Check;
    int Result = 0; // 1 passed, 0 failed, -1 cannot tell
    QString Detail;
    QString Todo; // what to do when it failed
};

// The USB interface number out of the device's sysfs path ("...:1.0/...").
QString InterfaceOf(const QString& Phys)
{
    // For a path containing "1-2:1.0/0003:…" the first match is ":1.0/", which captures "0". A
    // path without such a group gives "?".
    static const QRegularExpression re(QStringLiteral(":\\d+\\.(\\d+)(/|$)"));
    const auto m = re.match(Phys);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("?");
}

QString IdsOf(const THidInterfaceFacts& Facts)
{
    // Only the ids are filled in, so the ids are formatted the same way as for listed cables.
    THIDDeviceInfo info;
    info.VendorID = Facts.VendorID;
    info.ProductID = Facts.ProductID;
    return CableIds(info);
}

class TDiagnosis {
public:
    // Out is kept by reference: every Line appends to the caller's array, which must outlive this
    // object.
    TDiagnosis(TTrafficCapture* Capture, QByteArray& Out)
        : FCapture(Capture)
        , FOut(Out)
    {
    }

    void Line(const QString& Text = {}) { FOut += Text.toUtf8() + '\n'; }
    void Cable(const TCliCable& Cable, int StreamMs);
    // An interface with a bridge's ids that is not taken for a meter cable:
    // its descriptor and report sizes, and why. Nothing is written to it.
    // Alone: no meter cable was found at all, so this one fails the report.
    void NotTaken(const THidInterfaceFacts& Facts, bool Ch9329, bool Alone);
    int Verdicts();

private:
    void Verdict(const QString& Check, int Result, const QString& Detail, const QString& Todo = {})
    {
        // FPrefix is set by Cable or NotTaken, so each verdict names the interface it belongs to.
        FVerdicts.push_back({ FPrefix + Check, Result, Detail, Todo });
    }
    // Writes the descriptor and its report sizes; what the program's
    // expectations miss, or none when the descriptor is unreadable.
    std::optional<QStringList> DescribeReports(THidPort& Port, bool Ch9329);
    void Descriptor(THidPort& Port, bool Ch9329);
    // The chip's settings as read; CH9329: the baud field, 0 when unknown.
    uint32_t Features(THidPort& Port, bool Ch9329);
    void Stream(const TCliCable& Cable, int StreamMs, uint32_t Ch9329Baud);

    TTrafficCapture* FCapture;
    QByteArray& FOut;
    QString FPrefix;
    std::vector<TVerdict> FVerdicts;
};

void TDiagnosis::Cable(const TCliCable& Cable, int StreamMs)
{
    const bool ch = Cable.Bridge == QLatin1String("CH9329");
    FPrefix = Cable.Info.OpenPath + QStringLiteral(": ");
    Line(QStringLiteral("== %1 (%2)").arg(Cable.Info.OpenPath, Cable.Bridge));
    // A problem found while listing means the cable cannot be used. A single failed verdict is
    // recorded, with no descriptor, feature or stream checks.
    if (!Cable.Problem.isEmpty()) {
        Line(QStringLiteral("cannot be opened: %1").arg(Cable.Problem));
        Verdict(QStringLiteral("cable opens"), 0, Cable.Problem, UdevHint());
        return;
    }
    auto port = THidBuses::Open(Cable.Info.OpenPath);
    if (!port) {
        const QString why = OpenProblem(Cable.Info.OpenPath);
        Line(QStringLiteral("cannot be opened%1").arg(why.isEmpty() ? QString() : QStringLiteral(": ") + why));
        Verdict(QStringLiteral("cable opens"), 0, why.isEmpty() ? QStringLiteral("the device node did not open") : why,
            QStringLiteral("check `ls -l %1` and that no other program holds it").arg(Cable.Info.OpenPath));
        return;
    }
    Descriptor(*port, ch);
    const uint32_t baud = Features(*port, ch);
    // The handle is closed before Stream, because TCliLink opens the same path on its own.
    port.reset();
    Stream(Cable, StreamMs, baud);
}

std::optional<QStringList> TDiagnosis::DescribeReports(THidPort& Port, bool Ch9329)
{
    // The descriptor is printed even when it is empty, so the report shows exactly what was read.
    const QByteArray d = Port.ReportDescriptor();
    Line(QStringLiteral("report descriptor (%1 bytes): %2").arg(d.size()).arg(QString::fromLatin1(d.toHex(' ').toUpper())));
    const auto reports = ReportSizes(reinterpret_cast<const uint8_t*>(d.constData()), size_t(d.size()));
    // When nothing is returned, the descriptor was unreadable or malformed. This differs from an
    // empty list, which means every expectation was met.
    if (d.isEmpty() || !reports) {
        Line(d.isEmpty() ? QStringLiteral("the descriptor could not be read") : QStringLiteral("the descriptor is malformed"));
        return std::nullopt;
    }
    // The map is keyed by kind and report ID. If the descriptor lists the same pair twice, the
    // later size wins.
    std::map<std::pair<char, uint32_t>, uint32_t> size;
    for (const char kind : { 'I', 'O', 'F' }) {
        QStringList items;
        for (const THidReportSize& r : *reports)
            if (r.Kind == kind) {
                items << QStringLiteral("%1:%2").arg(r.ID).arg(r.Bytes);
                size[{ kind, r.ID }] = r.Bytes;
            }
        Line(QStringLiteral("%1 reports (ID:bytes): %2")
                 .arg(kind == 'I' ? QStringLiteral("input") : kind == 'O' ? QStringLiteral("output") : QStringLiteral("feature"),
                     items.isEmpty() ? QStringLiteral("none") : items.join(QLatin1Char(' '))));
    }
    // A report passes when it is at least the expected size, so larger reports are accepted.
    const auto has = [&](char kind, uint32_t id, uint32_t bytes) {
        const auto it = size.find({ kind, id });
        return it != size.end() && it->second >= bytes;
    };
    QStringList wrong;
    if (Ch9329) {
        // Custom-HID mode: no report IDs, 64-byte reports.
        for (const char kind : { 'I', 'O', 'F' })
            if (!has(kind, 0, 64))
                wrong << QStringLiteral("no 64-byte %1 report without ID").arg(QLatin1Char(kind));
    } else {
        // AN434: data reports 1 to 63 both ways, feature reports 0x41, 0x46, 0x50.
        for (const char kind : { 'I', 'O' })
            for (uint32_t id = 1; id <= CP2110_MAX_DATA; ++id)
                if (!has(kind, id, id)) {
                    // Data report n must carry at least n bytes. Only the first gap in each
                    // direction is named, e.g. an output report 5 of 4 bytes gives "O data report
                    // 5 missing or short" and the rest are not checked.
                    wrong << QStringLiteral("%1 data report %2 missing or short").arg(QLatin1Char(kind)).arg(id);
                    break;
                }
        // These are the minimum byte counts for the three feature reports the program reads.
        for (const auto& [id, bytes] : { std::pair { 0x41u, 1u }, std::pair { 0x46u, 2u }, std::pair { 0x50u, 8u } })
            if (!has('F', id, bytes))
                wrong << QStringLiteral("feature report 0x%1 missing or short").arg(id, 2, 16, QLatin1Char('0'));
    }
    return wrong;
}

void TDiagnosis::Descriptor(THidPort& Port, bool Ch9329)
{
    const auto wrong = DescribeReports(Port, Ch9329);
    if (!wrong) {
        // The descriptor is read again to tell an unreadable one, which cannot be judged (-1),
        // from a malformed one, which fails (0).
        const bool unread = Port.ReportDescriptor().isEmpty();
        Verdict(QStringLiteral("descriptor as expected"), unread ? -1 : 0,
            unread ? QStringLiteral("the descriptor could not be read") : QStringLiteral("the descriptor is malformed"),
            QStringLiteral("attach the output of `cat /sys/class/hidraw/hidraw*/device/uevent` to the report"));
        return;
    }
    // An empty list of misses passes, and the detail then states what was expected.
    Verdict(QStringLiteral("descriptor as expected"), wrong->isEmpty() ? 1 : 0,
        wrong->isEmpty() ? (Ch9329 ? QStringLiteral("64-byte reports without IDs") : QStringLiteral("data reports 1-63, features 0x41, 0x46, 0x50"))
                         : wrong->join(QLatin1String("; ")),
        QStringLiteral("the program expects another chip set-up: please send this report"));
}

void TDiagnosis::NotTaken(const THidInterfaceFacts& Facts, bool Ch9329, bool Alone)
{
    FPrefix = Facts.Path + QStringLiteral(": ");
    Line(QStringLiteral("== %1 (%2, not taken for a meter cable)").arg(Facts.Path, IdsOf(Facts)));
    // With a cable found, another interface of the same ids is likely the
    // chip's keyboard or mouse side: worth showing, no failure.
    const int result = Alone ? 0 : -1;
    const QString todo = QStringLiteral("the cable's chip is set up otherwise than the program expects: please send this report");
    auto port = THidBuses::Open(Facts.Path);
    if (!port) {
        const QString why = OpenProblem(Facts.Path);
        Line(QStringLiteral("cannot be opened%1").arg(why.isEmpty() ? QString() : QStringLiteral(": ") + why));
        Verdict(QStringLiteral("taken for a meter cable"), result, QStringLiteral("it could not be opened to read its reports"),
            why.isEmpty() ? todo : UdevHint());
        Line();
        return;
    }
    Line(QStringLiteral("manufacturer \"%1\"\tproduct \"%2\"\tserial \"%3\"\tinterface %4")
             .arg(port->GetString(THidString::Manufacturer), port->GetString(THidString::Product),
                 port->GetString(THidString::SerialNumber), InterfaceOf(Facts.PhysName)));
    const auto wrong = DescribeReports(*port, Ch9329);
    // An unreadable length, a zero length and a real length are reported differently. For example,
    // 65 becomes "64 bytes" once the ID byte is taken off.
    const auto feature = port->FeatureReportByteLength();
    // The feature length counts the report-ID byte too.
    const QString largest = !feature ? QStringLiteral("unreadable")
        : *feature == 0              ? QStringLiteral("none")
                                     : QStringLiteral("%1 bytes").arg(*feature - 1);
    QString detail = Ch9329 ? QStringLiteral("a CH9329 cable is known by its 64-byte feature report; this one's largest: %1").arg(largest)
                            : QStringLiteral("its strings or report sizes could not be read when listing");
    // Descriptor misses are added only when the descriptor could be read and something differs.
    if (wrong && !wrong->isEmpty())
        detail += QStringLiteral(" (") + wrong->join(QLatin1String("; ")) + QLatin1Char(')');
    Verdict(QStringLiteral("taken for a meter cable"), result, detail, todo);
    Line();
}

uint32_t TDiagnosis::Features(THidPort& Port, bool Ch9329)
{
    if (Ch9329) {
        // The buffer is one ID byte plus the report. Zero-filling it makes the requested report ID
        // 0.
        uint8_t r[1 + CH9329Feature::ReportBytes] = {};
        const int n = Port.GetFeature(r, sizeof r);
        // A failed read returns 0, which Stream then reports as "cannot tell" rather than as a
        // failure.
        if (n < 1) {
            Line(QStringLiteral("feature report 0 (read): failed"));
            return 0;
        }
        Line(QStringLiteral("feature report 0 (read): %1").arg(Hex(r, size_t(n))));
        TCH9329Cfg cfg;
        // The report ID byte is skipped, so the settings start at r + 1.
        CH9329Feature::ToCfg(r + 1, size_t(n - 1), cfg);
        // A rate is returned only when the decoded settings pass the plausibility check; otherwise
        // the result is 0.
        const uint32_t baud = CH9329Feature::Plausible(cfg) ? CH9329Feature::Baud(cfg) : 0;
        Line(baud ? QStringLiteral("  bytes 6-9 read as a rate (layout not confirmed): %1 baud").arg(baud)
                  : QStringLiteral("  bytes 6-9 hold no standard rate (layout not confirmed)"));
        return baud;
    }
    // Each report is read on its own, so one failure does not stop the others. The CP2110 branch
    // always returns 0, because its UART is judged after connecting, in Stream.
    for (const uint8_t id : { CP2110_RID_UART_ENABLE, CP2110_RID_PART_NUMBER, CP2110_RID_UART_CONFIG }) {
        // The first byte names the report to fetch. The rest of the buffer is zeroed.
        uint8_t r[64] = { id };
        const int n = Port.GetFeature(r, sizeof r);
        if (n < 1) {
            Line(QStringLiteral("feature report 0x%1 (read): failed").arg(id, 2, 16, QLatin1Char('0')));
            continue;
        }
        QString meaning;
        // A meaning is given only when the reply is long enough; otherwise the parentheses stay
        // empty.
        if (id == CP2110_RID_UART_ENABLE && n >= 2)
            meaning = r[1] ? QStringLiteral("UART enabled") : QStringLiteral("UART disabled");
        else if (id == CP2110_RID_PART_NUMBER && n >= 3)
            meaning = QStringLiteral("part number 0x%1, version %2").arg(r[1], 2, 16, QLatin1Char('0')).arg(r[2]);
        else if (id == CP2110_RID_UART_CONFIG && n >= 9)
            meaning = QStringLiteral("%1 baud, parity %2, flow control %3, data bits code %4, stop bits code %5")
                          .arg(uint32_t(r[1]) << 24 | uint32_t(r[2]) << 16 | uint32_t(r[3]) << 8 | r[4])
                          .arg(r[5])
                          .arg(r[6])
                          .arg(r[7])
                          .arg(r[8]);
        Line(QStringLiteral("feature report 0x%1 (read): %2  (%3)").arg(id, 2, 16, QLatin1Char('0')).arg(Hex(r, size_t(n)), meaning));
    }
    return 0;
}

void TDiagnosis::Stream(const TCliCable& Cable, int StreamMs, uint32_t Ch9329Baud)
{
    const bool ch = Cable.Bridge == QLatin1String("CH9329");
    Line(QStringLiteral("-- stream: connecting as the program does%1, asking for the stream, %2 s")
             .arg(ch ? QStringLiteral(" (no setting written)")
                     : QStringLiteral(" (CP2110: UART enable, 9600 8N1 and a FIFO purge, which the chip forgets at power-off)"))
             .arg(StreamMs / 1000.0));
    struct TEvent {
        qint64 Ns;
        QString Text;
    };
    // Entries are added under the lock, since the report tap and the frame handlers both write to
    // the list. One clock timestamps both kinds of entry, so sorting them later merges them into
    // one timeline.
    std::mutex lock;
    std::vector<TEvent> events;
    QElapsedTimer clock;
    clock.start();
    const QString path = Cable.Info.OpenPath;
    // When a capture is recording reports, it keeps receiving all of them while this tap replaces
    // the usual one.
    const bool forward = FCapture && FCapture->ReportLevel();
    THidBuses::SetReportTap([&, path, forward](const char* Kind, const QString& Port, const uint8_t* Data, size_t Size) {
        if (forward)
            FCapture->Report(Kind, Port, Data, Size);
        // Every report is forwarded to the capture, but only those of the cable under test are
        // kept in the list.
        if (Port != path)
            return;
        std::lock_guard guard(lock);
        events.push_back({ clock.nsecsElapsed(), QStringLiteral("%1 %2").arg(QLatin1String(Kind), Hex(Data, Size)) });
    });
    int readings = 0, acks = 0, other = 0;
    const auto frameEvent = [&](const QString& text) {
        std::lock_guard guard(lock);
        events.push_back({ clock.nsecsElapsed(), QStringLiteral("  frame: ") + text });
    };
    TCliLink link(FCapture);
    TMeterSession& session = link.Session();
    // Reading replies are counted by the two reading handlers below, so they are skipped here to
    // avoid counting them twice. The link is the context object, so these connections end when the
    // link is destroyed.
    QObject::connect(&session, &TMeterSession::ReplyReceived, &link, [&](uint8_t Code, uint32_t Size) {
        if (Code != Reply::Reading) {
            ++other;
            frameEvent(QStringLiteral("reply code %1 (L = %2)").arg(Code).arg(Size));
        }
    });
    QObject::connect(&session, &TMeterSession::ReadingArrived, &link, [&](const TReading& r) {
        ++readings;
        frameEvent(QStringLiteral("reading, main value %1 %2").arg(double(r.Main.Value)).arg(QString::fromLatin1(r.Main.Unit)));
    });
    QObject::connect(&session, &TMeterSession::ReadingRefused, &link, [&](uint32_t Size) {
        ++readings;
        frameEvent(QStringLiteral("reading that does not decode (L = %1)").arg(Size));
    });
    QObject::connect(&session, &TMeterSession::Acknowledged, &link, [&] {
        ++acks;
        frameEvent(QStringLiteral("acknowledgement"));
    });
    QString error;
    bool streamed = false;
    // The clock is restarted so that event times count from the start of the connect.
    clock.restart();
    if (link.Open(path, error) == CliStatus::Ok) {
        streamed = link.Commander().Cmd_GetData(false);
        // The predicate never holds, so this always waits the full StreamMs while the event loop
        // delivers frames.
        TCliLink::WaitFor([] { return false; }, StreamMs);
        if (!ch) {
            // The UART as the connect left it, read on a handle of our own.
            if (auto port = THidBuses::Open(path)) {
                // A separate handle reads the UART as the connect left it. No verdict is recorded
                // when that handle does not open.
                uint8_t en[64] = { CP2110_RID_UART_ENABLE }, cfg[64] = { CP2110_RID_UART_CONFIG };
                const bool ok = port->GetFeature(en, sizeof en) >= 2 && port->GetFeature(cfg, sizeof cfg) >= 9;
                const uint32_t baud = uint32_t(cfg[1]) << 24 | uint32_t(cfg[2]) << 16 | uint32_t(cfg[3]) << 8 | cfg[4];
                // A pass needs the UART enabled, 9600 baud, parity code 0, flow control code 0,
                // the 8-bit data code and stop-bits code 0.
                const bool good = ok && en[1] == 1 && baud == 9600 && cfg[5] == 0 && cfg[6] == 0 && cfg[7] == CP2110_DATA_BITS_8 && cfg[8] == 0;
                Verdict(QStringLiteral("UART 9600 8N1"), good ? 1 : 0,
                    ok ? QStringLiteral("enable %1, config %2").arg(Hex(en, 2), Hex(cfg, 9)) : QStringLiteral("the UART settings could not be read"),
                    QStringLiteral("the chip did not take the program's UART setting: please send this report"));
            }
        }
        link.Close(true);
    } else {
        Line(QStringLiteral("cannot connect: %1").arg(error));
    }
    // The tap captures the local lock, list and clock by reference, so it must be removed before
    // Stream returns.
    THidBuses::SetReportTap({});
    // Report-level capture is switched back on, as it was when Stream began.
    if (FCapture && forward)
        FCapture->SetReportLevel(true);
    {
        std::lock_guard guard(lock);
        // A stable sort keeps the order of insertion for equal timestamps, while entries pushed
        // from different callers are put back into time order.
        std::stable_sort(events.begin(), events.end(), [](const TEvent& a, const TEvent& b) { return a.Ns < b.Ns; });
        for (const TEvent& e : events)
            Line(QStringLiteral("%1 %2").arg(e.Ns / 1e9, 0, 'f', 3).arg(e.Text));
    }
    const uint32_t bad = link.Commander().BadFrames();
    Line(QStringLiteral("frames: %1 readings, %2 acknowledgements, %3 other, %4 with a bad checksum, %5 dropped as held from before")
             .arg(readings)
             .arg(acks)
             .arg(other)
             .arg(bad)
             .arg(link.Commander().BacklogDropped()));
    Line();
    if (ch) {
        // The CH9329 rate comes from the feature read: 0 cannot be judged, 9600 passes and any
        // other rate fails.
        Verdict(QStringLiteral("UART 9600 8N1"), Ch9329Baud == 0 ? -1 : Ch9329Baud == 9600 ? 1 : 0,
            Ch9329Baud == 0 ? QStringLiteral("the stored setting's rate could not be read (its layout is not confirmed)")
                            : QStringLiteral("the stored setting reads %1 baud (layout not confirmed)").arg(Ch9329Baud),
            QStringLiteral("`zr417a-cli stream --store-cable-rate` writes 9600 baud into the cable, which keeps it; "
                           "unplug the cable once and plug it in again afterwards"));
    }
    // Any reading counts, including one that does not decode, because the refused handler also
    // increments readings.
    Verdict(QStringLiteral("frames arriving"), readings > 0 ? 1 : 0,
        streamed ? QStringLiteral("%1 readings in %2 s").arg(readings).arg(StreamMs / 1000.0) : QStringLiteral("the stream could not be asked for"),
        QStringLiteral("switch the meter on, put it in PC mode, check the cable at both ends"));
    // With no frames and no bad ones at all, this cannot be judged. Any bad checksum fails the
    // check.
    Verdict(QStringLiteral("checksums good"), readings + acks + other == 0 && bad == 0 ? -1 : bad == 0 ? 1 : 0,
        QStringLiteral("%1 good frames, %2 bad").arg(readings + acks + other).arg(bad),
        QStringLiteral("bytes are damaged on the way: try another USB port or cable, and send this report"));
}

int TDiagnosis::Verdicts()
{
    Line(QStringLiteral("== Verdicts"));
    bool failed = false;
    for (const TVerdict& v : FVerdicts) {
        // The marks are padded to four characters so the check names line up.
        const QString mark = v.Result > 0 ? QStringLiteral("ok  ") : v.Result == 0 ? QStringLiteral("FAIL") : QStringLiteral("?   ");
        Line(QStringLiteral("[%1] %2: %3").arg(mark, v.Check, v.Detail));
        // Only failures print what to do. A "cannot tell" result (-1) neither prints it nor fails
        // the status.
        if (v.Result == 0) {
            failed = true;
            Line(QStringLiteral("       what to do: %1").arg(v.Todo));
        }
    }
    return failed ? CliStatus::Failure : CliStatus::Ok;
}

} // namespace

int RunDiagnose(const TDiagnoseSettings& Settings, TTrafficCapture* Capture, QByteArray& Report)
{
    TDiagnosis d(Capture, Report);
    d.Line(QStringLiteral("ZR417A cable report, zr417a-cli %1, %2")
               .arg(QCoreApplication::applicationVersion(), QDateTime::currentDateTime().toString(Qt::ISODate)));
    d.Line(QStringLiteral("== Bridges"));
    TDeviceSelector selector;
    // The bridges listing covers every cable found, before the --device filter is applied.
    std::vector<TCliCable> cables = ListCables(selector);
    for (const TCliCable& c : cables) {
        QString note;
        if (c.Unconfirmed)
            note = QStringLiteral("\tunconfirmed: reports like a CH9329, other ids");
        else if (!c.Problem.isEmpty())
            note = QStringLiteral("\t") + c.Problem;
        d.Line(QStringLiteral("%1\t%2\t%3\tinterface %4\tserial \"%5\"\tmanufacturer \"%6\"\tproduct \"%7\"\t%8%9")
                   .arg(c.Info.OpenPath, c.Bridge, CableIds(c.Info), InterfaceOf(c.Info.PhysName), c.Info.SerialNumber,
                       c.Info.Manufacture, c.Info.Product, c.Info.PhysName, note));
    }
    // Every interface with a bridge's ids that is not taken for a cable: the
    // report is wanted most when the cable is not what the program expects.
    std::vector<THidInterfaceFacts> others;
    for (const THidInterfaceFacts& f : THidBuses::Enumerate()) {
        const bool known = (f.VendorID == selector.CH9329VID() && f.ProductID == selector.CH9329PID())
            || (f.VendorID == selector.CP2110VID() && f.ProductID == selector.CP2110PID());
        // Interfaces with a known bridge's ids that are not listed as cables go into others, to be
        // described later.
        if (known && std::none_of(cables.begin(), cables.end(), [&](const TCliCable& c) { return c.Info.OpenPath == f.Path; })) {
            others.push_back(f);
            d.Line(QStringLiteral("%1\t%2\tinterface %3\tnot taken for a meter cable\t%4")
                       .arg(f.Path, IdsOf(f), InterfaceOf(f.PhysName), f.PhysName));
        }
    }
    // The --device filter only narrows what is checked; the listing above stays complete.
    if (!Settings.DevicePath.isEmpty()) {
        std::erase_if(cables, [&](const TCliCable& c) { return !CableMatches(c.Info, Settings.DevicePath); });
        std::erase_if(others, [&](const THidInterfaceFacts& f) {
            // A device info is built from the interface facts, so CableMatches judges it the same
            // way as a listed cable.
            THIDDeviceInfo info;
            info.OpenPath = f.Path;
            info.DevicePath = UpperAscii(f.Path);
            info.VendorID = f.VendorID;
            info.ProductID = f.ProductID;
            info.PhysName = f.PhysName;
            return !CableMatches(info, Settings.DevicePath);
        });
    }
    // An unconfirmed interface is written to only when it is named.
    bool unchecked = false;
    // Without --device, unconfirmed cables are named and then dropped. When a device is named, an
    // unconfirmed cable that survived the filter is checked.
    for (const TCliCable& c : cables)
        if (c.Unconfirmed && Settings.DevicePath.isEmpty()) {
            unchecked = true;
            d.Line(QStringLiteral("%1 is not checked: it reports like a CH9329 but has other ids; name it with --device to check it")
                       .arg(c.Info.OpenPath));
        }
    if (unchecked)
        std::erase_if(cables, [](const TCliCable& c) { return c.Unconfirmed; });
    // With nothing to check, the report ends after the listing and a hint, and the status is
    // NoDevice.
    if (cables.empty() && others.empty()) {
        d.Line(QStringLiteral("no meter cable found (a CP2110 10C4:EA80, or a CH9329 with 64-byte reports)"));
        d.Line(QStringLiteral("what to do: %1; attach `cat /sys/class/hidraw/hidraw*/device/uevent` to the report")
                   .arg(unchecked ? QStringLiteral("when the meter's cable is among those not checked, name it with --device")
                                  : QStringLiteral("plug the cable in")));
        return CliStatus::NoDevice;
    }
    d.Line();
    for (const TCliCable& c : cables)
        d.Cable(c, Settings.StreamMs);
    for (const THidInterfaceFacts& f : others)
        d.NotTaken(f, f.VendorID == selector.CH9329VID() && f.ProductID == selector.CH9329PID(), cables.empty());
    const int status = d.Verdicts();
    // No cable that this user may open: the status says so, as for the other commands.
    const bool opens = std::any_of(cables.begin(), cables.end(), [](const TCliCable& c) { return c.Problem.isEmpty(); });
    return opens ? status : CliStatus::NoDevice;
}
