// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

/// The frame of a fixed-size window: caption, system menu, and the minimise, maximise and close
/// boxes. Qt on Windows leaves the maximise box out of a fixed-size window unless these hints are
/// given as the whole set (CustomizeWindowHint). The size stays fixed: the border cannot be
/// dragged, and a maximised window keeps its controls where they are.
constexpr Qt::WindowFlags singleBorder(Qt::WindowType type) {
    return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
}
