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

#include <algorithm>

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
    auto list = FDeviceSelector
        ? FDeviceSelector->GetDevices(static_cast<TDeviceModel>(FcbbModel->currentIndex()))
        : THIDDeviceInfoList {};
    // Known cables first, so OK alone never picks an unconfirmed interface
    // while a known cable is there.
    const auto confirmed = [this](const THIDDeviceInfo& i) { return FDeviceSelector->Confirmed(i); };
    std::stable_partition(list.begin(), list.end(), confirmed);
    FcbbDevs->clear();
    for (const auto& info : list) {
        // The path as the system spells it, after what stands behind it:
        // a simulated meter, a replayed capture or a real cable.
        QString what = THidBuses::Describe(info.OpenPath);
        if (what.isEmpty())
            what = info.Product.isEmpty() ? tr("USB cable") : tr("USB cable (%1)").arg(info.Product);
        QString tip = info.Product;
        if (!confirmed(info)) {
            // Taken for a CH9329 by its reports alone: say whose ids it has.
            const QString ids = info.Product.isEmpty() ? HidIds(info) : QStringLiteral("%1 %2").arg(HidIds(info), info.Product);
            what = tr("Unconfirmed device %1").arg(ids);
            tip = tr("Its USB ids are not those of a known meter cable, though it reports like one. "
                     "Pick it only if it is your meter's cable.");
        }
        FcbbDevs->addItem(what + QStringLiteral(" \u2014 ") + info.OpenPath, info.OpenPath);
        FcbbDevs->setItemData(FcbbDevs->count() - 1, tip, Qt::ToolTipRole);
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
    // Both chips present: the user picks the chip too; else it is fixed. It
    // opens on a chip with a known cable, so OK alone never opens an
    // unconfirmed interface while a known cable is there.
    const bool knownCH9329 = std::any_of(CH9329Devices.begin(), CH9329Devices.end(),
        [&Selector](const THIDDeviceInfo& i) { return Selector.Confirmed(i); });
    dlg.cbbModel()->setEnabled(!CH9329Devices.empty() && !CP2110Devices.empty());
    dlg.cbbModel()->setCurrentIndex(CH9329Devices.empty() || (!knownCH9329 && !CP2110Devices.empty()) ? 1 : 0);
    dlg.cbbModelChange();
    if (TDialogs::Instance().Exec(&dlg) != QDialog::Accepted)
        return {};
    return dlg.DevicePath();
}
