#pragma once

#include <QAbstractItemView>
#include <QStyledItemDelegate>

// Item views lay out an entry's whole text at every paint, so one entry of megabytes (a line of
// a damaged list file) would block its window for minutes. Such an entry is drawn by its start
// only; the item itself keeps its whole text.
class ShortEntriesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr qsizetype kDrawnCharacters = 4096;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->text.size() > kDrawnCharacters)
            option->text.truncate(kDrawnCharacters);
    }
};

inline void drawEntriesShort(QAbstractItemView* view) {
    view->setItemDelegate(new ShortEntriesDelegate(view));
}
