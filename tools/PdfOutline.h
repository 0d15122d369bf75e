// Bookmarks (a PDF's document outline) for a PDF that Qt's writer made:
// Qt writes none, so they are added afterwards as an incremental update,
// which leaves every byte of the original file as it was.
#pragma once

#include <QString>

#include <vector>

struct TPdfBookmark {
    QString Title;
    int Level = 1; // 1 for a chapter, 2 for a section of the chapter before it
    int Page = 0; // counted from 0
    double Y = 0; // in the page's own units (points), from the bottom
};

// Appends the outline to the PDF at Path and makes viewers show it when the
// file opens. False with the reason in Error when the file is not one this
// understands (it expects a classic cross-reference table) or cannot be written.
bool AddPdfOutline(const QString& path, const std::vector<TPdfBookmark>& marks, QString* error);
