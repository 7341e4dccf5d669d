#include "FileDialog.h"

#include <QScreen>

FileDialog::FileDialog(QWidget* parent, const QString& title, AcceptMode mode,
                       const QList<Filter>& filters)
    : QFileDialog(parent, title) {
    setAcceptMode(mode);
    setFileMode(QFileDialog::AnyFile);
    setWindowModality(Qt::ApplicationModal);

    // Each entry is written "description (pattern)" and shown as its description alone, so a
    // description such as "Tutti i files (*.*)" can stand over the pattern "*", which also
    // matches names without a dot.
    setOption(QFileDialog::HideNameFilterDetails);
    QStringList nameFilters;
    for (const auto& [description, pattern] : filters) {
        m_descriptions << description;
        nameFilters << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    setNameFilters(nameFilters);
    m_filter = nameFilters.value(0);
}

std::optional<QString> FileDialog::choose() {
    selectNameFilter(m_filter);
    if (m_path.isEmpty()) {
        selectFile(QString());
    } else {
        setDirectory(QFileInfo(m_path).absolutePath());
        selectFile(m_path);
    }
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return std::nullopt;
    QString path = selectedFiles().constFirst();
    if (!m_defaultExtension.isEmpty() && !QFileInfo::exists(path) &&
        !QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += QLatin1Char('.') + m_defaultExtension;
    // The dialog names the filter by its description; it is selected by the whole entry.
    const int filter = m_descriptions.indexOf(selectedNameFilter());
    m_filter = filter >= 0 ? nameFilters().at(filter) : selectedNameFilter();
    m_path = path;
    return m_path;
}

void FileDialog::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    // Here rather than before exec(): only now has the dialog taken its final size.
    placeOnScreen();
}

void FileDialog::placeOnScreen() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const QRect area = screen->geometry();
    const QSize size = frameGeometry().size();
    move(area.x() + (area.width() - size.width()) / 2,
         area.y() + (area.height() - size.height()) / 3);
}
