#pragma once

#include <QFrame>

class QLabel;

// The bar above the editor that tells of another program's change to the file. "Перезагрузить"
// reads the file again, "Оставить моё" keeps the editor's text. It never takes the keys: the
// pupil types on into the editor, and only a click answers it.
class DiskChangeBar : public QFrame {
    Q_OBJECT
public:
    explicit DiskChangeBar(QWidget* parent = nullptr);

    // Shows the bar for the file named `fileName`.
    void showChange(const QString& fileName);
    QString text() const;

signals:
    void reloadChosen();
    void keepChosen();

private:
    QLabel* m_text;
};
