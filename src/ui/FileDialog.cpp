// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QScreen>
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

private:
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
        m_dialog = new PlacedFileDialog(m_parent, m_title);
        m_dialog->setAcceptMode(m_mode);
        m_dialog->setFileMode(QFileDialog::AnyFile);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setOption(QFileDialog::HideNameFilterDetails);
        m_dialog->setNameFilters(m_nameFilters);
    }
    return *m_dialog;
}

std::optional<QString> FileDialog::choose() {
    const QString folder = m_path.isEmpty()
                               ? (m_startFolder.isEmpty() ? QDir::currentPath() : m_startFolder)
                               : QFileInfo(m_path).absolutePath();
#ifdef Q_OS_WIN
    // Windows' own dialog, unless the application asked for Qt's everywhere.
    const auto choice = QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs)
                            ? chooseInQtDialog(folder)
                            : chooseInWindowsDialog(m_parent, request(folder));
#else
    const auto choice = chooseInQtDialog(folder);
#endif
    if (!choice)
        return std::nullopt;

    QString path = choice->path;
    if (!m_defaultExtension.isEmpty() && !QFileInfo::exists(path) &&
        !QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += QLatin1Char('.') + m_defaultExtension;
    m_filter = m_nameFilters.value(choice->filter, m_filter);
    m_path = path;
    return m_path;
}

FileDialogRequest FileDialog::request(const QString& folder) const {
    QStringList patterns;
    for (const QString& entry : m_nameFilters)
        patterns << entry.section(QLatin1Char('('), -1).chopped(1);
    return {m_title,
            m_mode == QFileDialog::AcceptSave,
            m_descriptions,
            patterns,
            static_cast<int>(std::max<qsizetype>(m_nameFilters.indexOf(m_filter), 0)),
            folder,
            m_path};
}

std::optional<FileDialogChoice> FileDialog::chooseInQtDialog(const QString& folder) {
    QFileDialog& dialog = this->dialog();
    dialog.selectNameFilter(m_filter);
    dialog.setDirectory(folder);
    dialog.selectFile(m_path);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The dialog names the filter by its description; it is selected by the whole entry.
    qsizetype filter = m_descriptions.indexOf(dialog.selectedNameFilter());
    if (filter < 0)
        filter = m_nameFilters.indexOf(dialog.selectedNameFilter());
    return FileDialogChoice{dialog.selectedFiles().constFirst(), static_cast<int>(filter)};
}
