// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// File names as the window holds them. On Linux a name is bytes, not always UTF-8 (a Latin-1 name
// from an old archive or a USB stick); Qt decodes such bytes to U+FFFD and cannot find the file
// again. Here each byte that is not part of UTF-8 is kept in the name as the lone surrogate
// U+DC80 to U+DCFF, as Python's "surrogateescape" does, so that the name goes back to the same
// bytes. On Windows names are UTF-16 and pass through unchanged.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <filesystem>

/// The name `bytes` as the window holds it.
QString fileNameFromBytes(const QByteArray& bytes);

/// The bytes of the name `name` (the inverse of fileNameFromBytes).
QByteArray fileNameToBytes(const QString& name);

/// The file system's path for the name `name`.
std::filesystem::path toFileSystemPath(const QString& name);

/// `name` made absolute against the current folder and cleaned (no "." or ".." left), as
/// QFileInfo::absoluteFilePath() gives it, but keeping every byte: Qt reads the current folder,
/// and a relative name joined to it, as UTF-8, and loses the bytes of both that are not.
QString absoluteFileName(const QString& name);

/// The program's arguments, `argc` and `argv` as main() has them after QApplication took its own
/// options out, each decoded by fileNameFromBytes (on Windows, Qt's own list).
QStringList programArguments(int argc, char* argv[]);

/// The local file a URL names, as fileNameFromBytes decodes it; empty for any other URL.
QString localFileOfUrl(const QUrl& url);

/// `name` as it can be shown on one line: a line end (LF or CR) as the pilcrow U+00B6, a tab as
/// the arrow U+2192, the other control characters as their pictures (U+2400 to U+241F, U+2421 for
/// DEL), and each byte that is not UTF-8 as U+FFFD.
QString visibleFileName(const QString& name);
