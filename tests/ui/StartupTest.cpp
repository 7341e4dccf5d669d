// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up loads, seen from inside the process once the main window is on the screen: the
// window draws PNG renderings read as PNG, so it needs none of Qt's image-format plug-ins, icon
// engines or QtSvg. A picture whose format Qt must guess loads them all. This program starts the
// window once, as main() does, and reads the loaded libraries before anything else can load them.
// The About window, which the first frame does not draw, is built when Info first asks for it.
#include "LoadedLibraries.h"
#include "ModalDialogs.h"
#include "Program.h"
#include "VestranoVersion.h"
#include "ui_MainWindow.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_LINUX
#include <csignal>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

/// Notes the first time the widget it watches is painted.
class PaintWatch : public QObject {
public:
    bool painted = false;

    // Returning false passes the event on, so the watched widget still paints itself as it would
    // without the filter.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

bool isImageFormatOrSvg(const QString& path) {
    const QString folder = QFileInfo(path).dir().dirName();
    const QString name = QFileInfo(path).fileName();
    return folder == QLatin1String("imageformats") || folder == QLatin1String("iconengines") ||
           name.startsWith(QLatin1String("libQt6Svg")) || name.startsWith(QLatin1String("Qt6Svg"));
}

#ifdef Q_OS_LINUX
/// Writes a letter at `letter`, starts the program on it and returns once the program has read
/// it, well past its start; false if it never does.
bool startOnALetter(QProcess& program, const QString& letter) {
    QFile file(letter);
    if (!file.open(QIODevice::WriteOnly) || file.write("Cara Giulia,\n") < 0)
        return false;
    file.close();
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0)
        return false;
    const auto closeWatch = qScopeGuard([watch] { close(watch); });
    if (inotify_add_watch(watch, QFile::encodeName(letter).constData(), IN_CLOSE_NOWRITE) < 0)
        return false;
    program.setProgram(QStringLiteral(VESTRANO_PROGRAM));
    program.setArguments({letter});
    program.start();
    if (!program.waitForStarted(60000))
        return false;
    pollfd read{watch, POLLIN, 0};
    return poll(&read, 1, 60000) == 1;
}
#endif

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void loads_no_image_plugin_and_no_svg();
    void info_builds_the_about_window_once();
    void command_line_help_is_all_italian();
    void file_named_at_start_data();
    void file_named_at_start();
    void an_unknown_option_is_named_whole_with_how_to_open_a_dashed_name_data();
    void an_unknown_option_is_named_whole_with_how_to_open_a_dashed_name();
    void the_program_answers_a_dashed_name_with_one_message();
    void help_and_version_need_no_display_data();
    void help_and_version_need_no_display();
    void a_file_named_at_start_is_opened_as_open_does();
    void a_missing_file_named_at_start_shows_the_error_box();
    void both_windows_maximise_without_moving_their_controls_data();
    void both_windows_maximise_without_moving_their_controls();
    void a_signal_that_dumps_core_leaves_no_core_file();
    void a_window_ended_by_a_signal_leaves_nothing_in_the_temporary_folder_data();
    void a_window_ended_by_a_signal_leaves_nothing_in_the_temporary_folder();
    void cleanup() { forgetPendingAnswers(); }
};

void StartupTest::loads_no_image_plugin_and_no_svg() {
    // The other tests run later in the same process and do not call this again, so running one of
    // them alone, by its name on the command line, goes without it.
    setUpApplication();
    Program program;
    PaintWatch watch;
    // Installed before show(), so that the first paint cannot go by unnoticed.
    program.mainWindow().installEventFilter(&watch);
    program.mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.mainWindow()));
    // Being exposed does not yet mean being drawn, and it is the drawing that needs the pictures;
    // the libraries are read only after a paint event has come.
    QTRY_VERIFY(watch.painted);

    const QStringList loaded = loadedLibraries();
    // The list is read right: it holds Qt's own core library.
    QVERIFY2(loaded.filter(QStringLiteral("Qt6Core")).size() > 0, qPrintable(loaded.join('\n')));
    // Gathers the whole list before failing, so that the message names each unneeded library and
    // not just the first.
    QStringList unneeded;
    for (const QString& path : loaded)
        if (isImageFormatOrSvg(path))
            unneeded << path;
    QVERIFY2(unneeded.isEmpty(), qPrintable(unneeded.join('\n')));
}

// Presses Info twice and keeps the address of the window shown each time: equal addresses, and a
// single AboutWindow among the main window's descendants, show that the second press used the
// first one's window again.
void StartupTest::info_builds_the_about_window_once() {
    Program program;
    MainWindow& window = program.mainWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.findChildren<AboutWindow*>().isEmpty());

    QList<AboutWindow*> shown;
    for (int press = 1; press <= 2; ++press) {
        // The answer is set up before the click, because *closed is read as soon as mouseClick()
        // returns: by then the window must have been shown and closed.
        const Answered closed = whenModal<AboutWindow>([&shown](AboutWindow* info) {
            shown << info;
            info->closeWindow();
        });
        QTest::mouseClick(window.form().BtnInfo, Qt::LeftButton);
        QVERIFY2(*closed, qPrintable(QStringLiteral("press %1").arg(press)));
    }
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0), shown.at(1));
    QCOMPARE(window.findChildren<AboutWindow*>(), QList<AboutWindow*>{shown.at(0)});
    // Closing only hides the window; the object lives on, which is what lets the next press show
    // it again.
    QVERIFY(shown.at(0)->isHidden());
}

void StartupTest::file_named_at_start_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("none") << QStringList{"vestrano"} << QString();
    QTest::newRow("a file") << QStringList{"vestrano", "lettera.cod"} << "lettera.cod";
    QTest::newRow("a name with spaces")
        << QStringList{"vestrano", "la mia lettera.txt"} << "la mia lettera.txt";
    // The -- only ends the options and is not itself the file: of {"vestrano", "--", "-x.txt"} the
    // answer is -x.txt, dash included.
    QTest::newRow("a name like an option, after --")
        << QStringList{"vestrano", "--", "-x.txt"} << "-x.txt";
}

// `named` is the argument the message must quote; it is empty in the rows where no message is due.
void StartupTest::an_unknown_option_is_named_whole_with_how_to_open_a_dashed_name_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("a name with a dash")
        << QStringList{"vestrano", "-trattino.txt"} << "-trattino.txt";
    // Starts with the letters of a valid option, -h, but is not that option: it must be quoted
    // whole, not taken for a request for help.
    QTest::newRow("a name like the help option") << QStringList{"vestrano", "-h.txt"} << "-h.txt";
    QTest::newRow("a long option")
        << QStringList{"vestrano", "--colore=rosso", "a.txt"} << "--colore=rosso";
    QTest::newRow("the name after --") << QStringList{"vestrano", "--", "-trattino.txt"} << "";
    QTest::newRow("a plain name") << QStringList{"vestrano", "lettera.txt"} << "";
    QTest::newRow("help") << QStringList{"vestrano", "-h"} << "";
}

void StartupTest::an_unknown_option_is_named_whole_with_how_to_open_a_dashed_name() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    // One arg() call fills both places marked %1, the quoted option and the command to type
    // instead. Where no message is due a null string is expected, which QCOMPARE holds equal to an
    // empty one.
    const QString expected =
        named.isEmpty()
            ? QString()
            : QStringLiteral("opzione sconosciuta \"%1\". Per aprire un file il cui nome "
                             "comincia con un trattino, scrivere -- prima del nome: vestrano -- %1")
                  .arg(named);
    QCOMPARE(unknownOptionMessage(arguments), expected);
}

// Runs the built program as a child process, at the path the build gives in VESTRANO_PROGRAM, so
// it covers what reaches the terminal and the exit status, where the test before it covers only
// the text.
void StartupTest::the_program_answers_a_dashed_name_with_one_message() {
#ifdef Q_OS_WIN
    QSKIP("On Windows the message comes in a message box");
#else
    QProcess program;
    program.setProgram(QStringLiteral(VESTRANO_PROGRAM));
    program.setArguments({QStringLiteral("-trattino.txt")});
    program.start();
    // Also false when the program could not be started or still runs after a minute, so the exit
    // code below is that of a process that has ended.
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), EXIT_FAILURE);
    // Qt may warn first about the environment (XDG_RUNTIME_DIR); the program's own answer is one
    // line, the last.
    const QString error = QString::fromUtf8(program.readAllStandardError());
    // trimmed() takes off the closing newline first; with it, the last piece of the split would be
    // an empty string.
    QCOMPARE(
        error.trimmed().split(QLatin1Char('\n')).constLast(),
        QStringLiteral("vestrano: opzione sconosciuta \"-trattino.txt\". Per aprire un file il "
                       "cui nome comincia con un trattino, scrivere -- prima del nome: "
                       "vestrano -- -trattino.txt"));
    // Counts over the whole error output, not just its last line, and by the stem, so that a
    // second message saying "sconosciuta" or "sconosciuto" would be found too.
    QCOMPARE(error.count(QStringLiteral("sconosciut")), 1);
#endif
}

void StartupTest::help_and_version_need_no_display_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("answer"); // a line of what it prints
    QTest::newRow("--help") << QStringLiteral("--help")
                            << QStringLiteral("Codifica un file di testo con una chiave, e lo "
                                              "riporta in chiaro.");
    QTest::newRow("-h") << QStringLiteral("-h") << QStringLiteral("  -h, --help");
    QTest::newRow("--version") << QStringLiteral("--version")
                               << QStringLiteral(VESTRANO_VERSION_STRING);
}

// As in a terminal without a display (a remote shell, a console): the answer, not Qt's abort for
// want of a display.
void StartupTest::help_and_version_need_no_display() {
#ifdef Q_OS_WIN
    QSKIP("Windows always has its display");
#else
    QFETCH(QString, option);
    QFETCH(QString, answer);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(variable));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProgram(QStringLiteral(VESTRANO_PROGRAM));
    program.setArguments({option});
    program.start();
    QVERIFY(program.waitForFinished(60000));
    const QString error = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == EXIT_SUCCESS, qPrintable(error));
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    QVERIFY2(output.contains(answer), qPrintable(output));
#endif
}

void StartupTest::command_line_help_is_all_italian() {
    // Qt's own help options included, whose texts Qt's Italian translation lacks.
    QVERIFY(installQtTranslations());
    // Made after the translations are installed, because the parser fetches the texts of its help
    // and version options when these are added.
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QString help = parser.helpText();
    QVERIFY2(help.contains(QStringLiteral("Mostra la guida alle opzioni della riga di comando.")),
             qPrintable(help));
    QVERIFY2(
        help.contains(QStringLiteral("Mostra la guida con le opzioni comuni ai programmi Qt.")),
        qPrintable(help));
    QVERIFY2(help.contains(QStringLiteral("Mostra le informazioni sulla versione.")),
             qPrintable(help));
    // Qt's own English descriptions of these options begin with this word, so a single one left
    // untranslated shows up here.
    QVERIFY2(!help.contains(QStringLiteral("Displays")), qPrintable(help));
}

void StartupTest::file_named_at_start() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QCOMPARE(fileNamedAtStart(arguments), file);
}

// Opens a file by name as start-up does, checks what the window then shows, and presses Open to
// see that the dialog starts from that same file.
void StartupTest::a_file_named_at_start_is_opened_as_open_does() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("lettera.cod"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("uno\ndue\n");
    file.close();

    Program program;
    MainWindow& window = program.mainWindow();
    window.show();
    window.openNamedFile(path);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The window's first activation, which comes after the file was opened, leaves it open.
    QCOMPARE(window.form().lfile->text(), QStringLiteral("File : lettera.cod"));
    QVERIFY(window.form().BtnCodifica->isEnabled());
    QVERIFY(window.form().BtnDecodifica->isEnabled());
    QCOMPARE(window.sourceBuffer().text(), "uno\ndue\n");

    // Open offers the same file next time, in its folder; Qt's dialog, which the test can answer,
    // stands in for Windows' own.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Puts the attribute back on every way out, a failing check included, since the tests that
    // follow share this process.
    const auto nativeDialogsAgain =
        qScopeGuard([] { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false); });
    QString offeredFolder;
    QStringList offered;
    // Only notes what the dialog offers and then rejects it, so that no file is opened a second
    // time.
    const Answered seen = whenModal<QFileDialog>([&](QFileDialog* dialog) {
        offeredFolder = dialog->directory().absolutePath();
        offered = dialog->selectedFiles();
        dialog->reject();
    });
    QTest::mouseClick(window.form().BtnApri, Qt::LeftButton);
    QVERIFY(*seen);
    // Compared as QFileInfo, which asks whether both paths name the same folder: the temporary
    // folder may be spelt in two ways, for instance through a symbolic link.
    QCOMPARE(QFileInfo(offeredFolder), QFileInfo(folder.path()));
    // value(0) gives an empty string when the dialog has nothing selected, so the comparison fails
    // where at(0) would stop the program.
    QCOMPARE(offered.value(0), path);
}

void StartupTest::a_missing_file_named_at_start_shows_the_error_box() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("manca.cod"));
    Program program;
    MainWindow& window = program.mainWindow();
    window.show();
    // Set up before the file is opened, because the fields of `error` are read right after
    // openNamedFile() returns, with no waiting: the box must have come and gone within that call.
    const auto error = closeNextMessageBox();
    window.openNamedFile(missing);
    QCOMPARE(error->caption, QStringLiteral("VESTRANO 1.0"));
    QCOMPARE(error->text, QStringLiteral("Cannot open file ") + QDir::toNativeSeparators(missing) +
                              QLatin1Char('.'));
    QCOMPARE(error->icon, QMessageBox::Critical);
    // After the failure the window stands as with no file open: the label says so and encoding is
    // disabled.
    QCOMPARE(window.form().lfile->text(), QStringLiteral("No file"));
    QVERIFY(!window.form().BtnCodifica->isEnabled());
}

// The rows hold functions, not widgets, because the windows belong to a Program that the test
// makes only after its data row has been chosen.
void StartupTest::both_windows_maximise_without_moving_their_controls_data() {
    QTest::addColumn<std::function<QWidget&(Program&)>>("window");
    QTest::newRow("main window") << std::function<QWidget&(Program&)>(
        [](Program& program) -> QWidget& { return program.mainWindow(); });
    QTest::newRow("About window") << std::function<QWidget&(Program&)>(
        [](Program& program) -> QWidget& { return program.aboutWindow(); });
}

void StartupTest::both_windows_maximise_without_moving_their_controls() {
    QFETCH(std::function<QWidget&(Program&)>, window);
    Program program;
    QWidget& shown = window(program);
    // Without CustomizeWindowHint, Windows gives a fixed-size window a greyed maximise box.
    const Qt::WindowFlags flags = shown.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));

    // Equal minimum and maximum sizes are what makes the window a fixed-size one; maximising must
    // get past them, and the end of the test expects this same size back.
    const QSize designed = shown.size();
    QCOMPARE(shown.minimumSize(), designed);
    QCOMPARE(shown.maximumSize(), designed);
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
#ifdef Q_OS_WIN
    // Qt's flags are only a request; the native style tells what Windows was really given.
    const LONG_PTR style = GetWindowLongPtrW(reinterpret_cast<HWND>(shown.winId()), GWL_STYLE);
    QVERIFY2(style & WS_MAXIMIZEBOX, "the window has a maximise box");
#endif
    // Direct children only: their geometry is relative to the window itself, so it stays
    // comparable when maximising moves the window on the screen.
    const auto controls = shown.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QMap<const QWidget*, QRect> places;
    for (const QWidget* control : controls)
        places.insert(control, control->geometry());
    // Keeps the comparison below from passing with nothing, or next to nothing, to compare.
    QVERIFY(places.size() >= 5);

    shown.setWindowState(Qt::WindowMaximized);
    // The desktop may carry out a change of state some time after it is asked for, so this and the
    // return to the designed size are waited for.
    QTRY_VERIFY(shown.isMaximized());
    for (const QWidget* control : controls)
        QCOMPARE(control->geometry(), places.value(control));
    shown.setWindowState(Qt::WindowNoState);
    QTRY_COMPARE(shown.size(), designed);
}

void StartupTest::a_signal_that_dumps_core_leaves_no_core_file() {
#ifndef Q_OS_LINUX
    QSKIP("Core files are Linux's");
#else
    // A core file would hold the key and the text. Seen where the system writes a core file
    // into the working folder under a name of its own.
    QFile patternFile(QStringLiteral("/proc/sys/kernel/core_pattern"));
    QVERIFY(patternFile.open(QIODevice::ReadOnly));
    const QString pattern = QString::fromUtf8(patternFile.readAll()).trimmed();
    if (pattern.isEmpty() || pattern.contains(QRegularExpression(QStringLiteral("[|/%]"))))
        QSKIP("core files are not written as plain names in the working folder here");
    rlimit coreLimit{};
    if (getrlimit(RLIMIT_CORE, &coreLimit) != 0 || coreLimit.rlim_max == 0)
        QSKIP("core files are off for this user");

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess program;
    program.setWorkingDirectory(folder.path());
    program.setChildProcessModifier([most = coreLimit.rlim_max] {
        const rlimit unlimited{most, most};
        setrlimit(RLIMIT_CORE, &unlimited);
    });
    QVERIFY(startOnALetter(program, folder.filePath(QStringLiteral("lettera.txt"))));
    ::kill(static_cast<pid_t>(program.processId()), SIGQUIT);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QCOMPARE(QDir(folder.path()).entryList({pattern + QLatin1Char('*')}, QDir::Files),
             QStringList());
#endif
}

void StartupTest::a_window_ended_by_a_signal_leaves_nothing_in_the_temporary_folder_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("temporaryFolderExists");
#ifdef Q_OS_LINUX
    QTest::newRow("SIGTERM") << SIGTERM << true;
    QTest::newRow("SIGKILL") << SIGKILL << true;
    // Qt's temporary path is then empty, which would put a folder of the program's at the top
    // of the file system, where root may make one.
    QTest::newRow("SIGTERM, TMPDIR missing") << SIGTERM << false;
#else
    QTest::newRow("none") << 0 << true;
#endif
}

void StartupTest::a_window_ended_by_a_signal_leaves_nothing_in_the_temporary_folder() {
#ifndef Q_OS_LINUX
    QSKIP("The signals are Linux's");
#else
    QFETCH(int, signal);
    QFETCH(bool, temporaryFolderExists);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString temporary = folder.filePath(QStringLiteral("tmp"));
    const QString working = folder.filePath(QStringLiteral("lavoro"));
    const QString runtime = folder.filePath(QStringLiteral("run"));
    for (const QString& made : {working, runtime, temporaryFolderExists ? temporary : QString()})
        QVERIFY(made.isEmpty() || QDir().mkpath(made));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    // Qt's own folder for the session's sockets, when the desktop names none, stays out of it.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    const auto programFoldersAtTheTop = [] {
        return QDir(QStringLiteral("/"))
            .entryList({QStringLiteral("VESTRANO*")}, QDir::AllEntries | QDir::Hidden);
    };
    const QStringList atTheTop = programFoldersAtTheTop();
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(working);
    QVERIFY(startOnALetter(program, folder.filePath(QStringLiteral("lettera.txt"))));
    ::kill(static_cast<pid_t>(program.processId()), signal);
    QVERIFY(program.waitForFinished(60000));
    for (const QString& left : {temporary, working})
        QCOMPARE(QDir(left).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot),
                 QStringList());
    QCOMPARE(programFoldersAtTheTop(), atTheTop);
#endif
}

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
