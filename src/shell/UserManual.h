#pragma once
// Where the user manual is: beside the executable (the build tree, or a
// program unpacked into one folder), else in the installed data folders.
#include <QString>

inline constexpr const char* UserManualFileName = "User Manual.pdf";

// The first existing manual for an executable in ExeDir: ExeDir itself,
// then ExeDir/../share/zr417a and ExeDir/../share/doc/zr417a, then the
// zr417a folder of each XDG data directory. Empty when there is none.
QString FindUserManual(const QString& ExeDir);
