#pragma once
// The readings stored on the meter, one page at a time, in the record log's
// table: the download itself runs in TSaveDownload; this view shows it and
// gives it the user's paging, deleting and refreshing. The setting panel
// opens it when the meter reports stored readings.
#include "Record.h"
#include "control/ViewLinks.h"
#include "RecordRowBuilder.h"
#include "log/core/SaveDownload.h"

#include <memory>

class QLabel;
class QLineEdit;
class QLocale;
class QProgressBar;

// How the view shows when a reading was stored: the locale's short date and
// its time with seconds, without a time zone (the meter's clock has none).
QString SavedTimeFormat(const QLocale& Locale);

class TfrmSave : public TfrmRecord, public TSaveViewLink {
    Q_OBJECT
public:
    explicit TfrmSave(QWidget* parent = nullptr);
    ~TfrmSave() override;

    void SetCommander(TCommander* c) override;
    // A reply with code 3, for a caller that holds its bytes.
    void Receive(const uint8_t* Data, uint32_t Size) override;
    // A reading stored on the meter, as the meter session decoded it: it
    // goes to the download that runs.
    void OnSavedReading(const TReading& Reading);

    uint16_t SaveCount() const { return FDownload.SaveCount(); }
    int PageCount() const { return FDownload.PageCount(); }
    int CurrPage() const { return FDownload.CurrPage(); }
    void SetCurrPage(int page) { FDownload.SetCurrPage(page); }
    void SetPagePoints(int v) { FDownload.SetPagePoints(v); }
    // Downloads the page shown in the page box.
    void GetSave() { FDownload.GetSave(); }

    // TSaveViewLink: what the setting panel does with a count.
    bool IsViewVisible() const override { return isVisible(); }
    void ShowView() override;
    // Hiding is closing: the table empties and the live stream resumes.
    void HideView() override { close(); }
    uint32_t CloseCount() const override { return FCloseCount; }
    void SetSaveCount(uint16_t count) override { FDownload.SetSaveCount(count); }
    int PagePoints() const override { return FDownload.PagePoints(); }
    void SetRecordsPerPageText(const QString& text) override;
    void StartRecordTimer() override { FDownload.StartLayout(); }

    // The link to the meter opened or closed. While closed the view keeps
    // what it shows, sends nothing and offers only Save and Print.
    void SetConnected(bool on);
    bool Connected() const { return FConnected; }
    // The rows carry the meter's present numbers (false from a Delete until
    // the page is fetched again).
    bool PageCurrent() const { return !FPageStale; }

    TSaveDownload& Download() { return FDownload; }

    // The toolbar, as the user would run it.
    void RefreshClick();
    void DeleteClick();
    void PriorClick() { FDownload.Prior(); }
    void NextClick() { FDownload.Next(); }
    // Downloads every stored reading, one after the other, into one record
    // file; nothing is written unless all of them came.
    void SaveAllClick();
    // The download of Save all while it runs, else null.
    TSaveDownload* AllDownload() const { return FAll.get(); }

    QLineEdit* PageBox() const { return edtPage; }
    QLineEdit* TotalBox() const { return edtTotal; }
    QLineEdit* RecordsBox() const { return edtRecords; }
    QToolButton* DeleteButton() const { return btnDelete; }
    QToolButton* RefreshButton() const { return btnRefresh; }
    QToolButton* SaveAllButton() const { return btnSaveAll; }
    QProgressBar* SaveAllProgress() const { return FAllProgress; }
    QLabel* PageLabel() const { return lblPage; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    int SelectedRow() const;
    void UpdateButtons();
    // Delete is offered for a selected row of a page that shows the
    // meter's present numbering.
    bool CanDelete() const;
    void ShowPage();
    void TakeAllReading(uint16_t Index, const TReading& Reading);
    void FinishSaveAll(bool Complete);

    TSaveDownload FDownload;
    bool FConnected = false;
    // A reading was deleted: the meter has renumbered those after it, and
    // the page's numbers are old until it is fetched again.
    bool FPageStale = false;
    uint32_t FCloseCount = 0;

    // Save all: its own download, the rows it gathers, the file chosen.
    std::unique_ptr<TSaveDownload> FAll;
    std::unique_ptr<TRecordStore> FAllStore;
    std::unique_ptr<TRecordRowBuilder> FAllBuilder;
    QString FAllFile;

    QToolButton* btnSaveAll = nullptr;
    QProgressBar* FAllProgress = nullptr;
    QLabel* lblPage = nullptr;
    QToolButton* btnRefresh = nullptr;
    QToolButton* btnDelete = nullptr;
    QToolButton* btnPrior = nullptr;
    QToolButton* btnNext = nullptr;
    QLineEdit* edtPage = nullptr;
    QLineEdit* edtTotal = nullptr;
    QLineEdit* edtRecords = nullptr;
};
