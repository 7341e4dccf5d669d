// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include "Error.h"
#include "ErrorBox.h"
#include "FileDialog.h"
#include "HelpEngine.h"
#include "Hints.h"
#include "LightPalette.h"
#include "LocalFileNames.h"
#include "Paths.h"
#include "Runs.h"
#include "SingleBorder.h"
#include "ui_MainWindow.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>

namespace {

/// The main window is a window to a screen reader too (a plain widget would be a filler), so its
/// caption is read when it comes to the front.
QAccessibleInterface* accessibleMainWindow(const QString& className, QObject* object) {
    if (className == QLatin1String("MainWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

/// The one local file a drag carries, or an empty string.
QString droppedFile(const QMimeData* data) {
    if (!data || data->urls().size() != 1)
        return {};
    return localFileOfUrl(data->urls().constFirst());
}

} // namespace

MainWindow::MainWindow(HelpEngine& help, QWidget* parent)
    : QWidget(parent, singleBorder(Qt::Window))
    , m_ui(std::make_unique<Ui::MainWindow>())
    , m_help(help)
    , m_hints(new Hints(this))
    , m_openDialog(this, QStringLiteral("APRI FILE PER CODIFICA"), QFileDialog::AcceptOpen,
                   {{QStringLiteral("File di Testo (*.Txt)"), QStringLiteral("*.txt")},
                    {QStringLiteral("File rtf (*.rtf)"), QStringLiteral("*.rtf")},
                    {QStringLiteral("File Codificati (*.Cod)"), QStringLiteral("*.cod")},
                    {QStringLiteral("File Decodificati (*.Dec)"), QStringLiteral("*.dec")},
                    {QStringLiteral("Tutti i files (*.*)"), QStringLiteral("*")}})
    // The platform's own question before a file is replaced stays on: without it, saving over
    // the source file would throw away every line after the eleventh.
    , m_saveDialog(this, QStringLiteral("SALVA FILE CODIFICATO - DECODIFICATO"),
                   QFileDialog::AcceptSave,
                   {{QStringLiteral("File Codificato (*.cod)"), QStringLiteral("*.cod")},
                    {QStringLiteral("File Decodificato (*.dec)"), QStringLiteral("*.dec")},
                    {QStringLiteral("Tutti i files (*.*)"), QStringLiteral("*")}}) {
    Q_INIT_RESOURCE(glyphs);
    static const bool accessibleWindowInstalled = [] {
        QAccessible::installFactory(accessibleMainWindow);
        return true;
    }();
    Q_UNUSED(accessibleWindowInstalled);
    m_ui->setupUi(this);
    setFixedSize(size());
    move(215, 105);
    // The colours of the form are fixed (navy and maroon texts, a silver label, a white gauge),
    // so its background is too: it reads the same under a dark desktop theme. Under Windows'
    // high contrast it takes the system's colours instead.
    useFixedColours(*this, systemHighContrast());
    showFileName(QString());
    m_ui->EChiave->setFocus();

    // What a screen reader says: the key box is named by its label, the gauge has a name.
    m_ui->Label1->setBuddy(m_ui->EChiave);
    m_ui->EChiave->setAccessibleName(QStringLiteral("Chiave"));
    m_ui->Barra->setAccessibleName(QStringLiteral("Avanzamento"));

    for (QWidget* withHint :
         QList<QWidget*>{m_ui->BtnApri, m_ui->BtnCodifica, m_ui->BtnDecodifica, m_ui->BtnInfo,
                         m_ui->BtnHelp, m_ui->BtnEsci, m_ui->Panel2})
        m_hints->watch(withHint);

    m_openDialog.setDefaultExtension(QStringLiteral("txt"));

    const auto onClick = [this](QAbstractButton* button, void (MainWindow::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    onClick(m_ui->BtnApri, &MainWindow::openFile);
    onClick(m_ui->BtnCodifica, &MainWindow::encode);
    onClick(m_ui->BtnDecodifica, &MainWindow::decode);
    onClick(m_ui->BtnInfo, &MainWindow::showAbout);
    onClick(m_ui->BtnHelp, &MainWindow::showHelp);
    onClick(m_ui->BtnEsci, &MainWindow::quit);
}

MainWindow::~MainWindow() = default;

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !m_started)
        guarded([this] { start(); });
    return QWidget::event(event);
}

void MainWindow::start() {
    m_started = true;
    setCommandsEnabled(false);
}

void MainWindow::loadFile(const QString& path) {
    // A file dropped before the window was ever activated must not be undone by that activation.
    if (!m_started)
        start();
    // Only a regular file is read: a FIFO or a device could keep the window waiting for ever.
    const std::filesystem::path file = toFileSystemPath(path);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status))
        throw vestrano::Error::cannotOpenFile(vestrano::displayPath(file));
    m_source.load(file);
    m_sourceFile = file;
    m_output.clear();
    showFileName(path);
    m_saveDialog.setStartFolder(QFileInfo(path).absolutePath());
    setCommandsEnabled(true);
}

void MainWindow::openNamedFile(const QString& path) {
    // The error names the full path, as it does for a file chosen in the dialog.
    const QString absolute = absoluteFileName(path);
    m_openDialog.remember(absolute);
    guarded([this, &absolute] { loadFile(absolute); });
}

void MainWindow::showFileName(const QString& path) {
    QLabel* label = m_ui->lfile;
    QString hint = QStringLiteral("File attualmente in uso");
    QString caption = QStringLiteral("No file");
    if (!path.isEmpty()) {
        const QString prefix = QStringLiteral("File : ");
        // Control characters and bytes that are not UTF-8 shown visibly, on one line.
        const QString name = visibleFileName(QFileInfo(path).fileName());
        // A name too long for the panel loses its middle, so its start and its extension stay.
        const int room = m_ui->Panel2->width() - 2 * label->x();
        const QFontMetrics metrics = label->fontMetrics();
        label->setText(prefix + metrics.elidedText(name, Qt::ElideMiddle,
                                                   room - metrics.horizontalAdvance(prefix)));
        caption = prefix + name;
        hint += QLatin1Char('\n') +
                visibleFileName(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    } else {
        label->setText(caption);
    }
    label->adjustSize();
    m_ui->Panel2->setToolTip(hint);
    label->setAccessibleName(caption);
    label->setAccessibleDescription(hint);
}

void MainWindow::openFile() {
    if (const auto path = m_openDialog.choose()) {
        m_openDialog.keepChoice();
        loadFile(*path);
    }
}

void MainWindow::encode() {
    m_leftOut.clear();
    vestrano::EncodeRun(m_source, m_output, *this);
}

void MainWindow::decode() {
    m_leftOut.clear();
    vestrano::DecodeRun(m_source, m_output, *this);
}

void MainWindow::showAbout() {
    if (QDialog* about = m_aboutWindow ? m_aboutWindow() : nullptr)
        about->exec();
}

void MainWindow::showHelp() {
    m_help.command(HelpEngine::Command::Contents, this);
}

void MainWindow::quit() {
    close();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    guarded([this, &path] { loadFile(path); });
}

std::string MainWindow::key() {
    return m_ui->EChiave->key();
}

void MainWindow::warnMissingKey() {
    // Owned by the application, so it is centred on the screen.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"),
                    QString::fromUtf8(vestrano::MissingKeyWarning));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void MainWindow::setGaugeRange(int minimum, int maximum) {
    m_ui->Barra->setRange(minimum, maximum);
}

void MainWindow::setGaugeProgress(int progress) {
    m_ui->Barra->setProgress(progress);
}

bool MainWindow::acceptLeftOut(const std::string& leftOut) {
    m_leftOut = leftOut;
    // Asked before the save dialog, so that the user knows it whatever file is chosen; no ends the
    // run as a cancelled save does.
    QMessageBox box(QMessageBox::Warning, applicationTitle(),
                    QStringLiteral("Il risultato lascia fuori parte del testo aperto: %1.\n"
                                   "Salvarlo comunque?")
                        .arg(QString::fromStdString(leftOut)),
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::filesystem::path> MainWindow::chooseSaveFile() {
    // Declining to lose the lines leads back to the dialog, as declining to replace a file does.
    // The dialog offers a path next time only once the save to it goes ahead.
    while (const auto path = m_saveDialog.choose()) {
        if (mayReplaceWith(*path)) {
            m_saveDialog.keepChoice();
            return toFileSystemPath(*path);
        }
    }
    return std::nullopt;
}

bool MainWindow::mayReplaceWith(const QString& path) {
    if (m_leftOut.empty()) // the result holds all of the file in use
        return true;
    std::error_code error; // a file that cannot be looked at is not the one in use
    if (!std::filesystem::equivalent(m_sourceFile, toFileSystemPath(path), error))
        return true;
    // The same icon and buttons as the dialog's own question before it, which comes first.
    QMessageBox box(QMessageBox::Warning, applicationTitle(),
                    QStringLiteral("%1 è il file in uso e il risultato ne lascia fuori una parte "
                                   "(%2): sostituendolo, quella parte andrà persa.\n"
                                   "Sostituirlo?")
                        .arg(QFileInfo(path).fileName(), QString::fromStdString(m_leftOut)),
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Yes;
}

void MainWindow::setCommandsEnabled(bool enabled) {
    m_ui->BtnCodifica->setEnabled(enabled);
    m_ui->BtnDecodifica->setEnabled(enabled);
}
