#pragma once

#include <QFileDialog>

#include <optional>
#include <utility>

/// A file dialog that lives as long as its window and remembers, until the program ends, the
/// filter and the path of the last confirmed choice; a cancelled dialog forgets whatever the
/// user changed in it.
class FileDialog : public QFileDialog {
    Q_OBJECT

public:
    using Filter = std::pair<QString, QString>; ///< description, pattern

    FileDialog(QWidget* parent, const QString& title, AcceptMode mode,
               const QList<Filter>& filters);

    /// Shows the dialog, modal, centred horizontally and one third of the way down the screen;
    /// the chosen path, or nothing when the user cancels.
    std::optional<QString> choose();

private:
    void placeOnScreen();

    QString m_filter;
    QString m_path;
};
