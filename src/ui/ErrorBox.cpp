// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorBox.h"

#include "Error.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

#include <new>

namespace {

// Room in a title bar beside the caption: the window's icon and its buttons.
constexpr int TitleBarButtonsRoom = 150;
constexpr char FittedLayout[] = "vestranoFittedLayout";

void fitCaption(QMessageBox& box) {
    // A message box sizes itself to its text each time it is shown; a spacer as wide as the
    // caption needs keeps it from getting narrower than that.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.property(FittedLayout).value<QObject*>() == grid)
        return;
    grid->addItem(new QSpacerItem(captionWidth(box), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
    box.setProperty(FittedLayout, QVariant::fromValue<QObject*>(grid));
}

class CaptionFitter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                fitCaption(*box);
        }
        return false;
    }
};

} // namespace

void fitMessageBoxesToCaptions() {
    static QPointer<CaptionFitter> fitter;
    if (fitter || !qApp)
        return;
    fitter = new CaptionFitter;
    fitter->setParent(qApp);
    qApp->installEventFilter(fitter);
}

int captionWidth(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + TitleBarButtonsRoom;
}

QString applicationTitle() {
    return QStringLiteral("VESTRANO 1.0");
}

QString errorBoxText(const QString& message) {
    return QString::fromStdString(vestrano::withFullStop(message.toStdString()));
}

void showErrorBox(const QString& message) {
    // Owned by the application rather than by a window: it is centred on the screen and keeps
    // every window of the program from reacting until it is closed.
    QMessageBox box(QMessageBox::Critical, applicationTitle(), errorBoxText(message),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        showErrorBox(QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        showErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unknown error"));
    }
}
