#include "widgets/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QMessageBox>
#include <QMimeDatabase>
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

const QString kEveryFilePattern = QStringLiteral("(*.*)");

// "(*.*)" stands for every file, as a pupil knows it; Qt would hide names without a dot (the
// deployed "Запуск"), so the dialog filters by "*" and keeps showing the text as given.
void setNameFilter(QFileDialog& box, const QString& filter) {
    if (!filter.endsWith(kEveryFilePattern)) {
        box.setNameFilter(filter);
        return;
    }
    box.setNameFilter(filter.chopped(kEveryFilePattern.size()) + QStringLiteral("(*)"));
    if (auto* types = box.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        types->setItemText(0, filter);
}
// Icons and type names from a file's name and kind only. The stock provider reads a file's
// first bytes to tell its type, and a special file that never answers (/proc/kmsg) then holds
// the dialog's file lister, and the IDE with it, for good.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? QFileIconProvider::Folder
                                                    : QFileIconProvider::File);
    }
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QString type(const QFileInfo& info) const override {
        if (info.isDir())
            return QStringLiteral("Папка");
        return m_mimeTypes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension)
            .comment();
    }

private:
    QMimeDatabase m_mimeTypes;
};
} // namespace

std::optional<QStringList> QtDialogs::choose(QWidget* parent, FileDialog& dialog) {
    // Made before the dialog, which still uses it while it ends.
    NameOnlyIconProvider icons;
    QFileDialog box(ownerOf(parent), dialog.title);
    box.setIconProvider(&icons);
    if (!dialog.filter.isEmpty())
        setNameFilter(box, dialog.filter);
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

int QtDialogs::ask(QWidget* parent, const QString& text, const QStringList& buttons, int escape,
                   int preferred) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                    QMessageBox::NoButton, ownerOf(parent));
    QList<QAbstractButton*> made;
    for (const QString& caption : buttons)
        made << box.addButton(caption, QMessageBox::ActionRole);
    if (preferred >= 0 && preferred < made.size())
        box.setDefaultButton(static_cast<QPushButton*>(made[preferred]));
    if (escape >= 0 && escape < made.size())
        box.setEscapeButton(made[escape]);
    box.exec();
    const qsizetype chosen = made.indexOf(box.clickedButton());
    return chosen < 0 ? escape : int(chosen);
}

void QtDialogs::showModal(QDialog* window) {
    window->exec();
}
