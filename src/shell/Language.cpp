#include "shell/Language.h"

#include "shell/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace {

const QByteArray kSection = "Interface";
const QByteArray kKey = "Language";

// The translations built into the program (i18n/zr417a_<code>.ts), by code.
// English is offered anyway; its file holds only the plural forms.
QStringList Translated()
{
    QStringList codes;
    const QString prefix = QStringLiteral("zr417a_");
    for (const QString& f : QDir(QStringLiteral(":/i18n")).entryList({ QStringLiteral("zr417a_*.qm") }, QDir::Files, QDir::Name))
        if (const QString code = f.mid(prefix.size()).chopped(3); code != QLatin1String("en"))
            codes << code;
    return codes;
}

bool LoadProgramTexts(QTranslator& Translator, const QLocale& Locale)
{
    return Translator.load(Locale, QStringLiteral("zr417a"), QStringLiteral("_"), QStringLiteral(":/i18n"));
}

} // namespace

QList<TLanguage> Languages()
{
    QList<TLanguage> list { { QString(), QCoreApplication::translate("TLanguage", "System language") },
        { QStringLiteral("en"), QStringLiteral("English") } };
    for (const QString& code : Translated()) {
        const QLocale l(code);
        QString name = l.nativeLanguageName();
        // "Deutsch", "français": a list of names starts each with a capital.
        if (!name.isEmpty())
            name[0] = name[0].toUpper();
        if (l.language() == QLocale::Chinese)
            name = QStringLiteral("简体中文");
        list.append({ code, name });
    }
    return list;
}

std::optional<QString> LanguageCode(const QString& Text)
{
    QString t = Text.trimmed();
    t.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (t.isEmpty() || t.compare(QLatin1String("system"), Qt::CaseInsensitive) == 0)
        return QString();
    const QList<TLanguage> languages = Languages();
    const auto find = [&](const auto& matches) -> std::optional<QString> {
        for (const TLanguage& l : languages)
            if (!l.Code.isEmpty() && matches(l.Code))
                return l.Code;
        return std::nullopt;
    };
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    if (const auto exact = find([&](const QString& c) { return same(c, t); }))
        return exact;
    const QString language = t.section(QLatin1Char('_'), 0, 0);
    // "de_AT" speaks German; "zh" alone is the translation for China, but
    // "zh_TW" (another script) is none of ours.
    if (language == t)
        return find([&](const QString& c) { return same(c.section(QLatin1Char('_'), 0, 0), t); });
    return find([&](const QString& c) { return same(c, language); });
}

QString LoadLanguage(const QString& SettingsPath)
{
    const auto v = SettingsValue(ReadSettingsText(SettingsPath).value_or(QByteArray()), kSection, kKey);
    return v ? LanguageCode(QString::fromUtf8(*v)).value_or(QString()) : QString();
}

QByteArray UpdateLanguage(const QByteArray& Text, const QString& Code)
{
    return UpdateSettingsKeys(Text, kSection, { { kKey, Code.isEmpty() ? QByteArray("system") : Code.toUtf8() } });
}

bool SaveLanguage(const QString& SettingsPath, const QString& Code, QString* error)
{
    return UpdateSettingsText(SettingsPath, [&](const QByteArray& t) { return UpdateLanguage(t, Code); }, error);
}

TTranslations::~TTranslations() { Remove(); }

void TTranslations::Remove()
{
    if (FApp)
        QCoreApplication::removeTranslator(FApp.get());
    if (FQt)
        QCoreApplication::removeTranslator(FQt.get());
    FApp.reset();
    FQt.reset();
}

QLocale TTranslations::Install(const QString& Code)
{
    Remove();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The system's locale brings its list of preferred languages (LANGUAGE,
    // LC_MESSAGES, LANG), of which the first one translated is taken.
    const QLocale locale = Code.isEmpty() ? QLocale::system() : QLocale(Code);
    auto app = std::make_unique<QTranslator>();
    // Without a translation the texts show as written, in English, whose
    // file gives the texts that count things their singular ("1 row").
    if (!LoadProgramTexts(*app, locale) && !LoadProgramTexts(*app, english))
        return english;
    auto qt = std::make_unique<QTranslator>();
    // Qt's own texts (file dialogs, standard buttons) in the same language.
    if (qt->load(QLocale(app->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        FQt = std::move(qt);
    }
    QCoreApplication::installTranslator(app.get());
    FApp = std::move(app);
    return QLocale(FApp->language());
}
