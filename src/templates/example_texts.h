#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One program of the project templates catalogue: its title in the list and its lines.
struct ExampleText {
    QString title;
    QStringList lines;
};

// The whole catalogue in its fixed order; built once on first use.
const QList<ExampleText>& exampleTexts();

// The titles of the catalogue in order.
QStringList exampleTitles();

// The lines of the example whose title is exactly `title`; empty when no title is equal.
QStringList exampleLines(const QString& title);
