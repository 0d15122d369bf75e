#pragma once
// The dialog that asks for the name, sampling interval and duration of a
// recording the meter is to make.

#include <QByteArray>
#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// A digits-only box with up/down arrows on its left and its unit on its right.
class TNumberBox : public QWidget {
    Q_OBJECT
public:
    TNumberBox(const QString& unit, uint32_t min, uint32_t max, const QString& initial,
        QWidget* parent);

    QLineEdit* Edit() const { return FEdit; }
    QToolButton* UpButton() const { return FUp; }
    QToolButton* DownButton() const { return FDown; }
    uint32_t Min() const { return FMin; }
    uint32_t Max() const { return FMax; }

public slots:
    void StepUp();
    void StepDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int delta);

    QLineEdit* FEdit = nullptr;
    QToolButton* FUp = nullptr;
    QToolButton* FDown = nullptr;
    uint32_t FMin = 0;
    uint32_t FMax = 0;
};

class TfrmRecordSet : public QDialog {
    Q_OBJECT
public:
    // Highest day count: keeps Duration (minutes) within 32 bits.
    static constexpr uint32_t MaxDays = 999999;

    explicit TfrmRecordSet(QWidget* parent = nullptr);
    ~TfrmRecordSet() override;

    // The name box must hold more than blanks; else it turns red and takes the focus.
    bool CheckVal();

    // Interval in seconds and duration in minutes, from the boxes.
    uint16_t Interval() const;
    uint32_t Duration() const;

    // The name as typed, in the ANSI code page (what goes to the meter).
    QByteArray NameBytes() const;

    QLineEdit* edtName() const { return FName; }
    TNumberBox* IntervalMinBox() const { return FIntervalMin; }
    TNumberBox* IntervalSecBox() const { return FIntervalSec; }
    TNumberBox* DurationDaysBox() const { return FDurationDays; }
    TNumberBox* DurationHrsBox() const { return FDurationHrs; }
    TNumberBox* DurationMinBox() const { return FDurationMin; }
    QLineEdit* edtIntervalMin() const;
    QLineEdit* edtIntervalSec() const;
    QLineEdit* edtDurationDays() const;
    QLineEdit* edtDurationHrs() const;
    QLineEdit* edtDurationMin() const;
    QPushButton* btnStart() const { return FStart; }
    QPushButton* btnCancel() const { return FCancel; }

public slots:
    // "Start": closes with OK only when the name is acceptable.
    void btnStartClick();

private:
    enum TBox { bxIntervalMin, bxIntervalSec, bxDays, bxHrs, bxMin, bxCount };

    TNumberBox* Box(TBox b) const;
    uint64_t Value(TBox b) const;
    // Writes a box from a rule; a real change runs that box's own rules.
    void SetBox(TBox b, uint64_t value);
    void BoxChanged(TBox b);

    QLineEdit* FName = nullptr;
    TNumberBox* FIntervalMin = nullptr;
    TNumberBox* FIntervalSec = nullptr;
    TNumberBox* FDurationDays = nullptr;
    TNumberBox* FDurationHrs = nullptr;
    TNumberBox* FDurationMin = nullptr;
    QPushButton* FStart = nullptr;
    QPushButton* FCancel = nullptr;
};
