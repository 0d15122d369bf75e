/*
 * Maps the [Layout] section of the settings file to a TDockLayout and back. A file whose text
 * cannot be read gives no layout, and saving replaces only that section through
 * UpdateSettingsText.
 */
#include "shell/LayoutSettings.h"

#include "shell/Settings.h"

namespace {
const QByteArray kSection = "Layout";
}

std::optional<TDockLayout> LoadLayout(const QString& Path, int ViewCount)
{
    const std::optional<QByteArray> text = ReadSettingsText(Path);
    if (!text)
        return std::nullopt;
    return ReadLayout(ReadIniSection(*text, kSection), ViewCount);
}

bool SaveLayout(const QString& Path, const TDockLayout& Layout, QString* error)
{
    const TIniKeys keys = WriteLayout(Layout);
    return UpdateSettingsText(Path, [&](const QByteArray& t) { return ReplaceIniSection(t, kSection, keys); }, error);
}
