#include "widgets/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

std::optional<QString> Dialogs::chooseOne(QWidget* parent, FileDialog& dialog) {
    auto chosen = choose(parent, dialog);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chosen->front();
}

namespace {
// Without a parent of their own, dialogs belong to the window the pupil works in.
QWidget* ownerOf(QWidget* parent) {
    return parent ? parent : QApplication::activeWindow();
}
} // namespace

std::optional<QStringList> QtDialogs::choose(QWidget* parent, FileDialog& dialog) {
    QFileDialog box(ownerOf(parent), dialog.title);
    if (!dialog.filter.isEmpty())
        box.setNameFilter(dialog.filter);
    if (!dialog.defaultSuffix.isEmpty())
        box.setDefaultSuffix(dialog.defaultSuffix);
    if (!dialog.initialDir.isEmpty())
        box.setDirectory(dialog.initialDir);
    switch (dialog.kind) {
    case FileDialog::Open:
        box.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialog::OpenMany:
        box.setFileMode(QFileDialog::ExistingFiles);
        break;
    case FileDialog::Save:
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
        box.setOption(QFileDialog::DontConfirmOverwrite);
        break;
    case FileDialog::Folder:
        box.setFileMode(QFileDialog::Directory);
        box.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!dialog.fileName.isEmpty()) {
        if (dialog.kind == FileDialog::Folder)
            box.setDirectory(dialog.fileName);
        else
            box.selectFile(dialog.fileName);
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    const QStringList files = box.selectedFiles();
    dialog.fileName = files.front();
    return files;
}

void QtDialogs::message(QWidget* parent, const QString& text, MessageKind kind) {
    const QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                                   : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok, ownerOf(parent));
    box.exec();
}

int QtDialogs::ask(QWidget* parent, const QString& text, const QStringList& buttons, int escape) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                    QMessageBox::NoButton, ownerOf(parent));
    QList<QAbstractButton*> made;
    for (const QString& caption : buttons)
        made << box.addButton(caption, QMessageBox::ActionRole);
    if (!made.isEmpty())
        box.setDefaultButton(static_cast<QPushButton*>(made.front()));
    if (escape >= 0 && escape < made.size())
        box.setEscapeButton(made[escape]);
    box.exec();
    const qsizetype chosen = made.indexOf(box.clickedButton());
    return chosen < 0 ? escape : int(chosen);
}

void QtDialogs::showModal(QDialog* window) {
    window->exec();
}
