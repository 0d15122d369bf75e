/*
 * Holds a centred, word-wrapped text in a floating view. ShowView shows an "asking" text until
 * SetCount arrives with the meter's count. Hiding forgets the count, so each opening starts by
 * asking again. Closing sends Cmd_GetData(false) when a commander is attached.
 */
#include "PendingView.h"

#include "protocol/Commander.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

TPendingView::TPendingView(const QString& What, QWidget* parent)
    : TDockableForm(parent)
    , FWhat(What)
{
    auto* layout = new QVBoxLayout(this);
    FText = new QLabel(this);
    FText->setAlignment(Qt::AlignCenter);
    FText->setWordWrap(true);
    layout->addWidget(FText);
    resize(420, 160);
}

void TPendingView::ShowView()
{
    // A count received before the view was shown stays on screen.
    if (!FCountKnown)
        FText->setText(tr("Asking the meter how many %1 it holds...").arg(FWhat));
    show();
}

void TPendingView::hideEvent(QHideEvent* e)
{
    // A count belongs to one opening of the view.
    FCountKnown = false;
    TDockableForm::hideEvent(e);
}

void TPendingView::SetCount(uint16_t count)
{
    FCount = count;
    FCountKnown = true;
    // Count is stored for Count() as well as shown.
    FText->setText(tr("The meter holds %1 %2.\nDownloading them is not available in this version.")
                       .arg(count)
                       .arg(FWhat));
}

void TPendingView::closeEvent(QCloseEvent* e)
{
    // The panel stopped the live stream before opening this view.
    if (FCommander)
        FCommander->Cmd_GetData(false);
    TDockableForm::closeEvent(e);
}
