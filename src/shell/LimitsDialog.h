#pragma once
// The limits dialog: a high and a low limit per quantity (empty for none),
// and what an alarm does (beep, desktop notification).
#include "shell/Settings.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QLineEdit;

class TfrmLimits : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLimits(QWidget* parent = nullptr);

    void SetOptions(const TLimitOptions& Options);
    // Nothing when a box holds no number; Problem then names it.
    std::optional<TLimitOptions> Options(QString* Problem = nullptr) const;

    QLineEdit* HighEdit(const QString& Key) const { return FHigh.value(Key); }
    QLineEdit* LowEdit(const QString& Key) const { return FLow.value(Key); }
    QCheckBox* BeepCheck() const { return FBeep; }
    QCheckBox* NotifyCheck() const { return FNotify; }

private:
    void TryAccept();

    QMap<QString, QLineEdit*> FHigh, FLow;
    QCheckBox* FBeep = nullptr;
    QCheckBox* FNotify = nullptr;
};

// Shows the dialog with what the file holds; on OK stores and returns the
// new options. A file that cannot be written keeps them for this run.
bool ExecuteLimits(QWidget* parent, const QString& SettingsPath, TLimitOptions& Options);
