#pragma once
// The settings file: the four options of the live record log, kept in the
// "Record" section of Config.ini.
#include "log/RecordLimits.h"
#include "log/RecordTrigger.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

// The ranges the options dialog allows; values read from the file are
// clamped to them.
constexpr int MaxRecordPoints = 100000;
constexpr int MaxRate = 3600; // seconds

// What the settings file keeps for the record log; the main window applies
// it to the log (Rate through the log's property, so its timer follows).
struct TRecordOptions {
    bool Record_IsInfinite = true; // no point limit
    int Record_Points = 5000; // point limit when not infinite
    int Rate = 0; // seconds between logged readings; 0 logs every reading
    bool IsSkipRepeat = false; // skip readings repeating the previous value
    // Logging starts when the reading meets Start and stops at the row that
    // meets Stop ("StartWhen"/"StartAt", "StopWhen"/"StopAt": "Above" or
    // "Below" and a number with "."; written only once either is set).
    TLogCondition Start {};
    TLogCondition Stop {};
    bool operator==(const TRecordOptions&) const = default;
};

// What the settings file keeps about the link to the meter, in its
// "Connection" section.
struct TConnectionOptions {
    bool AutoReconnect = false; // open a pulled cable again when it comes back
    bool operator==(const TConnectionOptions&) const = default;
};

// An installed program: its folder is <prefix>/bin beside <prefix>/share
// (/usr/bin, /usr/local/bin, ~/.local/bin), shared by every user.
bool InstalledIn(const QString& ExeDir);
// Where Config.ini lives: beside the executable (ExeDir) in a build or an
// unpacked tree, when the file is already there or that folder can be
// written; else in UserConfigDir. An installed program's folder is shared
// by every user (and read-only but for root): options kept there would be
// lost, or one user's run as root would hand every user its file.
QString ChooseSettingsPath(const QString& ExeDir, const QString& UserConfigDir);
// ChooseSettingsPath for this program: the executable's folder and the
// user's configuration folder.
QString DefaultSettingsPath();

// Reads the record log's keys; whatever is missing or not an integer reads as the
// default, numbers outside the dialog's ranges are clamped into them. A
// missing file is not created.
TRecordOptions LoadSettings(const QString& Path);
// The same from the file's text.
TRecordOptions ParseSettings(const QByteArray& Text);
// The file's text with the four keys set, every other line as it was.
QByteArray UpdateSettings(const QByteArray& Text, const TRecordOptions& Options);
// Writes the four keys in their fixed order, leaving every other line of the
// file as it was; creates the file (and its folder) on the first save.
// Returns false when the file could not be written; the old file is then
// as it was and error gets the reason.
[[nodiscard]] bool SaveSettings(const QString& Path, const TRecordOptions& Options, QString* error = nullptr);

// The same for the "Connection" section ("AutoReconnect", "1" or "0").
TConnectionOptions LoadConnectionOptions(const QString& Path);
[[nodiscard]] bool SaveConnectionOptions(const QString& Path, const TConnectionOptions& Options,
    QString* error = nullptr);

// One key of another section: its first value in the text, and the text
// with keys of a section set (added when missing), every other line as it was.
std::optional<QByteArray> SettingsValue(const QByteArray& Text, const QByteArray& Section, const QByteArray& Key);
QByteArray UpdateSettingsKeys(
    const QByteArray& Text, const QByteArray& Section, const QList<QPair<QByteArray, QByteArray>>& Values);

// What the settings file keeps about the charts, in its "Chart" section:
// whether each chart fits its value axis to the data ("LiveFitY" for the
// live chart, "RecordingFitY" for the recording view; "1" or "0").
struct TChartOptions {
    bool LiveFitY = false;
    bool RecordingFitY = false;
    bool operator==(const TChartOptions&) const = default;
};
TChartOptions LoadChartOptions(const QString& Path);
[[nodiscard]] bool SaveChartOptions(const QString& Path, const TChartOptions& Options, QString* error = nullptr);

// The limits of the main reading and what happens beyond them, in the
// "Limits" section: per quantity "<Key>High" and "<Key>Low" ("VHigh=0.5",
// a number with "." or empty for none), "Beep" and "Notify" ("1" or "0").
struct TLimitOptions {
    TLimitSet Limits;
    bool Beep = false;
    bool Notify = true; // a desktop notification when a reading goes beyond a limit
    bool operator==(const TLimitOptions&) const = default;
};
TLimitOptions LoadLimitOptions(const QString& Path);
[[nodiscard]] bool SaveLimitOptions(const QString& Path, const TLimitOptions& Options, QString* error = nullptr);

// The file's text for other sections' readers: empty when there is no file,
// nothing when it cannot be taken as a settings file.
std::optional<QByteArray> ReadSettingsText(const QString& Path);
// Rewrites the file with Update applied to its text, as the options are saved.
[[nodiscard]] bool UpdateSettingsText(
    const QString& Path, const std::function<QByteArray(const QByteArray&)>& Update, QString* error = nullptr);
