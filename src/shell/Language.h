#pragma once
// The language the desktop program speaks: the choices, the one kept in
// Config.ini ("Interface" section, key "Language") and the translators that
// put it on screen, the program's own and Qt's for the standard dialogs.
#include <QList>
#include <QString>
#include <QTranslator>

#include <memory>
#include <optional>

struct TLanguage {
    QString Code; // "de", "zh_CN"; empty: the system's language
    QString Name; // in its own language, "Deutsch"
};

// The system's language first, then English, then the translations.
QList<TLanguage> Languages();
// The choice for a code as the settings file or --lang gives it ("de",
// "DE", "zh-CN", "system"); nothing for a language the program lacks.
std::optional<QString> LanguageCode(const QString& Text);

// The kept choice; a missing or unknown value is the system's language.
QString LoadLanguage(const QString& SettingsPath);
// Keeps the choice, every other line of the file as it was.
[[nodiscard]] bool SaveLanguage(const QString& SettingsPath, const QString& Code, QString* error = nullptr);
// The file's text with the choice set.
QByteArray UpdateLanguage(const QByteArray& Text, const QString& Code);

// Installs the translators of a language on the application and removes
// those it installed before. An empty code follows the system's locale;
// English, and a language without a translation, get the English file, which
// holds only the plural forms. Returns the locale of the texts now shown.
class TTranslations {
public:
    TTranslations() = default;
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;
    ~TTranslations();
    QLocale Install(const QString& Code);

private:
    void Remove();
    std::unique_ptr<QTranslator> FApp;
    std::unique_ptr<QTranslator> FQt;
};
