#pragma once
// The options dialog: the record log's point limit, sampling period and
// repeat skipping.
#include "shell/Settings.h"

#include <QDialog>
#include <QSpinBox>

class QCheckBox;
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
    explicit TfrmOptions(QWidget* parent = nullptr);

    // Shows the options; values outside a box's range appear clamped.
    void SetOptions(const TRecordOptions& o);
    // The options as the dialog holds them (always within the boxes' ranges).
    TRecordOptions Options() const;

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
    QCheckBox* AutoReconnectCheck() const { return ckbAutoReconnect; }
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
    QCheckBox* ckbAutoReconnect = nullptr; // "Reconnect automatically"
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
