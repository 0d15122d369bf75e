/*
 * Routes every message box and file dialog through one replaceable object. The static helpers call
 * Instance(), which returns an object installed by SetInstance or else a function-local
 * TQtDialogs. Information, Question and Warning each make one Message call, with the application
 * name as the title. AskSaveFileName gets a name from SaveFileName and lets a caller's function
 * rewrite it. It then asks about replacing an existing file itself, since the dialog never saw the
 * rewritten name. The Qt implementation gives message-box buttons distinct Alt mnemonics and keeps
 * the save dialog's default suffix in step with the selected filter.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QAbstractButton>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {
// Set only by SetInstance and not owned, so an installed object must be uninstalled (null) before
// it is destroyed.
TDialogs* g_installed = nullptr;
}

TDialogs& TDialogs::Instance()
{
    // Built on first use and returned whenever nothing is installed.
    static TQtDialogs real;
    return g_installed ? *g_installed : real;
}

void TDialogs::SetInstance(TDialogs* d) { g_installed = d; }

namespace {
// "Excel File(*.xls)" -> "xls": the extension a filter stands for.
QString FilterSuffix(const QString& filter)
{
    // Takes the first "*.ext" in the filter, so "Excel File(*.xls *.xlsx)" gives "xls". A filter
    // without that pattern, such as "*", gives an empty suffix.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}
} // namespace

QString TDialogs::WithDefaultSuffix(const QString& chosen, const QString& suffix)
{
    // Only the text after the last dot counts, so with suffix "csv" the name "report" becomes
    // "report.csv" while "data.v2" stays as it is.
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + QLatin1Char('.') + suffix : chosen;
}

QString TDialogs::AskSaveFileName(QWidget* parent, const QString& filter,
    const std::function<QString(const QString&)>& FinalName)
{
    // No caption, start directory or filter memory is passed. A cancelled dialog returns empty,
    // which is passed on as cancelled.
    const QString chosen = Instance().SaveFileName(parent, QString(), QString(), filter, nullptr);
    if (chosen.isEmpty())
        return {};
    // Without FinalName the typed name is returned unchanged and no second question is asked,
    // because the dialog has already confirmed that name.
    const QString name = FinalName ? FinalName(chosen) : chosen;
    // The dialog asked about the name typed; the file written is another.
    if (name != chosen && QFileInfo::exists(name)
        && !Question(parent,
            QApplication::translate("TDialogs", "%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(name))))
        return {};
    return name;
}

void TDialogs::Information(QWidget* parent, const QString& text)
{
    Instance().Message(parent, QMessageBox::Information, QApplication::applicationName(), text,
        QMessageBox::Ok, QMessageBox::Ok);
}

bool TDialogs::Question(QWidget* parent, const QString& text)
{
    // True only for Yes. No is the default button, so pressing Enter at once answers No.
    return Instance().Message(parent, QMessageBox::Question, QApplication::applicationName(), text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void TDialogs::Warning(QWidget* parent, const QString& text)
{
    Instance().Message(parent, QMessageBox::Warning, QApplication::applicationName(), text,
        QMessageBox::Ok, QMessageBox::Ok);
}

namespace {
// Letters a keyboard can type with Alt in the languages offered.
bool MnemonicLetter(QChar c)
{
    // Digits and punctuation never become mnemonics.
    if (!c.isLetter())
        return false;
    const QChar::Script script = c.script();
    // Han, kana and Hangul count as letters but fail this test, so texts made only of them fall
    // back to the bracketed English initial.
    return script == QChar::Script_Latin || script == QChar::Script_Cyrillic || script == QChar::Script_Greek;
}

// The English caption's initial of a standard button.
QChar EnglishInitial(QMessageBox::StandardButton b)
{
    // Cancel and Close share 'C', so when both appear, the second one checked gets no bracketed
    // initial. Any button not listed gets a null QChar, which means none.
    switch (b) {
    case QMessageBox::Save: case QMessageBox::SaveAll: return u'S';
    case QMessageBox::Discard: return u'D';
    case QMessageBox::Cancel: return u'C';
    case QMessageBox::Close: return u'C';
    case QMessageBox::Yes: case QMessageBox::YesToAll: return u'Y';
    case QMessageBox::No: case QMessageBox::NoToAll: return u'N';
    case QMessageBox::Open: case QMessageBox::Ok: return u'O';
    case QMessageBox::Abort: case QMessageBox::Apply: return u'A';
    case QMessageBox::Retry: case QMessageBox::Reset: case QMessageBox::RestoreDefaults: return u'R';
    case QMessageBox::Ignore: return u'I';
    case QMessageBox::Help: return u'H';
    default: return {};
    }
}

// The letter after a lone '&' in Text, or none.
QChar MnemonicOf(const QString& Text)
{
    // A trailing '&' with nothing after it is ignored, and "&&" is a literal ampersand skipped as
    // a pair: "Save && Exit" gives none, while "&Save" gives 's'.
    for (qsizetype i = 0; i + 1 < Text.size(); ++i) {
        if (Text[i] != u'&')
            continue;
        if (Text[i + 1] != u'&')
            return Text[i + 1].toLower();
        ++i;
    }
    return {};
}
} // namespace

void AddMnemonics(QMessageBox& Box)
{
    // The first pass collects mnemonics that buttons already carry, so the letters chosen later
    // never clash with them, whatever the button order.
    const QList<QAbstractButton*> buttons = Box.buttons();
    QSet<QChar> used;
    for (const QAbstractButton* b : buttons)
        if (const QChar m = MnemonicOf(b->text()); !m.isNull())
            used.insert(m);
    for (QAbstractButton* b : buttons) {
        const QString text = b->text();
        if (!MnemonicOf(text).isNull())
            continue;
        bool done = false;
        // Marks the first qualifying letter not yet used. With "Yes" and "Yes to All", the first
        // becomes "&Yes" and the second "Y&es to All".
        for (qsizetype i = 0; i < text.size() && !done; ++i)
            if (MnemonicLetter(text[i]) && !used.contains(text[i].toLower())) {
                used.insert(text[i].toLower());
                b->setText(text.left(i) + u'&' + text.mid(i));
                done = true;
            }
        if (done)
            continue;
        // A text with no letter of its own free: the English initial in
        // brackets, as Chinese and Japanese programs show it.
        const QChar initial = EnglishInitial(Box.standardButton(b));
        // Only a text with no Latin, Cyrillic or Greek letter gets the bracket, e.g. "保存" becomes
        // "保存(&S)". A text whose own letters are all taken gets no mnemonic.
        if (!initial.isNull() && !std::any_of(text.begin(), text.end(), MnemonicLetter) && !used.contains(initial.toLower())) {
            used.insert(initial.toLower());
            b->setText(text + QStringLiteral("(&") + initial + u')');
        }
    }
}

QMessageBox::StandardButton TQtDialogs::Message(QWidget* parent, QMessageBox::Icon icon,
    const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // Done after the buttons and default are set and before exec, so the mnemonics show from the
    // first paint.
    AddMnemonics(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString TQtDialogs::SaveFileName(QWidget* parent, const QString& caption, const QString& dir,
    const QString& filter, QString* selectedFilter)
{
    // The selected filter's extension is added to a name typed without
    // one, before the dialog asks whether to replace an existing file.
    QFileDialog dialog(parent, caption, dir, filter);
    // AnyFile lets the user name a file that does not exist yet.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A null or empty selectedFilter leaves the dialog's first filter selected.
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    // Set for the filter shown at opening and updated by the connection below whenever the user
    // switches filter.
    dialog.setDefaultSuffix(FilterSuffix(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& f) { dialog.setDefaultSuffix(FilterSuffix(f)); });
    // On cancel, selectedFilter is left as the caller passed it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

QString TQtDialogs::OpenFileName(QWidget* parent, const QString& caption, const QString& dir,
    const QString& filter, QString* selectedFilter)
{
    // Unlike SaveFileName, no default suffix is involved here.
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter);
}

int TQtDialogs::Exec(QDialog* dialog) { return dialog->exec(); }
