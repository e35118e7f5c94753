// quovex_skin_generator: draws the default skin and writes it into the program
// folder (Skins/, Help/), and the application icons into a folder of their
// own. Runs at build time; every picture and INI of the skin comes from here.
//
//   quovex_skin_generator [--program-dir DIR] [--icons-dir DIR] [--version TEXT]
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "app_icons.h"
#include "composite_skin.h"
#include "help_page.h"
#include "history_dialog_skin.h"
#include "language_texts.h"
#include "main_skin.h"
#include "output_folder.h"
#include "panel_bitmaps.h"
#include "small_dialog_skins.h"

namespace {

// Prints each collected error on its own line, prefixed with the tool's name, and turns the list
// into the exit status: 0 when the list is empty, 1 otherwise.
int Report(const QStringList& errors) {
    for (const QString& error : errors) std::fprintf(stderr, "quovex_skin_generator: %s\n", qPrintable(error));
    return errors.isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace quovex::skin_gen;
    // The generator never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before any pixmap, image or font work. With the offscreen
    // platform set just above, it starts even where no display is present.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Generates the default Quovex skin."));
    parser.addHelpOption();
    const QCommandLineOption program_dir(QStringLiteral("program-dir"),
                                         QStringLiteral("Writes Skins/ and Help/ into the program folder DIR."),
                                         QStringLiteral("DIR"));
    const QCommandLineOption icons_dir(QStringLiteral("icons-dir"),
                                       QStringLiteral("Writes the application icons into DIR."), QStringLiteral("DIR"));
    // Optional: when --version is absent, the texts and the help page are stamped with 0.0.0.
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("The program's version text."),
                                     QStringLiteral("TEXT"), QStringLiteral("0.0.0"));
    parser.addOption(program_dir);
    parser.addOption(icons_dir);
    parser.addOption(version);
    parser.process(app);
    // Running with neither destination is a usage error. It exits with status 2, which keeps it
    // apart from the status 1 of failed writes.
    if (!parser.isSet(program_dir) && !parser.isSet(icons_dir)) {
        std::fprintf(stderr, "quovex_skin_generator: give --program-dir, --icons-dir or both\n");
        return 2;
    }

    QStringList errors;
    // Every generator runs even if an earlier one failed to write; their errors are gathered and
    // reported together at the end.
    if (parser.isSet(program_dir)) {
        const QDir program(parser.value(program_dir));
        OutputFolder skins(program.filePath(QStringLiteral("Skins")));
        GenerateMainSkin(skins);
        GeneratePanelBitmaps(skins);
        GenerateCompositeSkin(skins);
        GenerateProfileSkin(skins);
        GenerateUpdateSkin(skins);
        GenerateAppRulesSkin(skins);
        GenerateHistorySkin(skins);
        GenerateLanguageFile(skins, parser.value(version));
        errors << skins.Errors();
        // Help is its own folder beside Skins inside the program folder, and it keeps a separate
        // error list.
        OutputFolder help(program.filePath(QStringLiteral("Help")));
        GenerateHelp(help, parser.value(version));
        errors << help.Errors();
    }
    if (parser.isSet(icons_dir)) {
        OutputFolder icons(parser.value(icons_dir));
        GenerateAppIcons(icons);
        errors << icons.Errors();
    }
    return Report(errors);
}
