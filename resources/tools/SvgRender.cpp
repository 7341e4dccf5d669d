// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders an SVG into a PNG of one size, or into a Windows .ico holding one PNG image per size.
// Used by the build: svg-render <in.svg> <out.png|out.ico> <size>...

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

namespace {

QByteArray renderPng(QSvgRenderer& svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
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

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QList<int> sizes;
    for (qsizetype i = 3; i < args.size(); ++i)
        sizes.append(args[i].toInt());
    if (sizes.isEmpty() || sizes.contains(0)) {
        std::fprintf(stderr, "usage: svg-render <in.svg> <out.png|out.ico> <size>...\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "svg-render: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QList<QByteArray> pngs;
    for (int size : sizes)
        pngs.append(renderPng(svg, size));
    const bool ico = args[2].endsWith(QLatin1String(".ico"), Qt::CaseInsensitive);
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(ico ? icoFile(pngs, sizes) : pngs.first()) < 0 || !out.commit()) {
        std::fprintf(stderr, "svg-render: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
