#pragma once
// What the setting panel needs of the saved-readings view and of the
// recording view when the meter reports how many of each it holds. The views
// implement these; the main window hands them to the panel.
#include <QString>

#include <cstdint>

class TSaveViewLink {
public:
    virtual ~TSaveViewLink() = default;
    virtual bool IsViewVisible() const = 0;
    virtual void ShowView() = 0;
    virtual void HideView() = 0;
    // How often the user has closed the view: a count asked for before
    // the last close does not open it again.
    virtual uint32_t CloseCount() const = 0;
    // Number of readings stored on the meter ("Total").
    virtual void SetSaveCount(uint16_t count) = 0;
    // Default number of readings per page.
    virtual int PagePoints() const = 0;
    // Writes the "Records per page" box.
    virtual void SetRecordsPerPageText(const QString& text) = 0;
    // Starts the page layout timer, which starts the download.
    virtual void StartRecordTimer() = 0;
};

class TTrendViewLink {
public:
    virtual ~TTrendViewLink() = default;
    virtual bool IsViewVisible() const = 0;
    virtual void ShowView() = 0;
    virtual void HideView() = 0;
    virtual uint32_t CloseCount() const = 0;
    // Number of recordings on the meter.
    virtual void SetCount(uint16_t count) = 0;
    virtual void SetSampleReadIndex(uint32_t index) = 0;
    virtual uint16_t CurrIndex() const = 0;
    // Selects a recording; the view asks the meter for its description.
    virtual void SetCurrIndex(uint16_t index) = 0;
};
