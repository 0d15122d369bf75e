#pragma once
// Answers the program's dialogs in tests and remembers what was asked.
#include "common/Dialogs.h"
#include "common/Pause.h"

#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>
#include <utility>

class TFakeDialogs : public TDialogs {
public:
    TFakeDialogs() { TDialogs::SetInstance(this); }
    ~TFakeDialogs() override { TDialogs::SetInstance(nullptr); }

    // Every message box text shown, in order.
    QStringList Messages;
    // Answers for message boxes, taken in order; when empty, the default button.
    std::deque<QMessageBox::StandardButton> MessageAnswers;
    // Answers for file dialogs, taken in order; when empty, "" (cancelled).
    std::deque<QString> FileAnswers;
    QStringList FileFilters; // the filter of every file dialog shown
    QStringList OfferedFilters; // the type each one had selected when it opened
    // The filter the user picks in each file dialog, taken in order; when
    // empty, the dialog's selected filter stays as it was.
    std::deque<QString> FilterAnswers;
    // Runs while a message box is open, as events the user does not see
    // would (a page arriving, a timer firing).
    std::function<void()> DuringMessage;
    // How a modal dialog is answered; default: rejected without running it.
    std::function<int(QDialog*)> OnExec;

    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&,
        const QString& text, QMessageBox::StandardButtons,
        QMessageBox::StandardButton defaultButton) override
    {
        Messages << text;
        if (DuringMessage)
            std::exchange(DuringMessage, nullptr)();
        if (MessageAnswers.empty())
            return defaultButton;
        const auto a = MessageAnswers.front();
        MessageAnswers.pop_front();
        return a;
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString& filter,
        QString* selectedFilter) override
    {
        return nextFile(filter, selectedFilter);
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString& filter,
        QString* selectedFilter) override
    {
        return nextFile(filter, selectedFilter);
    }
    int Exec(QDialog* d) override { return OnExec ? OnExec(d) : int(QDialog::Rejected); }

private:
    QString nextFile(const QString& filter, QString* selectedFilter)
    {
        FileFilters << filter;
        OfferedFilters << (selectedFilter ? *selectedFilter : QString());
        if (!FilterAnswers.empty()) {
            if (selectedFilter)
                *selectedFilter = FilterAnswers.front();
            FilterAnswers.pop_front();
        }
        if (FileAnswers.empty())
            return {};
        QString f = FileAnswers.front();
        FileAnswers.pop_front();
        return f;
    }
};

// Records the blocking pauses instead of sleeping, for the life of the object.
class TRecordedPauses {
public:
    TRecordedPauses() { SetPauseHandler([this](int ms) { Pauses.push_back(ms); }); }
    ~TRecordedPauses() { SetPauseHandler(nullptr); }
    std::vector<int> Pauses;
};
