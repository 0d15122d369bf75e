#pragma once
// The saved-readings and recording views' place until their downloads are
// built: a floating window that the setting panel opens with the meter's
// count. Closing it resumes the live stream, as the download views do.
#include "control/ViewLinks.h"
#include "common/DockableForm.h"

class QLabel;

class TPendingView : public TDockableForm, public TSaveViewLink, public TTrendViewLink {
    Q_OBJECT
public:
    // What: "saved readings" or "recordings", for the text shown.
    explicit TPendingView(const QString& What, QWidget* parent = nullptr);

    bool IsViewVisible() const override { return isVisible(); }
    void ShowView() override;
    void HideView() override { hide(); }

    void SetSaveCount(uint16_t count) override { SetCount(count); }
    int PagePoints() const override { return FPagePoints; }
    void SetRecordsPerPageText(const QString&) override { }
    void StartRecordTimer() override { }

    void SetCount(uint16_t count) override;
    void SetSampleReadIndex(uint32_t) override { }
    uint16_t CurrIndex() const override { return FCurrIndex; }
    void SetCurrIndex(uint16_t index) override { FCurrIndex = index; }

    uint16_t Count() const { return FCount; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QString FWhat;
    QLabel* FText = nullptr;
    uint16_t FCount = 0;
    bool FCountKnown = false; // the meter sent a count since the view opened
    uint16_t FCurrIndex = 0;
    int FPagePoints = 100;
};
