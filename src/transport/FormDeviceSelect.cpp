#include "FormDeviceSelect.h"

#include "DeviceSelector.h"
#include "common/Dialogs.h"
#include "transport/HidPort.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormDeviceSelect::TFormDeviceSelect(QWidget* AOwner, TDeviceSelector* Selector)
    : QDialog(AOwner)
    , FDeviceSelector(Selector)
{
    setWindowTitle(tr("Device List"));
    resize(437, 134);

    FcbbModel = new QComboBox(this);
    FcbbModel->setObjectName(QStringLiteral("cbbModel"));
    FcbbModel->addItems({ QStringLiteral("CH9329"), QStringLiteral("CP2110") });
    FcbbModel->setCurrentIndex(0);
    FcbbDevs = new QComboBox(this);
    FcbbDevs->setObjectName(QStringLiteral("cbbDevs"));
    FcbbDevs->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FcbbDevs->setMinimumContentsLength(20);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(tr("IC:"), this), 0, 0);
    top->addWidget(FcbbModel, 0, 1, Qt::AlignLeft);
    top->addWidget(new QLabel(tr("Devices:"), this), 1, 0);
    top->addWidget(FcbbDevs, 1, 1);
    top->setColumnStretch(1, 1);

    FbtnOK = new QPushButton(tr("OK"), this);
    FbtnOK->setObjectName(QStringLiteral("btnOK"));
    FbtnOK->setDefault(true);
    FbtnCancel = new QPushButton(tr("Cancel"), this);
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(FbtnOK);
    bottom->addWidget(FbtnCancel);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addStretch(1);
    all->addLayout(bottom);

    connect(FcbbModel, &QComboBox::activated, this, [this] { cbbModelChange(); });
    connect(FbtnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(FbtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    if (AOwner) // centred on the main window
        move(AOwner->frameGeometry().center() - rect().center());
}

void TFormDeviceSelect::cbbModelChange()
{
    const auto list = FDeviceSelector
        ? FDeviceSelector->GetDevices(static_cast<TDeviceModel>(FcbbModel->currentIndex()))
        : THIDDeviceInfoList {};
    FcbbDevs->clear();
    for (const auto& info : list) {
        // The path as the system spells it, after what stands behind it:
        // a simulated meter, a replayed capture or a real cable.
        QString what = THidBuses::Describe(info.OpenPath);
        if (what.isEmpty())
            what = info.Product.isEmpty() ? tr("USB cable") : tr("USB cable (%1)").arg(info.Product);
        FcbbDevs->addItem(what + QStringLiteral(" \u2014 ") + info.OpenPath, info.OpenPath);
        FcbbDevs->setItemData(FcbbDevs->count() - 1, info.Product, Qt::ToolTipRole);
    }
    FcbbDevs->setCurrentIndex(list.empty() ? -1 : 0);
}

void TFormDeviceSelect::btnOKClick()
{
    FDevicePath = FcbbDevs->currentData().toString();
    accept();
}

QString TFormDeviceSelect::Choose(TDeviceSelector& Selector, const THIDDeviceInfoList& CH9329Devices,
    const THIDDeviceInfoList& CP2110Devices)
{
    TFormDeviceSelect dlg(QApplication::activeWindow(), &Selector);
    // Both chips present: the user picks the chip too; else it is fixed.
    dlg.cbbModel()->setEnabled(!CH9329Devices.empty() && !CP2110Devices.empty());
    dlg.cbbModel()->setCurrentIndex(CH9329Devices.empty() ? 1 : 0);
    dlg.cbbModelChange();
    if (TDialogs::Instance().Exec(&dlg) != QDialog::Accepted)
        return {};
    return dlg.DevicePath();
}
