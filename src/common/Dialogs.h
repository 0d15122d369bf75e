#pragma once
// Every message box, file dialog and modal dialog of the program goes
// through this one interface, so tests can answer them.
#include <QMessageBox>
#include <QString>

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

    // Shorthands for the common boxes.
    static void Information(QWidget* parent, const QString& text);
    static bool Question(QWidget* parent, const QString& text); // Yes/No, true on Yes
    static void Warning(QWidget* parent, const QString& text);
};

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
