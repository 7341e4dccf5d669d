// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramArguments.h"

#ifdef _WIN32
#include "WindowsApi.h"

#include <shellapi.h>
#endif

namespace vestrano::cli {

// Splits the system's own command line on Windows, falling back to argv if that fails; elsewhere
// argv is used directly. The program's name is skipped either way.
std::vector<std::string> programArguments(int argc, char* argv[]) {
#ifdef _WIN32
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        std::vector<std::string> arguments;
        for (int i = 1; i < count; ++i)
            arguments.push_back(toUtf8(wide[i]));
        // One call frees the array and its strings.
        LocalFree(wide);
        return arguments;
    }
#endif
    return {argv + 1, argv + argc};
}

} // namespace vestrano::cli
