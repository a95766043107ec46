#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class JavaEditor;
class QLineEdit;
class QListWidget;

// "Шаблоны проектов": the catalogue of example programs with a filter, a read-only preview,
// and commands to append an example to the pupil's editor or copy part of it.
class TemplatesWindow : public QDialog {
    Q_OBJECT
public:
    explicit TemplatesWindow(JavaEditor& target, QWidget* parent = nullptr);

    // Shows the titles the filter text lets through.
    void applyFilter();
    // Shows the selected example in the preview.
    void previewSelected();
    // "Использовать": appends the preview to the pupil's editor as one undoable step and closes
    // the window, once `mayChangeText` (asked first, when set) agrees.
    void useExample();
    void setTextChangeCheck(std::function<bool()> mayChangeText) {
        m_mayChangeText = std::move(mayChangeText);
    }
    // "Копировать": copies the preview's selection.
    void copySelection();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTitles(const QStringList& titles);
    // Clears the preview and appends `lines` in order.
    void showInPreview(const QStringList& lines);

    JavaEditor& m_target;
    QLineEdit* m_filterField;
    QListWidget* m_exampleList;
    JavaEditor* m_preview;
    // The example the preview shows, line by line, as "Использовать" appends it.
    QStringList m_shownLines;
    const QStringList m_titles;
    // Refilling the list changes its selection; that is not a click of the user.
    bool m_filling = false;
    std::function<bool()> m_mayChangeText;
};
