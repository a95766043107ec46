#pragma once

#include "compile/diagnostic.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// The problems of the last check as a table the pupil can open: what is wrong in Russian first,
// then where (the line, with the file when it is another one), then the compiler's own text.
class ProblemList : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { TextColumn, PlaceColumn, CompilerTextColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row by the problems of a check, in their order.
    void setDiagnostics(const QList<Diagnostic>& diagnostics);
    const Diagnostic& diagnostic(int row) const { return m_diagnostics[row]; }
    // The number of the row's mark among those drawn in the editor (in the same order), or -1
    // for a problem of another file or one without a place.
    int markIndex(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<Diagnostic> m_diagnostics;
};

// Whether a problem is marked in the checked text itself.
bool isMarkedInText(const Diagnostic& diagnostic);

// The place column's text: "3", or "Helper.java, 3" for another file; empty when unknown.
QString problemPlace(const Diagnostic& diagnostic);

// The compiler's own text on one line (its lines joined), with simple type names.
QString compilerTextLine(const Diagnostic& diagnostic);
