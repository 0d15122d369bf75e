#pragma once
// The chooser shown when more than one bridge could be opened.
#include "HIDGlobal.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TDeviceSelector;

class TFormDeviceSelect : public QDialog {
    Q_OBJECT
public:
    TFormDeviceSelect(QWidget* AOwner, TDeviceSelector* Selector);

    QString DevicePath() const { return FDevicePath; }

    // The selector's chooser: shows the dialog set up for the devices
    // present and returns the chosen path, "" when cancelled.
    static QString Choose(TDeviceSelector& Selector, const THIDDeviceInfoList& CH9329Devices,
        const THIDDeviceInfoList& CP2110Devices);

    QComboBox* cbbModel() const { return FcbbModel; }
    QComboBox* cbbDevs() const { return FcbbDevs; }
    QPushButton* btnOK() const { return FbtnOK; }
    QPushButton* btnCancel() const { return FbtnCancel; }

    // Lists the devices of the chip chosen in cbbModel.
    void cbbModelChange();
    void btnOKClick();

private:
    QString FDevicePath;
    TDeviceSelector* FDeviceSelector;
    QComboBox* FcbbModel;
    QComboBox* FcbbDevs;
    QPushButton* FbtnOK;
    QPushButton* FbtnCancel;
};
