// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The server end of a named pipe, for the companion to write its OUTPUT into: makes
// \\.\pipe\NAME, writes READY (an empty file) once the pipe is there, takes one client and
// copies what it writes, up to its end, into FILE; status 3 when no client came within a minute.
//
//   PipeReader NAME READY FILE
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 4) {
        std::fputs("usage: PipeReader NAME READY FILE\n", stderr);
        return 2;
    }
    const std::wstring name = std::wstring(L"\\\\.\\pipe\\") + argv[1];
    const HANDLE pipe = CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 0, 65536, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE)
        return 1;
    FILE* ready = _wfopen(argv[2], L"wb");
    if (!ready)
        return 1;
    std::fclose(ready);
    // A client that never comes (the companion failed before opening the pipe) ends the wait
    // after a minute.
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!ConnectNamedPipe(pipe, &overlapped)) {
        const DWORD error = GetLastError();
        if (error == ERROR_IO_PENDING) {
            if (WaitForSingleObject(overlapped.hEvent, 60000) != WAIT_OBJECT_0)
                return 3;
        } else if (error != ERROR_PIPE_CONNECTED) {
            return 1;
        }
    }
    FILE* out = _wfopen(argv[3], L"wb");
    if (!out)
        return 1;
    char buffer[4096];
    DWORD got = 0;
    DWORD error = ERROR_SUCCESS;
    for (;;) {
        ResetEvent(overlapped.hEvent);
        if (!ReadFile(pipe, buffer, sizeof buffer, &got, &overlapped) &&
            GetLastError() != ERROR_IO_PENDING) {
            error = GetLastError();
            break;
        }
        if (!GetOverlappedResult(pipe, &overlapped, &got, TRUE)) {
            error = GetLastError();
            break;
        }
        if (got == 0)
            break;
        std::fwrite(buffer, 1, got, out);
    }
    std::fclose(out);
    CloseHandle(pipe);
    return error == ERROR_BROKEN_PIPE || error == ERROR_SUCCESS ? 0 : 1;
}
