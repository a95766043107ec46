/*
 * Presents a list of Diagnostic records as a flat table model of three columns: the message, its
 * place as file and line, and the compiler's own text on one line. setDiagnostics replaces the
 * whole list inside a model reset, so attached views drop their rows and read them again.
 * markIndex maps a table row to its position among the diagnostics marked in the open text, those
 * with no file and a known start offset.
 */
#include "compile/problem_list.h"

#include "core/tip_text.h"

bool isMarkedInText(const Diagnostic& d) {
    // A diagnostic that names a file belongs to another file, so only file-less ones with a start
    // offset can be marked in the open text.
    return d.file.isEmpty() && d.range.from >= 0;
}

QString problemPlace(const Diagnostic& d) {
    if (d.range.line <= 0)
        return d.file;
    const QString line = QString::number(d.range.line);
    return d.file.isEmpty() ? line : d.file + QStringLiteral(", ") + line;
}

QString compilerTextLine(const Diagnostic& d) {
    // Copies `original` first, since d is const; simplified then folds runs of blanks into one.
    return QString(d.original).replace(u'\n', u' ').simplified();
}

void ProblemList::setDiagnostics(const QList<Diagnostic>& diagnostics) {
    beginResetModel();
    m_diagnostics = diagnostics;
    endResetModel();
}

int ProblemList::markIndex(int row) const {
    // Counts the marked rows above it: with rows marked, unmarked, marked, row 2 gives 1; an
    // unmarked or out-of-range row gives -1.
    if (row < 0 || row >= m_diagnostics.size() || !isMarkedInText(m_diagnostics[row]))
        return -1;
    int index = 0;
    for (int i = 0; i < row; ++i)
        if (isMarkedInText(m_diagnostics[i]))
            ++index;
    return index;
}

int ProblemList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_diagnostics.size());
}

int ProblemList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProblemList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_diagnostics.size())
        return {};
    const Diagnostic& d = m_diagnostics[index.row()];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case TextColumn:
            return d.text;
        case PlaceColumn:
            return problemPlace(d);
        case CompilerTextColumn:
            return compilerTextLine(d);
        default:
            return {};
        }
    }
    // A long text is read whole where the mouse rests; javac's keeps its own lines.
    if (role == Qt::ToolTipRole) {
        // The tooltip joins the placed message with javac's text, which keeps its own line breaks,
        // unlike the one-line column.
        QString tip = placedText(d);
        if (!d.original.isEmpty())
            tip += QStringLiteral("\n\nТекст компилятора:\n") + d.original;
        return wrappingTipText(tip);
    }
    return {};
}

QVariant ProblemList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TextColumn:
        return QStringLiteral("Описание");
    case PlaceColumn:
        return QStringLiteral("Строка");
    case CompilerTextColumn:
        return QStringLiteral("Текст компилятора");
    default:
        return {};
    }
}
