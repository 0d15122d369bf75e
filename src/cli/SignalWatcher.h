#pragma once
// SIGINT and SIGTERM as a Qt signal: the handler only writes the signal's
// number to a pipe, the event loop reads it, so a command can stop the
// meter's stream and close its files before the program ends.
#include <QObject>
#include <QSocketNotifier>

#include <memory>

class TSignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit TSignalWatcher(QObject* parent = nullptr);
    // Puts the previous handlers back.
    ~TSignalWatcher() override;

signals:
    void Signalled(int Signal);

private:
    std::unique_ptr<QSocketNotifier> FNotifier;
};
