# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for vestrano-cli: the two verbs, their options and file names.

_vestrano_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    # The verb is the first word; --help and --version stand alone.
    if ((cword == 1)); then
        COMPREPLY=($(compgen -W 'encode decode --help --version' -- "$cur"))
        return
    fi
    local verb=${words[1]}
    [[ $verb == encode || $verb == decode ]] || return

    case $prev in
        --key-file)
            _filedir
            return
            ;;
        --salt)
            # A number from 0 to 254: nothing to offer.
            return
            ;;
    esac
    $split && return

    # After "--" every word is a file.
    local i
    for ((i = 2; i < cword; i++)); do
        [[ ${words[i]} == -- ]] && { _filedir; return; }
    done

    if [[ $cur == -* && $cur != - ]]; then
        local options='--key-file --bytes --help --'
        [[ $verb == encode ]] && options+=' --salt'
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    _filedir
} &&
    complete -F _vestrano_cli vestrano-cli

# ex: filetype=sh
