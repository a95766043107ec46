/*
 * A bar in the tooltip colours, hidden until showChange puts the file's name in its label. It
 * offers two buttons that hide it and emit reloadChosen or keepChosen. Hiding comes before the
 * signal, so a handler that shows the bar again leaves it shown.
 */
#include "editor/disk_change_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// A button a click answers and no key reaches: the keys stay with the editor.
QPushButton* clickOnlyButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}
} // namespace

DiskChangeBar::DiskChangeBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("diskChangeBar"));
    setFrameShape(QFrame::StyledPanel);
    // Without auto-fill the frame would not paint the Window colour set below.
    setAutoFillBackground(true);
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, palette().color(QPalette::ToolTipBase));
    yellow.setColor(QPalette::WindowText, palette().color(QPalette::ToolTipText));
    setPalette(yellow);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(6);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("diskChangeText"));
    // Stretch 1 gives the label the spare width and keeps the buttons at the right.
    row->addWidget(m_text, 1);
    QPushButton* reload = clickOnlyButton(QStringLiteral("Перезагрузить"), "reloadButton", this);
    QPushButton* keep = clickOnlyButton(QStringLiteral("Оставить моё"), "keepMineButton", this);
    row->addWidget(reload);
    row->addWidget(keep);
    connect(reload, &QPushButton::clicked, this, [this] {
        hide();
        emit reloadChosen();
    });
    connect(keep, &QPushButton::clicked, this, [this] {
        hide();
        emit keepChosen();
    });
    // Starts hidden; only showChange shows it.
    hide();
}

void DiskChangeBar::showChange(const QString& fileName) {
    m_text->setText(
        QStringLiteral("Файл «%1» изменён другой программой. Перезагрузить его?").arg(fileName));
    // A call while the bar is shown only replaces its text.
    show();
}

QString DiskChangeBar::text() const {
    return m_text->text();
}
