// TEVORA: the declaration program. Takes no arguments.

#include "base/ui/InteracaoQt.h"
#include "shell/PastaDoUsuario.h"
#include "shell/Ugvertab.h"
#include "shell/VerificaPasta.h"
#include "shell/ui/AplicacaoTevora.h"
#include "shell/ui/Icones.h"
#include "shell/ui/Inicio.h"
#include "shell/ui/TfmTEVORA.h"
#include "utilities/Restauracao.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Runs the start-up in order: application and Qt translation, single-instance lock, user folder,
// data-folder lock, splash, the restore and table checks, then the main window's loop. Each
// refusal returns 0 after telling the user; an exception caught here goes to TrataErro, which ends
// the process with exit code 1.
int main(int argc, char** argv) {
    tevora::ui::AplicacaoTevora app(argc, argv);
    app.setApplicationName("TEVORA");
    app.setDesktopFileName("tevora");
    app.setWindowIcon(tevora::ui::IconePrograma());
    // Qt's own dialogs (file choice, print, preview) speak the program's language whatever the desktop's.
    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&traducaoQt);
    tevora::ui::InteracaoQt ui;
    // Set before any step that can fail, so the application's error handler has a way to show its
    // dialog.
    app.defineInteracao(&ui);

    auto trava = tevora::ui::TravaInstanciaUnica(ui);
    // Another running copy is not reported as a failure: the exit code is 0, after the message.
    if (!trava) return 0;
    // Under the single-instance lock, so that two starts never seed the user's folder at once.
    auto local = tevora::LocalizaInstalacao(QCoreApplication::applicationDirPath().toStdString());
    std::string motivo;
    if (!tevora::shell::PreparaPastaDoUsuario(local, &motivo)) {
        ui.mostra(tevora::TipoDialogo::Erro, "A pasta de dados não está pronta: " + motivo + ".");
        return 0;
    }
    QString pasta = QString::fromStdString(local.pastaDados.string());
    // Declared in main, so the data folder stays locked until main returns.
    std::unique_ptr<tevora::store::TravaPasta> travaDados;
    if (!tevora::ui::TravaPastaDados(ui, pasta, travaDados)) return 0;

    auto abertura = tevora::ui::CriaAbertura();
    abertura->show();
    abertura->repaint();
    // repaint and processEvents put the splash on screen before the checks below, which run before
    // any event loop.
    app.processEvents();

    try {
        // RetomaRestauracao runs before the table check; a non-empty text it returns is shown as
        // information.
        if (auto feito = tevora::utilitarios::RetomaRestauracao(pasta.toStdString()); !feito.empty())
            ui.mostra(tevora::TipoDialogo::Informacao, feito);
        if (!tevora::shell::VerificaTabelas(pasta.toStdString(), ui)) {
            ui.mostra(tevora::TipoDialogo::Aviso, tevora::shell::kFaltamArquivos);
            return 0;
        }
        tevora::shell::RemoveRestosDeExecucoes(pasta.toStdString());
        return tevora::ui::ExecutaPrograma(app, local, ui, *abertura);
    } catch (const std::exception& e) {
        app.TrataErro(e);
    }
    return 1;
}
