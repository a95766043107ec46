#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPair>

class QsciScintilla;

// "@Name" annotations in maroon: the Java lexer has no style of its own for them, so an
// indicator colours the ones on screen after each update of the view.
class AnnotationMarks : public QObject {
    Q_OBJECT
public:
    explicit AnnotationMarks(QsciScintilla& editor);

    // Start and end positions of every "@Name" annotation between two positions whose styles
    // are already set.
    QList<QPair<qsizetype, qsizetype>> ranges(qsizetype from, qsizetype to) const;
    static QColor color();

private:
    void markVisibleLines();

    QsciScintilla& m_editor;
};
