// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: a row of six buttons, the file in use, the key, and the gauge.
//
//   Open ──► M1 (source buffer) ──► EncodeRun / DecodeRun ──► m2 (output buffer) ──► DSalva
//
// Every rule of the runs lives in the core; the window answers them through RunHost.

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
class TFrmRovUre;
}

class TFrmRovUre : public QWidget, private vestrano::RunHost {
    Q_OBJECT

public:
    explicit TFrmRovUre(HelpEngine& help, QWidget* parent = nullptr);
    ~TFrmRovUre() override;

    /// Gives the About window that the Info button shows, asked for at each press.
    void setInfoWindow(std::function<QDialog*()> info) { m_info = std::move(info); }

    /// Loads `path` into the source buffer as Open does once the dialog has named it; throws
    /// Error and then leaves everything as it was.
    void openFile(const QString& path);

    /// Opens a file named on the command line as Open does once its dialog has confirmed it: the
    /// open dialog offers it the next time, and a failure is shown in the error box.
    void openNamedFile(const QString& path);

    const Ui::TFrmRovUre& form() const { return *ui; }
    FileDialog& openDialog() { return DApri; }
    FileDialog& saveDialog() { return DSalva; }
    const vestrano::SourceBuffer& sourceBuffer() const { return M1; }
    const vestrano::OutputBuffer& outputBuffer() const { return m2; }

protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormActivate();
    void BtnApriClick();
    void BtnCodificaClick();
    void BtnDecodificaClick();
    void BtnInfoClick();
    void BtnHelpClick();
    void BtnEsciClick();

    /// "No file" for an empty path, else "File : " and the file's name, shortened to fit the
    /// panel; the panel's hint gives the whole path.
    void showFileName(const QString& path);

    /// Whether saving to `path` may go ahead: it does, unless it would replace the file in use
    /// while that has lines a run leaves out, and the user declines to lose them.
    bool mayReplaceWith(const QString& path);

    // RunHost
    std::string key() override;
    void warnMissingKey() override;
    void setGaugeRange(int minimum, int maximum) override;
    void setGaugeProgress(int progress) override;
    std::optional<std::filesystem::path> chooseSaveFile() override;
    void setCommandsEnabled(bool enabled) override;

    std::unique_ptr<Ui::TFrmRovUre> ui;
    HelpEngine& m_help;
    std::function<QDialog*()> m_info;
    Hints* m_hints;
    FileDialog DApri;
    FileDialog DSalva;
    vestrano::SourceBuffer M1;
    vestrano::OutputBuffer m2;
    std::filesystem::path m_sourceFile;
    bool m_started = false;
};
