// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "Options.h"

#include <charconv>

namespace vestrano::cli {

namespace {

// The whole text must be the number: "12x" stops before the end, "" and "+5" fail to parse, and
// "-1" parses but is out of range. Parsing into an int lets 255 and 300 be refused before the
// narrowing cast.
std::uint8_t parseSalt(const std::string& text) {
    int salt = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), salt);
    if (error != std::errc() || end != text.data() + text.size() || salt < 0 || salt > 254)
        throw UsageError("il sale deve essere un numero intero da 0 a 254, non \"" + text + "\"");
    return static_cast<std::uint8_t>(salt);
}

} // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    CommandLine command;
    if (arguments.empty())
        throw UsageError("manca il comando (encode o decode)");

    const std::string& verb = arguments.front();
    if (const Option* alone = findOption(verb); alone != nullptr && (alone->places & Alone)) {
        command.action = alone->name == "--version" ? Action::Version : Action::Help;
        return command;
    }
    Place verbPlace;
    if (verb == "encode") {
        command.action = Action::Encode;
        verbPlace = Encode;
    } else if (verb == "decode") {
        command.action = Action::Decode;
        verbPlace = Decode;
    } else
        throw UsageError("comando sconosciuto \"" + verb + "\" (encode o decode)");

    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument == StandardStream || !argument.starts_with("-")) {
            files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }

        const std::size_t equals = argument.find('=');
        const Option* option = findOption(std::string_view(argument).substr(0, equals));
        if (option == nullptr || (equals != std::string::npos && option->argument.empty()) ||
            !(option->places & (Encode | Decode)))
            throw UsageError("opzione sconosciuta \"" + argument + "\"");
        if (!(option->places & verbPlace))
            throw UsageError("l'opzione " + std::string(option->name) + " vale solo per " +
                             ((option->places & Encode) ? "encode" : "decode"));
        std::string value;
        if (equals != std::string::npos)
            value = argument.substr(equals + 1);
        else if (!option->argument.empty()) {
            if (++i == arguments.size())
                throw UsageError("l'opzione " + std::string(option->name) + " vuole un valore");
            value = arguments[i];
        }

        if (option->name == "--help") {
            command.action = Action::Help;
            return command;
        } else if (option->name == "--bytes") {
            command.bytes = true;
        } else if (option->name == "--key-file") {
            command.keyFile = value;
        } else if (option->name == "--salt") {
            command.salt = parseSalt(value);
        } else {
            throw std::logic_error("the option " + std::string(option->name) + " is not read");
        }
    }

    if (files.size() != 2)
        throw UsageError("servono due file, INPUT e OUTPUT");
    command.input = files[0];
    command.output = files[1];
    if (command.input == StandardStream && command.keyFile == StandardStream)
        throw UsageError("la chiave e INPUT non possono venire entrambi dallo standard input");
    return command;
}

std::string usageText() {
    // The special files named are the system's own.
    return synopsis(Language::Italian) + R"(
Codifica le prime undici righe di INPUT con una chiave da 1 a 4 caratteri, o le
decodifica, e salva il risultato in OUTPUT. "-" al posto di INPUT o OUTPUT
indica lo standard input o output. OUTPUT non può essere INPUT né il file
della chiave.

Il file codificato è in Windows-1252. Un INPUT da codificare in UTF-8 (con o
senza il segno d'ordine dei byte) o in UTF-16 (con il segno) viene convertito
in Windows-1252, se ogni carattere vi esiste; un altro INPUT è letto come
Windows-1252. Il testo decodificato si scrive in UTF-8 su Linux e in
Windows-1252 su Windows (un testo già UTF-8 resta com'è). Se OUTPUT non
conterrà tutto INPUT (le righe dopo l'undicesima, i caratteri oltre i 4096 di
una riga, quanto segue un byte 0), un avviso lo dice sullo standard error.

)" + optionList(Language::Italian) +
           R"(
Stato d'uscita: 0 riuscito; 1 errore di file o di conversione; 2 errore d'uso o
chiave mancante. In caso di errore OUTPUT non viene creato né modificato. Un
OUTPUT che non si può sostituire con un file nuovo (con più nomi, con attributi
che un file nuovo non può avere, scrivibile in una cartella non scrivibile,
montato da solo) viene riscritto sul posto dopo averne riservato lo spazio:
)"
#ifdef _WIN32
           R"(il disco pieno lo lascia com'era; solo un errore di input/output del
dispositivo, o la chiusura forzata del programma o un arresto del sistema
durante la scrittura lo lasciano scritto in parte. Un dispositivo o una pipe
come OUTPUT (NUL, CON, \\.\pipe\nome) riceve il risultato direttamente, come
con copy.
)"
#else
           R"(disco pieno e ulimit -f lo lasciano com'era; solo un errore di input/output del
dispositivo, un file system che non sa riservare spazio, o un SIGKILL o un
arresto del sistema durante la scrittura lo lasciano scritto in parte. Un
dispositivo a caratteri o una FIFO come OUTPUT (/dev/null, /dev/stdout su una
pipe) riceve il risultato direttamente, come con cp.
)"
#endif
           R"(
La codifica nasconde un testo a un'occhiata, non a chi si mette a leggerlo: dal
solo file codificato la chiave si ritrova in una frazione di secondo (in prova:
200 lettere di undici righe su 200, in circa 17 ms di calcolo l'una). Per testi
riservati si usi una vera cifratura, come age o GnuPG.
)";
}

} // namespace vestrano::cli
