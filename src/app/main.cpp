#include "SimCableMenu.h"
#include "shell/Language.h"
#include "shell/MainForm.h"
#include "shell/Settings.h"
#include "sim/ReplayCable.h"
#include "sim/SimSetup.h"
#include "transport/TrafficCapture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLoggingCategory>
#include <QScreen>

#include <cstdio>

namespace {
int fail(const QString& message)
{
    std::fprintf(stderr, "zr417a: %s\n", qPrintable(message));
    return 2;
}


// The command line; --help and --version are answered (and the program
// ends) by Process().
struct TStartOptions {
    QCommandLineParser Parser;
    QCommandLineOption Simulate { "simulate",
        "List an emulated cable whose far end is a simulated meter: --simulate or "
        "--simulate=cp2110 (default), --simulate=ch9329, --simulate=both." };
    QCommandLineOption Capture { "capture", "Write every byte exchanged with the cable to <file>, with its time.",
        "file" };
    QCommandLineOption Replay { "replay",
        "List one more emulated cable that plays a capture back; speed 1 (default) as "
        "recorded, 0 as fast as possible.",
        "file[,speed]" };
    QCommandLineOption Lang { "lang",
        QStringLiteral("The windows' language for this run: %1 (default: the one chosen in the options, "
                       "else the system's).")
            .arg(LanguageCodes().join(QLatin1String(", "))),
        "code" };
    QString SimulateKind;

    TStartOptions()
    {
        Parser.setApplicationDescription("Desktop companion of the ZR417A digital multimeter.");
        Parser.addHelpOption();
        Parser.addVersionOption();
        Parser.addOptions({ Simulate, Capture, Replay, Lang });
    }
    // "system" and the code of every translation, as --lang takes them.
    static QStringList LanguageCodes()
    {
        QStringList codes { QStringLiteral("system") };
        for (const TLanguage& l : Languages())
            if (!l.Code.isEmpty())
                codes << l.Code;
        return codes;
    }
    // "--simulate=kind": the parser knows no optional values, so split it off.
    QStringList Arguments(QStringList args)
    {
        for (QString& a : args) {
            if (a.startsWith("--simulate=")) {
                SimulateKind = a.mid(int(qstrlen("--simulate=")));
                a = "--simulate";
            }
        }
        return args;
    }
    void Process(const QCoreApplication& app) { Parser.process(Arguments(app.arguments())); }
};

void SetIdentity()
{
    QCoreApplication::setApplicationName("ZR417A");
    QCoreApplication::setApplicationVersion(ZR417A_VERSION);
}

// --help, --version and unknown options need no display: they are answered
// before the window system is opened, so they work over SSH and in scripts.
bool AnsweredWithoutDisplay(int argc, char** argv)
{
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    TStartOptions options;
    const QCommandLineParser& p = options.Parser;
    return !options.Parser.parse(options.Arguments(raw)) || p.isSet("help") || p.isSet("version");
}

} // namespace

int main(int argc, char** argv)
{
    if (AnsweredWithoutDisplay(argc, argv)) {
        QCoreApplication app(argc, argv);
        SetIdentity();
        TStartOptions options;
        options.Process(app); // prints and ends the program
        return 0;
    }
    QApplication app(argc, argv);
    SetIdentity();
    // Ties the windows to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName(ZR417A_APP_ID);
    QApplication::setWindowIcon(QIcon::fromTheme(ZR417A_APP_ID));
    // The line written for every frame sent is for debugging; turn it on
    // with QT_LOGGING_RULES="zr417a.frames.debug=true".
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules("zr417a.frames.debug=false");

    TStartOptions options;
    options.Process(app);
    const QCommandLineParser& parser = options.Parser;
    const QCommandLineOption &simulate = options.Simulate, &capture = options.Capture, &replay = options.Replay,
                             &lang = options.Lang;
    QString simulateKind = options.SimulateKind;

    // Before the first window, so every text is made in that language.
    QString language = LoadLanguage(DefaultSettingsPath());
    if (parser.isSet(lang)) {
        const auto code = LanguageCode(parser.value(lang));
        if (!code)
            return fail(QStringLiteral("--lang takes one of %1, not %2")
                    .arg(TStartOptions::LanguageCodes().join(QLatin1String(", ")), parser.value(lang)));
        language = *code;
    }
    TTranslations translations;
    translations.Install(language);

    if (parser.isSet(simulate)) {
        if (simulateKind.isEmpty())
            simulateKind = "cp2110";
        if (simulateKind != "cp2110" && simulateKind != "ch9329" && simulateKind != "both")
            return fail("--simulate takes cp2110, ch9329 or both");
        InstallSimulatedCables(simulateKind);
    }

    std::unique_ptr<TReplayCable> replayCable;
    if (parser.isSet(replay)) {
        QString error;
        replayCable = InstallReplayCable(parser.value(replay), &error);
        if (!replayCable)
            return fail(error);
    }

    TTrafficCapture trafficCapture;
    if (parser.isSet(capture)) {
        QString error;
        if (!trafficCapture.Open(parser.value(capture), &error))
            return fail(QStringLiteral("cannot write the capture %1: %2").arg(parser.value(capture), error));
    }

    TMainForm w;
    if (const auto cables = SimulatedCables())
        AddSimCableMenu(w, cables);
    if (trafficCapture.IsOpen())
        w.SetCapture(&trafficCapture);
    // Without a window manager "maximised" means nothing: cover the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        w.setGeometry(screen->availableGeometry());
    w.showMaximized();
    return app.exec();
}
