#pragma once

#include <QString>
#include <QStringList>

// The titles a filter text lets through, in their given order: those that contain the text
// exactly as typed (letter case counts). An empty text lets every title through.
QStringList filterTitles(const QStringList& titles, const QString& filter);
