#pragma once
// Every message box, file dialog and modal dialog of the program goes
// through this one interface, so tests can answer them.
#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

class TDialogs {
public:
    virtual ~TDialogs() = default;

    virtual QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon,
        const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton)
        = 0;
    // Empty result: cancelled. SelectedFilter is in/out and may be null.
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& dir,
        const QString& filter, QString* selectedFilter)
        = 0;
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& dir,
        const QString& filter, QString* selectedFilter)
        = 0;
    // Runs a modal dialog; returns QDialog::Accepted or Rejected.
    virtual int Exec(QDialog* dialog) = 0;

    // The one instance in use; the real dialogs unless a test installed others.
    static TDialogs& Instance();
    // Installs d (not owned); null restores the real dialogs.
    static void SetInstance(TDialogs* d);

    // A file name to save to. FinalName turns the chosen name into the one
    // written (an extension added); when that adds to the name and a file
    // of the final name exists, the user is asked before it is replaced.
    // Empty: cancelled.
    static QString AskSaveFileName(QWidget* parent, const QString& filter,
        const std::function<QString(const QString&)>& FinalName);
    // FinalName for a default extension: names without one get ".suffix".
    static QString WithDefaultSuffix(const QString& chosen, const QString& suffix);

    // Shorthands for the common boxes.
    static void Information(QWidget* parent, const QString& text);
    static bool Question(QWidget* parent, const QString& text); // Yes/No, true on Yes
    static void Warning(QWidget* parent, const QString& text);
};

// Gives each standard button of Box a keyboard mnemonic (Alt+letter) of its
// own, in whatever language its text is: the first letter of its text not
// taken by another button, or, for scripts without such letters (Chinese,
// Japanese), the English initial in brackets after the text, "保存(&S)".
void AddMnemonics(QMessageBox& Box);

// The real thing: Qt's dialogs.
class TQtDialogs : public TDialogs {
public:
    QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon,
        const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton) override;
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& dir,
        const QString& filter, QString* selectedFilter) override;
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& dir,
        const QString& filter, QString* selectedFilter) override;
    int Exec(QDialog* dialog) override;
};
