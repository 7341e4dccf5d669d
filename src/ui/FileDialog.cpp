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
    for (const auto& [description, pattern] : filters)
        nameFilters << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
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
    placeOnScreen();
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return std::nullopt;
    m_filter = selectedNameFilter();
    m_path = selectedFiles().constFirst();
    return m_path;
}

void FileDialog::placeOnScreen() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const QRect area = screen->geometry();
    const QSize size = frameGeometry().size();
    move(area.x() + (area.width() - size.width()) / 2,
         area.y() + (area.height() - size.height()) / 3);
}
