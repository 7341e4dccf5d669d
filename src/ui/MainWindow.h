// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: a row of six buttons, the file in use, the key, and the gauge.
//
//   Open ──► m_source ──► EncodeRun / DecodeRun ──► m_output ──► m_saveDialog ──► saved file
//
// Every rule of the runs lives in the core; the window answers them through RunHost. The controls
// keep the object names of the form (BtnApri, EChiave, Barra...), which screen readers, tests and
// scripts see; docs/design.md has the glossary.

#include "FileDialog.h"
#include "OutputBuffer.h"
#include "RunHost.h"
#include "SourceBuffer.h"

#include <QWidget>

#include <functional>
#include <memory>

class HelpEngine;
class Hints;
class QDialog;
class QLabel;

namespace Ui {
class MainWindow;
}

class MainWindow : public QWidget, private vestrano::RunHost {
    Q_OBJECT

public:
    explicit MainWindow(HelpEngine& help, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Gives the About window that the Info button shows, asked for at each press.
    void setAboutWindow(std::function<QDialog*()> aboutWindow) {
        m_aboutWindow = std::move(aboutWindow);
    }

    /// Loads `path` into the source buffer as Open does once the dialog has named it; throws
    /// Error and then leaves everything as it was.
    void loadFile(const QString& path);

    /// Opens a file named on the command line as Open does once its dialog has confirmed it: the
    /// open dialog offers it the next time, and a failure is shown in the error box.
    void openNamedFile(const QString& path);

    const Ui::MainWindow& form() const { return *m_ui; }
    FileDialog& openDialog() { return m_openDialog; }
    FileDialog& saveDialog() { return m_saveDialog; }
    const vestrano::SourceBuffer& sourceBuffer() const { return m_source; }
    const vestrano::OutputBuffer& outputBuffer() const { return m_output; }

protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// At the first activation: the two commands stay off until a file is open.
    void start();
    // The six buttons, in their row's order: Apri, Codifica, Decodifica, Info, Help, Esci.
    void openFile();
    void encode();
    void decode();
    void showAbout();
    void showHelp();
    void quit();

    /// "No file" for an empty path, else "File : " and the file's name, shortened to fit the
    /// panel; the panel's hint gives the whole path.
    void showFileName(const QString& path);

    /// Whether saving to `path` may go ahead: it does, unless it would replace the file in use
    /// while the result leaves out part of it, and the user declines to lose that.
    bool mayReplaceWith(const QString& path);

    // RunHost
    std::string key() override;
    void warnMissingKey() override;
    void setGaugeRange(int minimum, int maximum) override;
    void setGaugeProgress(int progress) override;
    bool acceptLeftOut(const std::string& leftOut) override;
    std::optional<std::filesystem::path> chooseSaveFile() override;
    void setCommandsEnabled(bool enabled) override;

    std::unique_ptr<Ui::MainWindow> m_ui;
    HelpEngine& m_help;
    std::function<QDialog*()> m_aboutWindow;
    Hints* m_hints;
    FileDialog m_openDialog;
    FileDialog m_saveDialog;
    vestrano::SourceBuffer m_source;
    vestrano::OutputBuffer m_output;
    std::filesystem::path m_sourceFile;
    /// What the run under way leaves out of the file in use, in words; empty when nothing.
    std::string m_leftOut;
    bool m_started = false;
};
