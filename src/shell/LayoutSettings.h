#pragma once
// The arrangement of the views in the [Layout] section of the settings
// file, beside the record options.
#include "dock/DockLayout.h"

#include <QString>

#include <optional>

// The stored layout, or nothing when there is none or it is damaged.
std::optional<TDockLayout> LoadLayout(const QString& Path, int ViewCount);
// Replaces the [Layout] section, leaving every other line as it was.
[[nodiscard]] bool SaveLayout(const QString& Path, const TDockLayout& Layout, QString* error = nullptr);
