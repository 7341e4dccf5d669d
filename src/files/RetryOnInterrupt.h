// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>

namespace vestrano {

/// Calls `call` again for as long as it fails (returns a negative number) because a signal
/// interrupted it (EINTR); returns its result.
template <typename Call> auto retryOnInterrupt(Call call) {
    for (;;) {
        const auto result = call();
        if (!(result < 0 && errno == EINTR))
            return result;
    }
}

} // namespace vestrano
