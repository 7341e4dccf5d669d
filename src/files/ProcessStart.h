// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What both programs do first, before anything can open a file or write a message.

namespace vestrano {

/// Opens /dev/null on each of standard input, output and error that the process was started
/// with closed, so that no file, socket or connection the program opens later takes its number
/// and receives what is meant for the stream (a warning written into the X connection). Each
/// is opened the other way round (standard input for writing, the other two for reading), so
/// the stream still fails as a closed one does instead of quietly reading nothing or taking
/// what is written. Nothing on Windows, whose standard handles are not numbers that a file can
/// take.
void holdClosedStandardStreams();

/// Turns core dumps off for the process, which holds the key and the text in its memory: no core
/// file (whatever `ulimit -c` and the system's core pattern say), and on Linux no debugger of
/// another program of the same user can attach. Nothing on Windows, which writes no core file
/// of its own.
void turnCoreDumpsOff();

} // namespace vestrano
