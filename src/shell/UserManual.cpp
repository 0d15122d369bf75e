/*
 * Tries each folder beside the executable in the header's order and returns the first regular file
 * found, else asks the installed data folders.
 */
#include "UserManual.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString FindUserManual(const QString& ExeDir)
{
    const QDir exe(ExeDir);
    const QString candidates[] = {
        exe.filePath(UserManualFileName),
        exe.filePath(QStringLiteral("../share/zr417a/") + UserManualFileName),
        exe.filePath(QStringLiteral("../share/doc/zr417a/") + UserManualFileName),
    };
    for (const QString& c : candidates) {
        // cleanPath folds the "..", so "/opt/a/bin/../share/zr417a/…" comes back as
        // "/opt/a/share/zr417a/…"; isFile skips a folder of that name.
        const QFileInfo file(QDir::cleanPath(exe.absoluteFilePath(c)));
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
        QStringLiteral("zr417a/") + UserManualFileName);
}
