// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RunHost.h"
#include "StandardStreams.h"

#include <filesystem>
#include <cstdio>
#include <optional>
#include <string>

namespace vestrano::cli {

/// Runs a command for the terminal: the key is known beforehand, the gauge and the command
/// buttons have nothing to show, what the result leaves out is a warning on standard error, and
/// the save dialog always answers with OUTPUT (nothing for standard output, which the caller
/// writes itself).
class TerminalHost final : public RunHost {
public:
    TerminalHost(std::string key, std::optional<std::filesystem::path> outputFile)
        : m_key(std::move(key))
        , m_outputFile(std::move(outputFile)) {}

    bool keyWasMissing() const { return m_keyWasMissing; }

    std::string key() override { return m_key; }
    void warnMissingKey() override { m_keyWasMissing = true; }
    void setGaugeRange(int, int) override {}
    void setGaugeProgress(int) override {}
    bool acceptLeftOut(const std::string& leftOut) override {
        writeText(stderr, "vestrano-cli: attenzione: il risultato lascia fuori parte di INPUT: " +
                              leftOut + ".\n");
        return true;
    }
    std::optional<std::filesystem::path> chooseSaveFile() override { return m_outputFile; }
    void setCommandsEnabled(bool) override {}

private:
    std::string m_key;
    std::optional<std::filesystem::path> m_outputFile;
    bool m_keyWasMissing = false;
};

} // namespace vestrano::cli
