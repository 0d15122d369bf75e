#pragma once
// The options dialog: the record log's point limit, sampling period,
// repeat skipping and start/stop conditions, reconnecting and the language.
#include "shell/Settings.h"

#include <QDialog>
#include <QSpinBox>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A spin box whose text part can be greyed while its arrows stay usable.
class TUpDownEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TUpDownEdit(QWidget* parent = nullptr);
    QLineEdit* Edit() const { return lineEdit(); }
};

class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    // The rows of the start and stop conditions in the record group.
    static constexpr int ConditionRowsHeight = 72;
    explicit TfrmOptions(QWidget* parent = nullptr);

    // Shows the options; values outside a box's range appear clamped.
    void SetOptions(const TRecordOptions& o);
    // The options as the dialog holds them (always within the boxes' ranges).
    TRecordOptions Options() const;
    // The language kept in the settings file ("" the system's); a choice
    // other than the one shown applies from the next start, which a note
    // beside the box says.
    void SetLanguage(const QString& Code);
    QString Language() const;

    // Both check boxes: the Sample Points edit is usable exactly when
    // "Infinite" is not checked.
    void ckbSamplePointsInfiniteClick();

    QGroupBox* RecordGroup() const { return gbRecord; }
    QLineEdit* SamplePointsBox() const { return edtSamplePoints; }
    TUpDownEdit* SamplePointsSpin() const { return udSamplePoints; }
    QCheckBox* InfiniteCheck() const { return ckbSamplePointsInfinite; }
    QLineEdit* SampleRateBox() const { return edtSampleRate; }
    TUpDownEdit* SampleRateSpin() const { return udSampleRate; }
    QLabel* SecondsLabel() const { return lblSeconds; }
    QCheckBox* SkipRepeatsCheck() const { return ckbRecordSkip; }
    QComboBox* StartWhenBox() const { return cbStartWhen; }
    QLineEdit* StartAtBox() const { return edtStartAt; }
    QComboBox* StopWhenBox() const { return cbStopWhen; }
    QLineEdit* StopAtBox() const { return edtStopAt; }
    QCheckBox* AutoReconnectCheck() const { return ckbAutoReconnect; }
    QComboBox* LanguageBox() const { return cbLanguage; }
    QLabel* LanguageNote() const { return lblLanguageNote; }
    QPushButton* OkButton() const { return btnOK; }
    QPushButton* CancelButton() const { return btnCancel; }

private:
    QGroupBox* gbRecord = nullptr;
    QLineEdit* edtSamplePoints = nullptr;
    TUpDownEdit* udSamplePoints = nullptr;
    QCheckBox* ckbSamplePointsInfinite = nullptr;
    QLineEdit* edtSampleRate = nullptr;
    TUpDownEdit* udSampleRate = nullptr;
    QLabel* lblSeconds = nullptr;
    QCheckBox* ckbRecordSkip = nullptr;
    QComboBox* cbStartWhen = nullptr;
    QLineEdit* edtStartAt = nullptr;
    QComboBox* cbStopWhen = nullptr;
    QLineEdit* edtStopAt = nullptr;
    QCheckBox* ckbAutoReconnect = nullptr; // "Reconnect automatically"
    QComboBox* cbLanguage = nullptr;
    QLabel* lblLanguageNote = nullptr; // "Applies from the next start"
    QString FShownLanguage;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// The options command: reads the file again, shows what it holds, and on
// OK takes the dialog's values and writes them back. Options receives what
// the record log should now hold: on OK the confirmed values, on Cancel the
// values just read. Connection, when given, is handled the same way.
// Returns true on OK.
bool ExecuteOptions(QWidget* parent, const QString& SettingsPath, TRecordOptions& Options,
    TConnectionOptions* Connection = nullptr);
