// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutWindow.h"
#include "LightPalette.h"
#include "Picture.h"
#include "SingleBorder.h"
#include "ui_AboutWindow.h"

#include <QKeyEvent>
#include <QStyle>

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, singleBorder(Qt::Dialog))
    , m_ui(std::make_unique<Ui::AboutWindow>()) {
    m_ui->setupUi(this);
    // Fixed colours on a fixed background: the window reads the same under a dark theme; under
    // Windows' high contrast, the system's colours.
    useFixedColours(*this, systemHighContrast());
    m_ui->Memo1->setAccessibleName(QStringLiteral("Informazioni"));
    m_ui->Image1->setAccessibleName(QStringLiteral("Vestrano 1.0, scritto a mano"));
    m_ui->Image2->setAccessibleName(QStringLiteral("Un lucchetto aperto e una chiave"));
    setFixedSize(size());
    move(223, 110);
    m_ui->Image1->load(QStringLiteral(":/about/image1.png"));
    m_ui->Image2->load(QStringLiteral(":/about/image2.png"));
    m_ui->BTNOK->setIcon(pngIcon(QStringLiteral(":/about/door-open.png"),
                                 QStringLiteral(":/about/door-open-disabled.png")));
    connect(m_ui->BTNOK, &QToolButton::clicked, this, &AboutWindow::closeWindow);
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::closeWindow() {
    accept();
}

void AboutWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_ui->Memo1->setFocus(Qt::OtherFocusReason);
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // The OK button, Alt+O, Enter and the window's own controls close this window; Esc does not.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    // Enter presses OK, as it presses a dialog's default button; the OK button is a flat tool
    // button, which cannot be a default button itself.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
        event->accept();
        closeWindow();
        return;
    }
    QDialog::keyPressEvent(event);
}
