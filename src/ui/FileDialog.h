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

    /// An extension appended to a name typed without one, unless a file of that very name exists
    /// (so an existing "README" is opened as it is).
    void setDefaultExtension(const QString& extension) { m_defaultExtension = extension; }

    /// Shows the dialog, modal, centred horizontally and one third of the way down the screen;
    /// the chosen path, or nothing when the user cancels.
    std::optional<QString> choose();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void placeOnScreen();

    QStringList m_descriptions;
    QString m_defaultExtension;
    QString m_filter;
    QString m_path;
};
