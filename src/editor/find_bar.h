#pragma once

#include "editor/find_replace.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class JavaEditor;

// The slim bar under the editor for find, replace and go to line. Escape closes it and gives
// the editor the keys again.
class FindBar : public QWidget {
    Q_OBJECT
public:
    explicit FindBar(JavaEditor& editor, QWidget* parent = nullptr);

    // Opens the bar with the find field (and the replace row); a selection on one line becomes
    // the text to find.
    void showFind();
    void showReplace();
    void showGoToLine();

    // Next or previous match of the find field's text; opens the bar when it is empty.
    void findNext();
    void findPrevious();
    void replaceOne();
    void replaceAll();
    void goToLine();

    SearchOptions options() const;
    // What the bar last reported ("Не найдено", "Заменено: 3"), empty when all went well.
    QString status() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(bool replaceRow, bool lineRow);
    void findOnce(bool forward);
    void takeSelection();
    void report(const QString& text);

    JavaEditor& m_editor;
    QWidget* m_findRow;
    QWidget* m_replaceRow;
    QWidget* m_lineRow;
    QLineEdit* m_findField;
    QLineEdit* m_replaceField;
    QLineEdit* m_lineField;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QCheckBox* m_wrap;
    QLabel* m_status;
};
