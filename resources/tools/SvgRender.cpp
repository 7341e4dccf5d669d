// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders SVG masters into PNG files of one size, or into Windows .ico files holding one PNG image
// per size. Reads one rendering a line from standard input: <in.svg> <out.png|out.ico> <size>...
// With --check it writes nothing and fails when an existing file's images differ from a fresh
// rendering by more than another processor's rounding (RenderingMatch.h). Run by
// scripts/render-pictures.

#include "RenderingMatch.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>
#include <QtEndian>

#include <cstdio>

namespace {

QImage render(QSvgRenderer& svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // 96 dots per inch, whatever the machine says, so that the files do not depend on it.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    return image;
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

template <typename T> void appendLittleEndian(QByteArray& out, T value) {
    const T le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// ICONDIR, then one ICONDIRENTRY per image, then the PNG streams (valid since Windows Vista).
QByteArray icoFile(const QList<QByteArray>& pngs, const QList<int>& sizes) {
    QByteArray ico;
    appendLittleEndian<quint16>(ico, 0);
    appendLittleEndian<quint16>(ico, 1);
    appendLittleEndian<quint16>(ico, quint16(pngs.size()));
    quint32 offset = 6 + 16 * quint32(pngs.size());
    for (qsizetype i = 0; i < pngs.size(); ++i) {
        const quint8 side = sizes[i] >= 256 ? 0 : quint8(sizes[i]);
        ico.append(char(side)).append(char(side)).append(char(0)).append(char(0));
        appendLittleEndian<quint16>(ico, 1);
        appendLittleEndian<quint16>(ico, 32);
        appendLittleEndian<quint32>(ico, quint32(pngs[i].size()));
        appendLittleEndian<quint32>(ico, offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        ico.append(png);
    return ico;
}

// Every image of the file, in its order, as 32-bit ARGB; empty when the file cannot be read.
QList<QImage> readImages(const QString& fileName) {
    QImageReader reader(fileName);
    QList<QImage> images;
    for (QImage image; reader.read(&image);) {
        images.append(image.convertToFormat(QImage::Format_ARGB32));
        if (!reader.jumpToNextImage())
            break;
    }
    return images;
}

// Renders one line's job, or checks its file; false, with a message, on a fault.
bool renderOne(const QStringList& job, bool check) {
    QList<int> sizes;
    for (qsizetype i = 2; i < job.size(); ++i)
        sizes.append(job[i].toInt());
    const bool ico = job.value(1).endsWith(QLatin1String(".ico"), Qt::CaseInsensitive);
    if (sizes.isEmpty() || sizes.contains(0) || (!ico && sizes.size() != 1)) {
        std::fprintf(stderr, "svg-render: not a rendering: %s\n", qPrintable(job.join(u' ')));
        return false;
    }
    const QString& in = job[0];
    const QString& out = job[1];
    QSvgRenderer svg(in);
    if (!svg.isValid()) {
        std::fprintf(stderr, "svg-render: cannot read %s\n", qPrintable(in));
        return false;
    }
    QList<QImage> images;
    for (int size : sizes)
        images.append(render(svg, size));

    if (check) {
        const QList<QImage> existing = readImages(out);
        QString difference;
        if (existing.isEmpty())
            difference = QStringLiteral("missing or unreadable");
        else if (existing.size() != images.size())
            difference =
                QStringLiteral("%1 images, not %2").arg(existing.size()).arg(images.size());
        for (qsizetype i = 0; difference.isEmpty() && i < images.size(); ++i)
            difference = renderingDifference(existing[i], images[i]);
        if (!difference.isEmpty()) {
            std::fprintf(stderr, "%s is not the rendering of %s: %s\n", qPrintable(out),
                         qPrintable(in), qPrintable(difference));
        }
        return difference.isEmpty();
    }

    QList<QByteArray> pngs;
    for (const QImage& image : images)
        pngs.append(png(image));
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(ico ? icoFile(pngs, sizes) : pngs.first()) < 0 || !file.commit()) {
        std::fprintf(stderr, "svg-render: cannot write %s\n", qPrintable(out));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool check = args == QStringList{QStringLiteral("--check")};
    if (!args.isEmpty() && !check) {
        std::fprintf(stderr, "usage: svg-render [--check] < jobs\n"
                             "       one job a line: <in.svg> <out.png|out.ico> <size>...\n");
        return 2;
    }
    QTextStream jobs(stdin);
    int faults = 0;
    for (QString line; jobs.readLineInto(&line);) {
        const QStringList job = line.split(u' ', Qt::SkipEmptyParts);
        if (!job.isEmpty() && !renderOne(job, check))
            ++faults;
    }
    return faults == 0 ? 0 : 1;
}
