// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalFileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <system_error>

namespace {

// Converts file names between bytes and QString without losing bytes that are not UTF-8, and
// builds file system paths, program arguments, URL file names and display text on that. Outside
// Windows, decoding looks for well-formed sequences and stores each stray byte as 0xDC00 plus its
// value. Encoding finds those units again and leaves the runs between them to QFile. Text from
// visibleFileName is for display only, since its replacements cannot be turned back into the name.
constexpr char16_t FirstEscapedByte = 0xDC80; // the byte 0x80
constexpr char16_t LastEscapedByte = 0xDCFF;  // the byte 0xFF

#ifndef Q_OS_WIN
// The length of the well-formed UTF-8 sequence at `at`, or 0 where none starts there.
qsizetype utf8SequenceLength(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    qsizetype length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    else
        return 0;
    if (at + length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        codePoint = codePoint << 6 | (byte(at + i) & 0x3F);
    }
    // Overlong forms, encoded surrogates and values past U+10FFFF are refused. C0 AF gives 0x2F,
    // below the smallest 0x80 for two bytes. ED B2 80 would give U+DC80, which could not be told
    // from an escaped byte 0x80.
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}
#endif

// A low surrogate after a high one is half of an ordinary character, not an escape: U+1F480 is
// stored as D83D DC80.
bool isEscapedByte(const QString& name, qsizetype at) {
    const char16_t unit = name[at].unicode();
    return unit >= FirstEscapedByte && unit <= LastEscapedByte &&
           (at == 0 || !name[at - 1].isHighSurrogate());
}

} // namespace

QString fileNameFromBytes(const QByteArray& bytes) {
#ifdef Q_OS_WIN
    return QFile::decodeName(bytes);
#else
    QString name;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        if (const qsizetype length = utf8SequenceLength(bytes, at)) {
            at += length;
            continue;
        }
        name += QFile::decodeName(bytes.mid(runStart, at - runStart));
        // One byte is escaped at a time and the scan resumes at the next, so a cut-off sequence E2
        // 82 becomes U+DCE2 U+DC82.
        name += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[at])));
        runStart = ++at;
    }
    return name + QFile::decodeName(bytes.mid(runStart));
#endif
}

QByteArray fileNameToBytes(const QString& name) {
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (!isEscapedByte(name, at))
            continue;
        bytes += QFile::encodeName(name.mid(runStart, at - runStart));
        bytes += static_cast<char>(name[at].unicode() - 0xDC00);
        runStart = at + 1;
    }
    // The run after the last escape, or the whole name when there is none.
    return bytes + QFile::encodeName(name.mid(runStart));
}

std::filesystem::path toFileSystemPath(const QString& name) {
#ifdef Q_OS_WIN
    return std::filesystem::path(name.toStdWString());
#else
    return std::filesystem::path(fileNameToBytes(name).toStdString());
#endif
}

QString absoluteFileName(const QString& name) {
#ifdef Q_OS_WIN
    return QFileInfo(name).absoluteFilePath();
#else
    if (name.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(name);
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error)
        return QFileInfo(name).absoluteFilePath();
    return QDir::cleanPath(fileNameFromBytes(QByteArray::fromStdString(current.native())) +
                           QLatin1Char('/') + name);
#endif
}

QStringList programArguments(int argc, char* argv[]) {
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QCoreApplication::arguments();
#else
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments += fileNameFromBytes(QByteArray(argv[i]));
    return arguments;
#endif
}

QString localFileOfUrl(const QUrl& url) {
    if (!url.isLocalFile())
        return {};
#ifdef Q_OS_WIN
    return url.toLocalFile();
#else
    // The path's bytes as the URL carries them, percent-encoded, rather than Qt's UTF-8 reading.
    if (!url.host().isEmpty())
        return url.toLocalFile();
    // The fully encoded path is plain ASCII, so toLatin1 loses nothing: %E9 becomes the byte E9
    // and then, if it is not part of a UTF-8 sequence, U+DCE9.
    return fileNameFromBytes(
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
#endif
}

QString visibleFileName(const QString& name) {
    QString shown = name;
    for (qsizetype at = 0; at < shown.size(); ++at) {
        const char16_t unit = shown[at].unicode();
        // A line end and a tab get signs that the window's fonts have; none of the fonts
        // installed with the program has the control pictures.
        if (unit == u'\n' || unit == u'\r')
            shown[at] = QChar(u'\u00B6');
        else if (unit == u'\t')
            shown[at] = QChar(u'\u2192');
        else if (unit < 0x20)
            shown[at] = QChar(static_cast<char16_t>(0x2400 + unit));
        else if (unit == 0x7F)
            shown[at] = QChar(static_cast<char16_t>(0x2421));
        else if (isEscapedByte(name, at))
            shown[at] = QChar::ReplacementCharacter;
    }
    return shown;
}
