// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Program.h"

#include "ErrorBox.h"
#include "LightPalette.h"
#include "Picture.h"
#include "VestranoVersion.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

QString defaultHelpFile() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vestrano/guida.html");
}

namespace {

// The two texts of Qt's help options that Qt 6 rewrote and its Italian translation lacks: without
// them "vestrano --help" mixes English into an Italian page.
class CommandLineHelpTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QCommandLineParser") != 0)
            return {};
        if (qstrcmp(sourceText, "Displays help on commandline options.") == 0)
            return QStringLiteral("Mostra la guida alle opzioni della riga di comando.");
        if (qstrcmp(sourceText, "Displays help including Qt specific options.") == 0)
            return QStringLiteral("Mostra la guida con le opzioni comuni ai programmi Qt.");
        return {};
    }
};

// The window's command line: the help and version options and one file.
void describeCommandLine(QCommandLineParser& parser) {
    // "-trattino.txt" is one option, not the letters t, r, a... run together.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Codifica un file di testo con una chiave, e lo riporta in chiaro."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Il file da aprire."),
                                 QStringLiteral("[file]"));
}

} // namespace

bool installQtTranslations() {
    // The interface is Italian whatever the system's language, so Qt's own dialogs are too.
    // Installed, Qt's translations lie in Qt's folder for them; a Windows copy carries them in a
    // folder beside the program.
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (translator->load(QStringLiteral("qtbase_it"), folder)) {
            QCoreApplication::installTranslator(
                new CommandLineHelpTexts(QCoreApplication::instance()));
            return QCoreApplication::installTranslator(translator);
        }
    }
    delete translator;
    return false;
}

void keepQtSettingsForThisRunOnly() {
#ifndef Q_OS_WIN
    // Qt's own file dialog reads the user's Qt settings when it is made (the folders visited,
    // the last one, the sidebar, the view) and writes them back when it goes, into a file that
    // every Qt program shares; Qt has no switch against either, and no settings kept in memory
    // alone. The window keeps nothing between starts, so Qt's user settings are sought inside
    // /dev/null, which is no folder: no settings file is ever found or made there, by any user,
    // whatever the temporary folder, and nothing is left behind when the program is killed. Each
    // dialog keeps what the user did in it for as long as the window lives. (Windows' Qt keeps
    // them in the registry; the window uses Windows' own dialog there.)
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
#endif
}

void useLightLook(bool highContrast) {
    if (highContrast) {
#ifdef Q_OS_WIN
        // Qt's plain Windows style draws every control with the system's colours, which the
        // high-contrast scheme sets; the themed style draws some (buttons, panels) in the light
        // theme's colours, under the scheme's light texts.
        if (QStyle* plain = QStyleFactory::create(QStringLiteral("windows")))
            QApplication::setStyle(plain);
#endif
        return;
    }
#ifndef Q_OS_WIN
    // The main and About windows keep their fixed light colours; the file dialogs, the message
    // boxes and the Help window take the same, so the program looks one way under every desktop
    // theme, a dark one included. Windows draws these with the system's colours and keeps them.
    QApplication::setPalette(lightPalette(*QApplication::style()));
#endif
}

void setUpApplication() {
    // The title is the application's name rather than its display name: the platform would
    // append a display name to every window title.
    QCoreApplication::setApplicationName(applicationTitle());
    QCoreApplication::setApplicationVersion(QStringLiteral(VESTRANO_VERSION_STRING));
    // The desktop finds the icon and the name through the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("it.vestrano.Vestrano"));
    QIcon icon;
    for (const char* size : {"16", "32"})
        addPng(icon, QStringLiteral(":/icons/vestrano-%1.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);
    keepQtSettingsForThisRunOnly();
    useLightLook(systemHighContrast());
    installQtTranslations();
    fitMessageBoxesToCaptions();
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans")});
}

QString unknownOptionMessage(const QStringList& arguments) {
    QCommandLineParser parser;
    describeCommandLine(parser);
    if (parser.parse(arguments) || parser.unknownOptionNames().isEmpty())
        return {};
    const QString name = parser.unknownOptionNames().constFirst();
    QString typed = QLatin1Char('-') + name;
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        const QString& argument = arguments[i];
        const QString named = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1)
                                  .section(QLatin1Char('='), 0, 0);
        if (argument.startsWith(QLatin1Char('-')) && named == name) {
            typed = argument;
            break;
        }
    }
    return QStringLiteral("opzione sconosciuta \"%1\". Per aprire un file il cui nome comincia "
                          "con un trattino, scrivere -- prima del nome: vestrano -- %1")
        .arg(typed);
}

bool asksForHelpOrVersion(const QStringList& arguments) {
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.parse(arguments);
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) ||
           parser.isSet(QStringLiteral("version"));
}

QString fileNamedAtStart(const QStringList& arguments) {
    QCommandLineParser parser;
    describeCommandLine(parser);
    // Most often a file whose name begins with a dash: one message that says how to open it.
    if (const QString message = unknownOptionMessage(arguments); !message.isEmpty()) {
#ifdef Q_OS_WIN
        // A Windows program with a window has no console to write to: as Qt's own messages about
        // the command line, this one comes in a message box.
        QMessageBox::critical(nullptr, applicationTitle(), message);
#else
        std::fputs(qPrintable(QStringLiteral("vestrano: ") + message + QLatin1Char('\n')), stderr);
#endif
        std::exit(EXIT_FAILURE);
    }
    parser.process(arguments);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        parser.showHelp(EXIT_FAILURE);
    return files.value(0);
}

Program::Program()
    : m_help(defaultHelpFile())
    , m_mainWindow(m_help) {
    m_mainWindow.setAboutWindow([this] { return &aboutWindow(); });
}

AboutWindow& Program::aboutWindow() {
    if (!m_aboutWindow)
        m_aboutWindow = std::make_unique<AboutWindow>(&m_mainWindow);
    return *m_aboutWindow;
}

Program::~Program() {
    m_help.command(HelpEngine::Command::Quit);
}
