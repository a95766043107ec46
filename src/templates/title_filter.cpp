/*
 * Keeps the titles that contain a filter text, case-sensitively, in their given order.
 */
#include "templates/title_filter.h"

QStringList filterTitles(const QStringList& titles, const QString& filter) {
    if (filter.isEmpty())
        return titles;
    QStringList passed;
    for (const QString& title : titles) {
        if (title.contains(filter, Qt::CaseSensitive))
            passed << title;
    }
    return passed;
}
