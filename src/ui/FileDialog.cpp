// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDialog.h"

#ifdef Q_OS_WIN
#include "WindowsFileDialog.h"
#endif

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

#include <algorithm>

namespace {

class PlacedFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    // Here rather than before exec(): only now has the dialog taken its final size.
    void showEvent(QShowEvent* event) override {
        QFileDialog::showEvent(event);
        letFolderNamesBeAccepted();
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
        const QRect area = screen->geometry();
        const QMargins frame = frameMargins();
        const QSize size = this->size().grownBy(frame);
        // Placed by its client area, which the window manager leaves where it is asked to put
        // it, whether or not it has framed the window yet.
        setGeometry(QRect(QPoint(area.x() + (area.width() - size.width()) / 2 + frame.left(),
                                 area.y() + (area.height() - size.height()) / 3 + frame.top()),
                          this->size()));
    }

    // A completion list still open when the dialog closes (Enter pressed in the name box while
    // the list shows) would stay the application's popup and swallow the next key typed in the
    // window.
    void done(int result) override {
        for (QCompleter* completer : findChildren<QCompleter*>()) {
            if (completer->popup()->isVisible())
                completer->popup()->hide();
        }
        QFileDialog::done(result);
    }

    // A name naming a folder, the one shown included, goes to that folder and leaves the name
    // box empty for the file's name; Qt's dialog would stay as it was.
    void accept() override {
        if (QLineEdit* name = nameEdit(); name && namesFolder(name->text())) {
            setDirectory(directory().absoluteFilePath(name->text()));
            name->clear();
            return;
        }
        QFileDialog::accept();
    }

private:
    QLineEdit* nameEdit() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    bool namesFolder(const QString& name) const {
        return !name.isEmpty() && QFileInfo(directory().absoluteFilePath(name)).isDir();
    }

    /// Qt's dialog greys its Apri button when the name box holds the path of the folder it
    /// already shows, so Enter does nothing either; any folder can be gone to.
    void letFolderNamesBeAccepted() {
        QLineEdit* name = nameEdit();
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (!name || !buttons || m_watchingName)
            return;
        m_watchingName = true;
        // Connected after the dialog's own connection, so this runs after it has set the button.
        connect(name, &QLineEdit::textChanged, this, [this, buttons](const QString& text) {
            QPushButton* accept = buttons->button(
                acceptMode() == AcceptOpen ? QDialogButtonBox::Open : QDialogButtonBox::Save);
            if (accept && namesFolder(text))
                accept->setEnabled(true);
        });
    }

    bool m_watchingName = false;

    // The window frame is known only once the window manager has framed the dialog, which it
    // has not the first time it opens; until then the frame of the window it belongs to stands
    // in, so the dialog lands in the same place every time.
    QMargins frameMargins() const {
        if (const QWindow* own = windowHandle(); own && !own->frameMargins().isNull())
            return own->frameMargins();
        if (parentWidget()) {
            if (const QWindow* owner = parentWidget()->window()->windowHandle())
                return owner->frameMargins();
        }
        return {};
    }
};

/// `folder` when it exists, else the nearest of its parents that does.
QString nearestExistingFolder(const QString& folder) {
    QFileInfo info(folder);
    while (!info.isDir()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            break;
        info.setFile(parent);
    }
    return info.absoluteFilePath();
}

/// Where a dialog starts when no file is in use: the working folder, as a program started from
/// a shell is expected to; on Windows the user's Documents, as Windows programs do, whatever
/// folder the shortcut that started the program names.
QString folderWithoutAFile() {
#ifdef Q_OS_WIN
    if (const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        !documents.isEmpty())
        return documents;
#endif
    return QDir::currentPath();
}

} // namespace

FileDialog::FileDialog(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode,
                       const QList<Filter>& filters)
    : m_parent(parent)
    , m_title(title)
    , m_mode(mode) {
    // Each entry is written "description (pattern)" and shown as its description alone, so a
    // description such as "Tutti i files (*.*)" can stand over the pattern "*", which also
    // matches names without a dot.
    for (const auto& [description, pattern] : filters) {
        m_descriptions << description;
        m_nameFilters << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    m_filter = m_nameFilters.value(0);
}

QFileDialog& FileDialog::dialog() {
    if (!m_dialog) {
        // Qt's own dialog whatever the platform theme: on a GTK desktop Qt would show GTK's
        // file chooser, placed and worded as GTK has it, which records every file opened or
        // saved in the desktop's list of recent files. Qt asks the theme for its dialog while
        // it builds one, before any option of the dialog can be set (GTK's chooser, made then
        // and thrown away, would already set up that list): only the application's attribute
        // reaches that far, so it is set for that moment.
        const bool nativeDialogsOff = QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        m_dialog = new PlacedFileDialog(m_parent, m_title);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, nativeDialogsOff);
        m_dialog->setOption(QFileDialog::DontUseNativeDialog);
        m_dialog->setAcceptMode(m_mode);
        m_dialog->setFileMode(QFileDialog::AnyFile);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setOption(QFileDialog::HideNameFilterDetails);
        m_dialog->setNameFilters(m_nameFilters);
    }
    return *m_dialog;
}

std::optional<QString> FileDialog::choose() {
    const QString offered = offeredPath();
    const QString folder = offered.isEmpty()
                               ? (m_startFolder.isEmpty() ? folderWithoutAFile() : m_startFolder)
                               : QFileInfo(offered).absolutePath();
#ifdef Q_OS_WIN
    // Windows' own dialog, unless the application asked for Qt's everywhere.
    const auto choice = QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs)
                            ? chooseInQtDialog(folder)
                            : chooseInWindowsDialog(m_parent, request(folder));
#else
    const auto choice = chooseInQtDialog(folder);
#endif
    if (!choice) {
        m_pending.reset();
        return std::nullopt;
    }

    QString path = choice->path;
    if (!m_defaultExtension.isEmpty() && !QFileInfo::exists(path) &&
        !QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += QLatin1Char('.') + m_defaultExtension;
    m_pending.emplace(path, m_nameFilters.value(choice->filter, offeredFilter()));
    return path;
}

void FileDialog::keepChoice() {
    if (!m_pending)
        return;
    m_path = m_pending->first;
    m_filter = m_pending->second;
    m_pending.reset();
}

FileDialogRequest FileDialog::request(const QString& folder) const {
    QStringList patterns;
    for (const QString& entry : m_nameFilters)
        patterns << entry.section(QLatin1Char('('), -1).chopped(1);
    return {m_title,
            m_mode == QFileDialog::AcceptSave,
            m_descriptions,
            patterns,
            static_cast<int>(std::max<qsizetype>(m_nameFilters.indexOf(offeredFilter()), 0)),
            folder,
            offeredPath()};
}

std::optional<FileDialogChoice> FileDialog::chooseInQtDialog(const QString& folder) {
    QFileDialog& dialog = this->dialog();
    const QString offered = offeredPath();
    dialog.selectNameFilter(offeredFilter());
    // The folder of the path confirmed last may have gone, or never existed when a save there
    // failed. The dialog then shows the nearest folder that exists, and the path is given
    // relative to it: Qt's dialog drops the leading "/" of a path outside the folder it shows.
    const QString shown = nearestExistingFolder(folder);
    dialog.setDirectory(shown);
    dialog.selectFile(offered.isEmpty() || QFileInfo(shown) == QFileInfo(folder)
                          ? offered
                          : QDir(shown).relativeFilePath(offered));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The dialog names the filter by its description; it is selected by the whole entry.
    qsizetype filter = m_descriptions.indexOf(dialog.selectedNameFilter());
    if (filter < 0)
        filter = m_nameFilters.indexOf(dialog.selectedNameFilter());
    return FileDialogChoice{dialog.selectedFiles().constFirst(), static_cast<int>(filter)};
}
