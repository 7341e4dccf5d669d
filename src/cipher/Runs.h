// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The encode and decode commands. Each checks the key, turns the first eleven lines of the source
// buffer into eleven lines of the output buffer while moving the gauge, offers to save them, and
// disables the commands until the next file is opened. An error (a bad pair, a failed save) ends
// a run at once and leaves the commands enabled and the gauge where it was.

#include "KeyRules.h"
#include "OutputBuffer.h"
#include "RunHost.h"
#include "SourceBuffer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vestrano {

/// Every run processes lines 0 to 10, however many lines the source has.
inline constexpr int RunLineCount = 11;

/// Whether the key is empty once the codes 0 to 32 are trimmed from both of its ends.
bool isBlankKey(std::string_view key);

using SaltSource = std::function<std::uint8_t()>;

/// A salt from 0 to 254 drawn from the system's source of randomness. (Under salt 255 a character
/// 255 would come back as 0, so that salt is never drawn; files that carry it still decode.)
std::uint8_t randomSalt();

/// What a run that reads each line of `source` up to `maxLineLength` characters leaves out of it,
/// in words ("le righe dopo l'undicesima; i caratteri oltre i primi 4096 della riga 3"); empty
/// when the result holds all of it. Encoding reads lines up to SourceBuffer::MaxLineLength,
/// decoding up to SourceBuffer::MaxEncodedLineLength.
std::string leftOutBy(const SourceBuffer& source, std::size_t maxLineLength);

/// Encodes the source's first eleven lines under one salt and offers to save them.
void EncodeRun(const SourceBuffer& source, OutputBuffer& output, RunHost& host,
               const SaltSource& drawSalt = randomSalt);

/// Decodes the source's first eleven lines and offers to save them.
void DecodeRun(const SourceBuffer& source, OutputBuffer& output, RunHost& host);

} // namespace vestrano
