#include "Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>

namespace {
TDialogs* g_installed = nullptr;
}

TDialogs& TDialogs::Instance()
{
    static TQtDialogs real;
    return g_installed ? *g_installed : real;
}

void TDialogs::SetInstance(TDialogs* d) { g_installed = d; }

void TDialogs::Information(QWidget* parent, const QString& text)
{
    Instance().Message(parent, QMessageBox::Information, QApplication::applicationName(), text,
        QMessageBox::Ok, QMessageBox::Ok);
}

bool TDialogs::Question(QWidget* parent, const QString& text)
{
    return Instance().Message(parent, QMessageBox::Question, QApplication::applicationName(), text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void TDialogs::Warning(QWidget* parent, const QString& text)
{
    Instance().Message(parent, QMessageBox::Warning, QApplication::applicationName(), text,
        QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton TQtDialogs::Message(QWidget* parent, QMessageBox::Icon icon,
    const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString TQtDialogs::SaveFileName(QWidget* parent, const QString& caption, const QString& dir,
    const QString& filter, QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
}

QString TQtDialogs::OpenFileName(QWidget* parent, const QString& caption, const QString& dir,
    const QString& filter, QString* selectedFilter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter);
}

int TQtDialogs::Exec(QDialog* dialog) { return dialog->exec(); }
